/*
 * Game holds the current picture, the temporary working copy of its file, the puzzle's bitmaps,
 * the table that draws from those bitmaps, and the play clock. NewPicture reads a bitmap file,
 * copies that file into a working copy and adopts both; BuildPuzzle then cuts pieces from the
 * adopted picture. SaveTo writes the puzzle together with the working copy. Open unpacks a saved
 * picture into a new working copy, checks the whole puzzle against it, and only then replaces the
 * puzzle in play and rebuilds it from the loaded pieces. m_bitmaps is declared before m_table, so
 * it already exists when the table is handed a reference to it.
 */
#include "game.h"

#include "alerts.h"
#include "bitmaps.h"
#include "picture.h"
#include "pieces.h"
#include "puzzlefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace tesselo {

namespace {

// Bytes read and written per step while copying a picture file.
constexpr int CopyBlock = 4096;

// A new, open, empty working copy in the temporary folder, named with the prefix "tsl".
std::unique_ptr<QTemporaryFile> NewWorkingCopy()
{
    // Qt replaces the XXXXXX with unique characters, and by default the file is removed when the
    // QTemporaryFile is destroyed, so the working copy lasts only as long as its owner.
    auto copy =
        std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("tslXXXXXX")));
    // open() creates the file; if it fails, callers get null and treat the picture as having no
    // working copy.
    if (!copy->open())
        return nullptr;
    return copy;
}

std::unique_ptr<QTemporaryFile> CopyToWorkingCopy(const QString &path)
{
    auto copy = NewWorkingCopy();
    QFile source(path);
    // On either failure the half-made copy is released with the unique_ptr, which also removes its
    // file.
    if (!copy || !source.open(QIODevice::ReadOnly))
        return nullptr;
    char block[CopyBlock];
    for (;;) {
        // A copy cut short by a failing read would be saved into puzzles that could never be opened.
        const qint64 got = source.read(block, CopyBlock);
        // A negative count is a read error, and a short write means the disk refused part of the
        // block; either one discards the whole copy.
        if (got < 0 || (got > 0 && copy->write(block, got) != got))
            return nullptr;
        // A zero-length read is the end of the source file.
        if (got == 0)
            break;
    }
    // Flushing makes every byte visible to code that later reads the copy by its file name; a
    // failed flush discards the copy.
    return copy->flush() ? std::move(copy) : nullptr;
}

QSize ScaledBy(QSize size, double factor)
{
    // Each side is truncated: 640x480 by 1.2 gives 768x576, and a width of 333 gives 399 (399.6
    // cut down).
    return QSize(int(size.width() * factor), int(size.height() * factor));
}

} // namespace

Game::Game()
    : m_table(m_bitmaps)
{}

Game::~Game()
{
    // The clock is stopped first, so no tick arrives while the bitmaps are being freed.
    StopClock();
    FreePuzzle(m_bitmaps.picSheet, m_bitmaps.maskSheet);
    FreePicture();
    ReleaseCurrentPalette(m_table.backing());
}

bool Game::HasPuzzle() const
{
    return pieceFront != nullptr;
}

void Game::StopClock()
{
    if (m_clock)
        m_clock->Stop();
}

void Game::StartClockUnlessFinished()
{
    if (!m_clock)
        return;
    // Stopping first means a clock that is already running restarts cleanly instead of being
    // started twice.
    m_clock->Stop();
    // A loaded puzzle whose pieces are all placed keeps the clock stopped; with no puzzle, 0 == 0
    // also keeps it stopped.
    if (placed != total)
        m_clock->Start();
}

void Game::Tick()
{
    elapsed += 1;
}

void Game::EndPuzzle()
{
    StopClock();
    FreePuzzle(m_bitmaps.picSheet, m_bitmaps.maskSheet);
    // Clears the counters so the status strip shows zeros until the next puzzle.
    total = placed = elapsed = lastJoin = score = 0;
}

void Game::FreePicture()
{
    FreeBitmap(m_bitmaps.picture);
    FreeBitmap(m_bitmaps.scratchPic);
    FreeBitmap(m_bitmaps.scratchMask);
}

// Takes ownership of `picture` and the working copy. The scratch bitmaps are 1.2 times the
// picture's size. The mask is made only if the scratch picture was made; if either fails, it stays
// null.
void Game::AdoptPicture(MemBitmap *picture, std::unique_ptr<QTemporaryFile> workingCopy)
{
    // Frees the previous picture and scratch bitmaps before the new pointers overwrite them.
    FreePicture();
    m_bitmaps.picture = picture;
    m_workingCopy = std::move(workingCopy);
    const QSize scratch = ScaledBy(SizeOf(picture), 1.2);
    m_bitmaps.scratchPic = MakeBitmap(picture, scratch, false, "bmScratchPic", "IDM_F_NEWPICTURE");
    if (m_bitmaps.scratchPic)
        m_bitmaps.scratchMask =
            MakeBitmap(m_bitmaps.scratchPic, scratch, true, "bmScratchMask", "IDM_F_NEWPICTURE");
}

