// SPDX-License-Identifier: GPL-3.0-or-later
// tesselo's pictures: a 12-megapixel photo (4000 x 3000 JPEG) made into a 1000-piece puzzle ready to
// play, as New Picture offers it by default (scaled down to fit 1600 x 1200) and then New Jigsaw; and the
// steps alone: reading the photo scaled down, and cutting.
#include "core/pictureimport.h"
#include "game/game.h"

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace tesselo;

namespace {

// A photo full of detail, as a camera writes it; made once for all the benchmarks.
struct Photo
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("photo.jpg"));

    Photo()
    {
        QImage image(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const double wave = std::sin(x * 0.013) * std::cos(y * 0.017);
                row[x] = qRgb((x / 16 + y / 23) & 0xFF, int(128 + 100 * wave), (x * y / 97) & 0xFF);
            }
        }
        image.save(path, "JPEG", 90);
    }
};

const Photo &photo()
{
    static const Photo made;
    return made;
}

void PhotoToPuzzleOf1000(benchmark::State &state)
{
    const QString path = photo().path;
    for (auto _ : state) {
        Game game;
        game.view().resize(QSize(1280, 900));
        game.settings().pieceCount = 1000;
        game.settings().pieceStyle = 1;
        game.random().seed(1);
        if (game.NewPicture(path, false, ComfortablePictureSize) != 0 || !game.BuildPuzzle(false))
            state.SkipWithError("the photo did not become a puzzle");
    }
}
BENCHMARK(PhotoToPuzzleOf1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The photo as New Picture takes it, scaled down and kept as a bitmap working copy.
void NewPictureFromPhoto(benchmark::State &state)
{
    const QString path = photo().path;
    Game game;
    game.view().resize(QSize(1280, 900));
    for (auto _ : state) {
        if (game.NewPicture(path, false, ComfortablePictureSize) != 0)
            state.SkipWithError("the photo was not taken");
    }
}
BENCHMARK(NewPictureFromPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

// Cutting 1000 pieces from the scaled photo and rendering both sheets.
void CutPhotoInto1000(benchmark::State &state)
{
    Game game;
    game.view().resize(QSize(1280, 900));
    game.settings().pieceCount = 1000;
    game.settings().pieceStyle = 1;
    game.random().seed(1);
    if (game.NewPicture(photo().path, false, ComfortablePictureSize) != 0) {
        state.SkipWithError("the photo was not taken");
        return;
    }
    for (auto _ : state) {
        if (!game.BuildPuzzle(false))
            state.SkipWithError("the photo was not cut");
    }
}
BENCHMARK(CutPhotoInto1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void ReadPhotoScaledDown(benchmark::State &state)
{
    const QString path = photo().path;
    for (auto _ : state) {
        const QImage image = importPicture(path, ComfortablePictureSize);
        if (image.size() != QSize(1600, 1200))
            state.SkipWithError("the photo was not read at 1600 x 1200");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ReadPhotoScaledDown)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
