// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The autosave: the puzzle in play kept in a puzzle file in the user's data folder as play goes on, so
// that a crash, a logout or a signal loses nothing. Each running copy of the game writes a file of its
// own, "autosave-<process>-<start>.tsl", and holds the lock beside it ("….tsl.lock") for as long as it
// runs. An autosave whose lock nobody holds belongs to a copy that ended without the player's save: the
// next copy to start offers it back. Beside an autosave of a puzzle the player saved before, a line
// ("….tsl.savedas") names the file it was saved as, so that the puzzle continued keeps that file.
#include "core/puzzlefile.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QIODevice;
class QLockFile;

namespace tesselo {

class AutosaveStore
{
public:
    explicit AutosaveStore(QString folder = defaultFolder());
    // Lets go of the locks; this copy's autosave stays unless it was discarded.
    ~AutosaveStore();
    AutosaveStore(const AutosaveStore &) = delete;
    AutosaveStore &operator=(const AutosaveStore &) = delete;

    // "tesselo/autosave" in the user's data folder.
    static QString defaultFolder();

    const QString &folder() const { return m_folder; }
    // Changes the folder; only before anything was written or looked for.
    void setFolder(const QString &folder);
    // This copy's autosave, once written; empty before.
    const QString &path() const { return m_path; }

    // Writes `puzzle` with its picture from `picture` as this copy's autosave, replacing the last one
    // whole, and `savedAs`, the file the player last saved it as (empty for none). Silent: false when it
    // could not be written, and then the last one is still there.
    bool write(const PuzzleSnapshot &puzzle, QIODevice &picture, const QString &savedAs = QString());
    // Removes this copy's autosave: the player saved the puzzle, or chose not to.
    void discard();
    // The file the puzzle in `autosave` was last saved as by the player; empty when it never was.
    static QString savedAsOf(const QString &autosave);

    // Removes what copies that ended without a word left besides their autosaves: locks whose process
    // is gone (a copy killed outright cannot remove its own), and the names of autosaves that are gone.
    // Nothing of a running copy is touched, and the autosaves themselves stay to be offered.
    void removeLeftovers();

    // The autosaves of copies that ended without the player's save, the newest first. Each stays
    // claimed by this copy, so that no other copy offers it meanwhile, until it is dropped or released.
    QStringList orphans();
    // Removes an orphan: it was taken on, or declined.
    void dropOrphan(const QString &path);
    // Lets go of the orphans still claimed; they are offered again at a later start.
    void releaseOrphans();

private:
    bool claim();
    bool writeSavedAs(const QString &savedAs);
    bool isClaimed(const QString &autosave) const;

    QString m_folder;
    QString m_path;
    QString m_savedAs; // as last written beside this copy's autosave
    std::unique_ptr<QLockFile> m_lock;
    std::map<QString, std::unique_ptr<QLockFile>> m_orphanLocks;
};

} // namespace tesselo
