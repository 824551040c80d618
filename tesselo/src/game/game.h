// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/picture.h"
#include "core/puzzle.h"
#include "core/random.h"
#include "game/autosave.h"
#include "game/table.h"
#include "game/tableview.h"

#include <QString>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace tesselo {

// The one-second play timer.
class PlayClock
{
public:
    virtual ~PlayClock() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

// The game behind the windows, and the owner of everything in play: the settings of the next cut, the
// random numbers, the puzzle, the table that shows it, the current picture with its palette and working
// copy, the play clock and the dirty flag. Messages go through showAlert; the windows repaint
// themselves from what these calls return.
class Game
{
public:
    Game();
    ~Game();
    Game(const Game &) = delete;
    Game &operator=(const Game &) = delete;

    void setClock(PlayClock *clock) { m_clock = clock; }
    PuzzleSettings &settings() { return m_settings; }
    Random &random() { return m_random; }
    Puzzle &puzzle() { return m_puzzle; }
    const Puzzle &puzzle() const { return m_puzzle; }
    Table &table() { return m_table; }
    const Table &table() const { return m_table; }
    TableView &view() { return m_view; }
    const TableView &view() const { return m_view; }
    const MemBitmap *picture() const { return m_picture.get(); }
    const gdi::Palette *palette() const { return m_palette.get(); }
    // The bitmap file that the puzzle files of this picture carry; null when none could be made.
    const QTemporaryFile *workingCopy() const { return m_workingCopy.get(); }

    bool hasPicture() const { return m_picture != nullptr; }
    // A puzzle exists while there are pieces.
    bool hasPuzzle() const { return !m_puzzle.isEmpty(); }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty);
    // Told each time the dirty flag changes, so that the window can show whether there are unsaved changes.
    void setDirtyHandler(std::function<void()> changed) { m_dirtyChanged = std::move(changed); }

    // Makes the picture file at `path` the current picture, shown on a blank table; a puzzle in play
    // ends with it unless `keepPuzzle`. Any picture Qt reads is taken, as a 24-bit bitmap of its pixels;
    // one larger than `fitWithin` (when valid) is scaled down to fit. Returns 0, or the reader's error
    // code after telling it with the reason in words: then nothing has changed.
    long NewPicture(const QString &path, bool keepPuzzle, QSize fitWithin = QSize());
    // Cuts a new puzzle (or, `fromFile`, renders the pieces already loaded) and starts the play clock
    // unless a loaded puzzle is already finished. False when memory ran out.
    bool BuildPuzzle(bool fromFile);

    // Writes the puzzle in play to `path`, completely or not at all. 0, or -1 after telling why.
    int saveTo(const QString &path);
    // Keeps the puzzle in play in `store`'s autosave, without a word, with the file it was last saved as
    // (`savedAs`, empty for none). False when there is no puzzle or it could not be written.
    bool writeAutosave(AutosaveStore &store, const QString &savedAs = QString());
    // Replaces the puzzle in play by the one in `path`. The file is read and checked completely first:
    // a file that cannot be played leaves everything as it was. 0, or -1 after telling why.
    int open(const QString &path);

    // Dragging, as the table does it, with pointer positions and changed areas in window coordinates as
    // the view maps them, plus what a drop means for the game: the puzzle has changed, and the clock
    // stops when the last piece is placed.
    bool press(QPointF mouse);
    QRect dragStep(QPointF mouse, bool *scrolled = nullptr);
    DropOutcome drop();

    // Lays the loose pieces out in rows, clear of the joined groups. Returns the table area that
    // changed; empty when nothing moved (no puzzle, a group being dragged, nothing loose).
    QRect arrangePieces();

    // One second of play.
    void tick() { m_puzzle.tick(); }
    void stopClock();

private:
    void endPuzzle();
    void adoptPicture(MemBitmapPtr picture, std::unique_ptr<QTemporaryFile> workingCopy);
    void startClockUnlessFinished();

    PuzzleSettings m_settings;
    Random m_random;
    Puzzle m_puzzle;
    Table m_table{m_puzzle};
    TableView m_view{m_table, m_puzzle};
    // After the table: the palette is selected into the table's backing, and out again when it goes.
    CurrentPalette m_palette{m_table.backing()};
    MemBitmapPtr m_picture;
    std::unique_ptr<QTemporaryFile> m_workingCopy;
    PlayClock *m_clock = nullptr;
    bool m_dirty = false;
    std::function<void()> m_dirtyChanged;
};

} // namespace tesselo
