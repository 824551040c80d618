// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle-file loader of tesselo: any bytes as a saved puzzle, taken as far as the game takes a file
// it opens: the tables, the picture inside it, the checks against that picture, and the two sheets made
// from the stored piece shapes, with every piece drawn onto a small part of the table. Every puzzle taken
// is then played on for a second and a drop, which must turn no counter over.
#include "fuzzsupport.h"

#include "core/picture.h"
#include "core/puzzle.h"
#include "core/puzzlefile.h"
#include "core/random.h"

#include <QBuffer>

#include <cstdint>

using namespace tesselo;

namespace {

// The sheets are 2.25 x 2.25 times the picture and filled piece by piece; larger pictures only slow
// the search down without reaching other code.
constexpr int SheetPictureArea = 160 * 120;

void checkRoundTrip(const PuzzleSnapshot &puzzle, const QByteArray &input)
{
    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    QBuffer picture;
    picture.setData(puzzle.picture);
    picture.open(QIODevice::ReadOnly);
    fuzz::Check(writePuzzleStream(out, puzzle, picture), "an accepted puzzle cannot be written");
    fuzz::Check(written == input, "an accepted puzzle is not written back as it was read");
}

void buildSheets(const PuzzleSnapshot &snapshot, const MemBitmap *picture)
{
    Puzzle puzzle;
    fuzz::Check(puzzle.install(snapshot), "a checked puzzle cannot be installed");
    PuzzleSettings settings;
    Random random;
    if (!puzzle.CreatePieceMask(picture, true, settings, random) || !puzzle.CreatePiecePic(picture))
        return;
    const MemBitmapPtr table = newMemBitmap(nullptr, 256, 192, gdi::Format::Rgb, "table", "fuzz");
    fuzz::Check(table != nullptr, "no room for a small table");
    for (const Piece *piece = puzzle.pieceFront(); piece; piece = piece->next)
        DrawPiece(piece, QRect(0, 0, 256, 192), puzzle.picSheet(), puzzle.maskSheet(), table.get());
}

// A tick of the play clock and a drop of the front group where it lies.
void playOn(const PuzzleSnapshot &snapshot)
{
    Puzzle puzzle;
    fuzz::Check(puzzle.install(snapshot), "a checked puzzle cannot be installed");
    puzzle.tick();
    const JoinResult drop = puzzle.joinDroppedGroup();
    fuzz::Check(puzzle.elapsed() >= snapshot.elapsed, "the play clock turned over");
    fuzz::Check(puzzle.score() >= snapshot.score, "the score turned over");
    fuzz::Check(puzzle.placed() == snapshot.placed + drop.joins && puzzle.placed() <= puzzle.total(),
                "the joins were not counted as pieces placed");
    fuzz::Check(checkPuzzle(puzzle.snapshot()).isEmpty(), "play left a puzzle that cannot be loaded again");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt(fuzz::Qt::Gui);
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file;
    file.setData(input);
    file.open(QIODevice::ReadOnly);
    PuzzleSnapshot puzzle;
    PuzzleProblem problem;
    if (readPuzzleStream(file, QStringLiteral("fuzz.puz"), puzzle, &problem) != 0) {
        fuzz::Check(!problem.text.isEmpty(), "a refused puzzle came without a message");
        return 0;
    }
    fuzz::Check(checkPuzzle(puzzle).isEmpty(), "an accepted puzzle fails its own checks");
    checkRoundTrip(puzzle, input);
    playOn(puzzle);

    const QString path =
        fuzz::WriteScratchFile(QStringLiteral("puzzle-picture.bmp"),
                               reinterpret_cast<const std::uint8_t *>(puzzle.picture.constData()),
                               std::size_t(puzzle.picture.size()));
    long error = 0;
    const MemBitmapPtr picture = ReadBitmapFile(path, &error);
    if (!picture)
        return 0;
    const int width = widthOf(picture.get());
    const int height = heightOf(picture.get());
    if (checkPuzzle(puzzle, width, height).isEmpty() && width * height <= SheetPictureArea)
        buildSheets(puzzle, picture.get());
    return 0;
}
