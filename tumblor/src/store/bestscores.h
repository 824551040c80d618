// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/playerfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

namespace tumblor {

// One game in the best scores: a game that was won or ended with no move left.
struct ScoreEntry
{
    std::int32_t score = 0;
    std::uint32_t boardNumber = 0;
    QDateTime date; // when the game ended, in UTC
    QString name;

    friend bool operator==(const ScoreEntry &, const ScoreEntry &) = default;
};

// The ten best games, best first; of two equal scores the earlier game stands higher.
//
// On disk (UTF-8 text, one game a line after the first line, fields separated by tabs):
//   tumblor best scores 1
//   1234<TAB>4711<TAB>2026-12-12T20:15:00Z<TAB>Anna
class BestScores
{
public:
    static constexpr int Capacity = 10;
    static constexpr int MaxNameLength = 40;
    static constexpr qint64 MaxFileBytes = 16 * 1024;

    const QList<ScoreEntry> &entries() const { return m_entries; }

    // Whether a game of this score would enter the table.
    bool qualifies(std::int32_t score) const;

    // Puts the game in its place and drops the eleventh. Returns its place from 0, or -1 when it did
    // not enter. The name is cleaned up first (see cleanName).
    int insert(ScoreEntry entry);

    // A game already in the table scored more (the player played on after it was entered): its entry is
    // replaced by `now` and moves up. Returns the new place, or -1 when `old` is no longer in the table
    // and `now` does not enter it.
    int replace(const ScoreEntry &old, ScoreEntry now);

    QByteArray toBytes() const;
    // Raises BadFileError with `badMessage` for anything but a well-formed table.
    static BestScores fromBytes(const QByteArray &bytes, const QString &badMessage);

    // A name as the table keeps it: blanks at the ends removed, tabs and line breaks made blanks,
    // at most MaxNameLength characters.
    static QString cleanName(const QString &name);

private:
    QList<ScoreEntry> m_entries;
};

// The best scores file in the player's data folder.
class BestScoresFile
{
public:
    explicit BestScoresFile(const QString &path);

    // Where the game keeps it: "tumblor/scores" in the user's data folder.
    static QString defaultPath();

    const QString &path() const { return m_file.path(); }

    // The table, empty when there is no file yet. A file that is not a best scores file raises
    // BadFileError and stays as it is.
    BestScores load() const;
    void save(const BestScores &scores) const;
    // Moves a bad file aside (see PlayerFile::keepAside) so that a new table can be saved.
    QString keepAside() const { return m_file.keepAside(); }

    QString badMessage() const;

private:
    PlayerFile m_file;
};

} // namespace tumblor
