// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/game.h"

#include "core/alerts.h"
#include "core/pictureimport.h"
#include "core/puzzlefile.h"
#include "game/bitmaps.h"
#include "game/workingcopy.h"

#include <QFile>
#include <QTemporaryFile>

namespace tesselo {

namespace {

constexpr int CopyBlock = 4096;

std::unique_ptr<QTemporaryFile> copyToWorkingCopy(const QString &path)
{
    auto copy = newWorkingCopy();
    QFile source(path);
    if (!copy || !source.open(QIODevice::ReadOnly))
        return nullptr;
    char block[CopyBlock];
    for (;;) {
        // A copy cut short by a failing read would be saved into puzzles that could never be opened.
        const qint64 got = source.read(block, CopyBlock);
        if (got < 0 || (got > 0 && copy->write(block, got) != got))
            return nullptr;
        if (got == 0)
            break;
    }
    return copy->flush() ? std::move(copy) : nullptr;
}

std::unique_ptr<QTemporaryFile> workingCopyHolding(const QByteArray &bytes)
{
    auto copy = newWorkingCopy();
    if (!copy || copy->write(bytes) != bytes.size() || !copy->flush())
        return nullptr;
    return copy;
}

// A picture as the game takes it on: read by the own reader, with the working copy already made when
// the file had to be converted for it; or the reason why not.
struct PictureRead
{
    MemBitmapPtr picture;
    std::unique_ptr<QTemporaryFile> convertedCopy;
    long code = 0;
    QString reason;
};

// The pixels to convert: the own reader's picture scaled down to fit, or whatever Qt's readers make of
// a file the own reader does not answer for.
QImage pixelsToConvert(const QString &path, QSize fitWithin, PictureRead &read)
{
    if (read.picture) {
        const QImage &own = pixelsOf(read.picture.get());
        return own.scaled(fittedSize(own.size(), fitWithin), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A file of the own reader's kind, or one cut short, is refused as the own reader refused it.
    if (read.code == ReadShortFile || isPlainBitmapFile(path)) {
        if (read.reason.isEmpty())
            read.reason = plainBitmapRefusal(path, read.code);
        return QImage();
    }
    return importPicture(path, fitWithin, &read.reason);
}

// The picture file at `path` read for the game. A bitmap with the 40-byte header is read as it stands;
// any other picture, and one larger than `fitWithin` (when valid), becomes a 24-bit bitmap of the same
// pixels in a new working copy, read from there, so that every puzzle file carries a bitmap the own
// reader takes.
PictureRead readPicture(const QString &path, QSize fitWithin, CurrentPalette &palette)
{
    PictureRead read;
    read.picture = ReadBitmapFile(path, &read.code, &palette, &read.reason);
    if (read.picture &&
        (!fitWithin.isValid() || fittedSize(sizeOf(read.picture.get()), fitWithin) == sizeOf(read.picture.get())))
        return read;
    const long ownCode = read.picture ? long(ReadNotBitmap) : read.code;
    QImage image = pixelsToConvert(path, fitWithin, read);
    read.picture.reset();
    read.code = ownCode;
    if (image.isNull())
        return read;
    read.convertedCopy = workingCopyHolding(bitmapFileBytes(image));
    image = QImage();
    if (!read.convertedCopy) {
        read.reason = QStringLiteral("%1 could not be converted: the temporary folder has no room for it.").arg(path);
        return read;
    }
    read.reason.clear();
    read.picture = ReadBitmapFile(read.convertedCopy->fileName(), &read.code, &palette, &read.reason);
    return read;
}

} // namespace

Game::Game() = default;

Game::~Game()
{
    stopClock();
}

void Game::setDirty(bool dirty)
{
    if (dirty == m_dirty)
        return;
    m_dirty = dirty;
    if (m_dirtyChanged)
        m_dirtyChanged();
}

void Game::stopClock()
{
    if (m_clock)
        m_clock->stop();
}

void Game::startClockUnlessFinished()
{
    if (!m_clock)
        return;
    m_clock->stop();
    if (!m_puzzle.isFinished())
        m_clock->start();
}

void Game::endPuzzle()
{
    stopClock();
    m_puzzle = Puzzle();
    m_view.puzzleChanged();
}

void Game::adoptPicture(MemBitmapPtr picture, std::unique_ptr<QTemporaryFile> workingCopy)
{
    m_picture = std::move(picture);
    m_workingCopy = std::move(workingCopy);
    m_table.forgetDragComposite();
    m_view.setPicture(m_picture.get());
}

long Game::NewPicture(const QString &path, bool keepPuzzle, QSize fitWithin)
{
    // The new picture is read and checked before anything gives way to it: a file that cannot be read
    // leaves the puzzle in play, the picture, its palette and its working copy as they were.
    CurrentPalette palette;
    PictureRead read = readPicture(path, fitWithin, palette);
    if (!read.picture) {
        QString text = QStringLiteral("Unable to open bitmap: [%1]").arg(read.code);
        if (!read.reason.isEmpty())
            text += QLatin1Char('\n') + read.reason;
        showAlert(AlertIcon::None, QStringLiteral("NewPicture error"), text);
        return read.code;
    }
    if (hasPuzzle() && !keepPuzzle)
        endPuzzle();
    m_palette.adopt(palette);
    // Without a working copy the picture still plays; only saving will refuse.
    auto copy = read.convertedCopy ? std::move(read.convertedCopy) : copyToWorkingCopy(path);
    if (!copy)
        showAlert(AlertIcon::None, QStringLiteral("NewPicture"), QStringLiteral("Error copying bitmap file"));
    adoptPicture(std::move(read.picture), std::move(copy));
    m_table.showPicture(m_picture.get());
    return 0;
}

bool Game::BuildPuzzle(bool fromFile)
{
    if (!hasPicture())
        return false;
    if (!fromFile)
        m_puzzle.FreePuzzle();
    m_view.puzzleChanged();
    if (!m_puzzle.CreatePieceMask(m_picture.get(), fromFile, m_settings, m_random) ||
        !m_puzzle.CreatePiecePic(m_picture.get())) {
        m_puzzle.FreePuzzle();
        m_table.showPicture(m_picture.get());
        return false;
    }
    m_table.RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    startClockUnlessFinished();
    return true;
}

bool Game::press(QPointF mouse)
{
    if (!m_table.press(m_view.toTable(mouse)))
        return false;
    m_view.groupLifted();
    return true;
}

QRect Game::dragStep(QPointF mouse, bool *scrolled)
{
    return m_view.toWindow(m_table.dragStep(m_view.toTable(mouse), scrolled));
}

DropOutcome Game::drop()
{
    const bool wasDragging = m_table.isDragging();
    DropOutcome outcome = m_table.drop();
    outcome.windowArea = m_view.toWindow(outcome.tableArea);
    if (wasDragging)
        setDirty(true);
    if (outcome.finished)
        stopClock();
    return outcome;
}

QRect Game::arrangePieces()
{
    if (!hasPuzzle() || !m_puzzle.hasSheets() || m_table.isDragging())
        return {};
    const QRect area = m_puzzle.arrangeLoosePieces(QRect(0, 0, TableWidth, TableHeight));
    if (area.isEmpty())
        return {};
    m_table.RedrawTable(area);
    setDirty(true);
    return area;
}

int Game::saveTo(const QString &path)
{
    const QString title = QStringLiteral("Save Puzzle");
    if (!hasPuzzle() || !m_workingCopy) {
        // The picture is part of every puzzle file; without it the file could never be loaded again.
        showAlert(
            AlertIcon::None, title,
            QStringLiteral("Unable to save '%1': the puzzle's picture could not be kept. Your puzzle was "
                           "not saved.")
                .arg(path));
        return -1;
    }
    PuzzleProblem problem;
    if (SavePuzzle(path, m_puzzle.snapshot(), *m_workingCopy, &problem) != 0) {
        showAlert(AlertIcon::None, problem.title, problem.text);
        return -1;
    }
    showAlert(AlertIcon::Information, title, QStringLiteral("%1 has been successfully saved.").arg(path));
    return 0;
}

bool Game::writeAutosave(AutosaveStore &store, const QString &savedAs)
{
    return hasPuzzle() && m_workingCopy && store.write(m_puzzle.snapshot(), *m_workingCopy, savedAs);
}

int Game::open(const QString &path)
{
    const QString title = QStringLiteral("Load Puzzle");
    PuzzleSnapshot puzzle;
    PuzzleProblem problem;
    if (LoadPuzzle(path, puzzle, &problem) != 0) {
        showAlert(problem.exclamation ? AlertIcon::Exclamation : AlertIcon::None, problem.title, problem.text);
        return -1;
    }
    auto copy = newWorkingCopy();
    const bool unpacked = copy && copy->write(puzzle.picture) == puzzle.picture.size() && copy->flush();
    // From here on the picture is read from the working copy: its bytes need not take room twice.
    puzzle.picture = QByteArray();
    if (!unpacked) {
        showAlert(
            AlertIcon::Exclamation, title,
            QStringLiteral("Unable to unpack the picture of %1 into a temporary file. The puzzle was not "
                           "loaded.")
                .arg(path));
        return -1;
    }
    long code = 0;
    CurrentPalette palette;
    MemBitmapPtr picture = ReadBitmapFile(copy->fileName(), &code, &palette);
    if (!picture) {
        showAlert(
            AlertIcon::Exclamation, title,
            QStringLiteral("The picture inside %1 cannot be read (error %2). The puzzle was not loaded.")
                .arg(path)
                .arg(code));
        return -1;
    }
    const QSize size = sizeOf(picture.get());
    if (const QString fault = checkPuzzle(puzzle, size.width(), size.height()); !fault.isEmpty()) {
        showAlert(AlertIcon::Exclamation, title, QStringLiteral("%1 cannot be loaded: %2").arg(path, fault));
        return -1;
    }
    // The whole file is sound: only now does the puzzle in play give way.
    endPuzzle();
    m_palette.adopt(palette);
    adoptPicture(std::move(picture), std::move(copy));
    m_settings.pieceStyle = puzzle.style;
    if (!m_puzzle.install(puzzle) || !BuildPuzzle(true)) {
        m_table.showPicture(m_picture.get());
        return -1;
    }
    setDirty(false);
    return 0;
}

} // namespace tesselo
