// SPDX-License-Identifier: GPL-3.0-or-later
// tesselo: cutting a puzzle with both sheets, reading a picture, and drawing one piece on the table.
#include "core/picture.h"
#include "core/puzzle.h"
#include "core/random.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace tesselo;

namespace {

QImage landscape(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 3 + y) & 0xFF, (y * 2 + x / 5) & 0xFF, (x ^ y) & 0xFF));
    }
    return image;
}

MemBitmapPtr pictureOf(const QImage &image)
{
    // Makes an Rgb bitmap of the image's size, then sets the given picture as its pixels.
    MemBitmapPtr picture = newMemBitmap(nullptr, image.width(), image.height(), gdi::Format::Rgb, "bRet", "bench");
    picture->bitmap->image() = image;
    return picture;
}

void CutWithBothSheets(benchmark::State &state)
{
    // The arguments are width, height and piece count, so the first run cuts 1000 pieces from 1024
    // x 768.
    const MemBitmapPtr picture = pictureOf(landscape(int(state.range(0)), int(state.range(1))));
    PuzzleSettings settings;
    settings.pieceCount = int(state.range(2));
    settings.pieceStyle = 1;
    Random random;
    Puzzle puzzle;
    for (auto _ : state) {
        // Reseeding on each pass means every pass cuts the same shapes, so the passes can be
        // compared.
        random.seed(1);
        if (!puzzle.CreatePieceMask(picture.get(), false, settings, random) || !puzzle.CreatePiecePic(picture.get()))
            state.SkipWithError("no puzzle");
        benchmark::DoNotOptimize(puzzle.picSheet());
        // Freeing runs untimed so that only the cut is measured and each pass starts from an empty
        // puzzle.
        state.PauseTiming();
        puzzle.FreePuzzle();
        state.ResumeTiming();
    }
    state.counters["pieces"] = puzzle.total();
}
BENCHMARK(CutWithBothSheets)->Args({1024, 768, 1000})->Args({640, 480, 250})->Unit(benchmark::kMillisecond);

void ReadTwentyFourBitFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.bmp"));
    // The file is written once, before timing, as 24-bit pixels, so the loop times reading that
    // format.
    landscape(int(state.range(0)), int(state.range(1)))
        .convertToFormat(QImage::Format_RGB888)
        .save(path, "BMP");
    for (auto _ : state) {
        long code = 0;
        MemBitmapPtr picture = ReadBitmapFile(path, &code);
        if (!picture)
            state.SkipWithError("unreadable");
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(ReadTwentyFourBitFile)->Args({1024, 768})->Args({640, 480})->Unit(benchmark::kMillisecond);

void DrawOnePiece(benchmark::State &state)
{
    // 25 pieces of a 250 x 250 picture: cells of 50 x 50, boxes of 100 x 100.
    const MemBitmapPtr picture = pictureOf(landscape(250, 250));
    PuzzleSettings settings;
    settings.pieceCount = 25;
    settings.pieceStyle = 1;
    Random random(1);
    Puzzle puzzle;
    puzzle.CreatePieceMask(picture.get(), false, settings, random);
    puzzle.CreatePiecePic(picture.get());
    const MemBitmapPtr table = newMemBitmap(nullptr, 2048, 1536, gdi::Format::Rgb, "bmBacking", "bench");
    // With 25 pieces in a 5 x 5 grid counted row by row, index 12 is the middle piece.
    const Piece &piece = puzzle.piece(12);
    // The clip covers the whole 2048 x 1536 table, so no part of the piece is cut off.
    const QRect everything(0, 0, 2048, 1536);
    for (auto _ : state) {
        DrawPiece(&piece, everything, puzzle.picSheet(), puzzle.maskSheet(), table.get());
        benchmark::ClobberMemory();
    }
    state.counters["box"] = piece.w;
}
BENCHMARK(DrawOnePiece)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