long Game::NewPicture(const QString &path, bool keepPuzzle)
{
    // The new picture is read and checked before anything gives way to it: a file that cannot be read
    // leaves the puzzle in play, the picture and its working copy as they were.
    long code = 0;
    MemBitmap *picture = ReadBitmapFile(path, &code, m_table.backing());
    if (!picture) {
        ShowAlert(AlertIcon::None, QStringLiteral("NewPicture error"),
                  QStringLiteral("Unable to open bitmap: [%1]").arg(code));
        return code;
    }
    // Reached only after a successful read, so a failed read never ends the puzzle.
    if (HasPuzzle() && !keepPuzzle)
        EndPuzzle();
    // Without a working copy the picture still plays; only saving will refuse.
    auto copy = CopyToWorkingCopy(path);
    if (!copy)
        ShowAlert(AlertIcon::None, QStringLiteral("NewPicture"), QStringLiteral("Error copying bitmap file"));
    AdoptPicture(picture, std::move(copy));
    m_table.ShowPicture();
    return 0;
}

bool Game::BuildPuzzle(bool fromFile)
{
    if (!HasPicture())
        return false;
    // When loading from a file, the pieces installed from the file are kept; otherwise the old
    // sheets are freed before cutting a new puzzle.
    if (!fromFile)
        FreePuzzle(m_bitmaps.picSheet, m_bitmaps.maskSheet);
    // The mask sheet is built first because CreatePiecePic cuts the picture through it; if either
    // step fails, both sheets are freed and the bare picture is shown.
    if (!CreatePieceMask(m_bitmaps.picture, m_bitmaps.maskSheet, fromFile) ||
        !CreatePiecePic(m_bitmaps.picture, m_bitmaps.picSheet, m_bitmaps.maskSheet)) {
        FreePuzzle(m_bitmaps.picSheet, m_bitmaps.maskSheet);
        m_table.ShowPicture();
        return false;
    }
    m_table.RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    StartClockUnlessFinished();
    return true;
}

DropOutcome Game::Drop(const std::function<void()> &joined)
{
    // Read before the drop, because the drop ends the drag; only a real drag marks the puzzle as
    // changed.
    const bool wasDragging = m_table.dragging();
    const DropOutcome outcome = m_table.Drop(joined);
    if (wasDragging)
        m_dirty = true;
    if (outcome.finished)
        StopClock();
    return outcome;
}

int Game::SaveTo(const QString &path)
{
    const QString title = QStringLiteral("Save Puzzle");
    if (!HasPuzzle() || !m_workingCopy) {
        // The picture is part of every puzzle file; without it the file could never be loaded again.
        ShowAlert(
            AlertIcon::None, title,
            QStringLiteral("Unable to save '%1': the puzzle's picture could not be kept. Your puzzle was "
                           "not saved.")
                .arg(path));
        return -1;
    }
    PuzzleProblem problem;
    // On failure, SavePuzzle fills in `problem` with the title and text of the message to show.
    if (SavePuzzle(path, CapturePuzzle(), *m_workingCopy, &problem) != 0) {
        ShowAlert(AlertIcon::None, problem.title, problem.text);
        return -1;
    }
    ShowAlert(AlertIcon::Information, title, QStringLiteral("%1 has been successfully saved.").arg(path));
    return 0;
}

int Game::Open(const QString &path)
{
    const QString title = QStringLiteral("Load Puzzle");
    PuzzleSnapshot puzzle;
    PuzzleProblem problem;
    if (LoadPuzzle(path, puzzle, &problem) != 0) {
        ShowAlert(problem.exclamation ? AlertIcon::Exclamation : AlertIcon::None, problem.title,
                  problem.text);
        return -1;
    }
    auto copy = NewWorkingCopy();
    // The whole picture must be written and flushed, because ReadBitmapFile opens the copy by its
    // file name.
    if (!copy || copy->write(puzzle.picture) != puzzle.picture.size() || !copy->flush()) {
        ShowAlert(
            AlertIcon::Exclamation, title,
            QStringLiteral("Unable to unpack the picture of %1 into a temporary file. The puzzle was not "
                           "loaded.")
                .arg(path));
        return -1;
    }
    long code = 0;
    // The picture is read from the working copy, so the bitmap and the file that will be saved
    // later are the same bytes.
    MemBitmap *picture = ReadBitmapFile(copy->fileName(), &code, m_table.backing());
    if (!picture) {
        ShowAlert(
            AlertIcon::Exclamation, title,
            QStringLiteral("The picture inside %1 cannot be read (error %2). The puzzle was not loaded.")
                .arg(path)
                .arg(code));
        return -1;
    }
    const QSize size = SizeOf(picture);
    if (const QString fault = CheckPuzzle(puzzle, size.width(), size.height()); !fault.isEmpty()) {
        // The picture has not been adopted yet, so it is freed here; the working copy is removed
        // when `copy` goes out of scope.
        FreeBitmap(picture);
        ShowAlert(AlertIcon::Exclamation, title, QStringLiteral("%1 cannot be loaded: %2").arg(path, fault));
        return -1;
    }
    // The whole file is sound: only now does the puzzle in play give way.
    EndPuzzle();
    AdoptPicture(picture, std::move(copy));
    // If installing or building fails, the new picture stays adopted and is shown without a
    // puzzle.
    if (!InstallPuzzle(puzzle) || !BuildPuzzle(true)) {
        m_table.ShowPicture();
        return -1;
    }
    // A puzzle that has just been loaded matches its file, so it is not marked as changed.
    m_dirty = false;
    return 0;
}

} // namespace tesselo
