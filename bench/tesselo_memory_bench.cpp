// SPDX-License-Identifier: GPL-3.0-or-later
// tesselo's peak memory: the whole program, window and all, playing a 1000-piece puzzle of a 1024 x 768
// picture at 1:1 on a display of scale 1 — the picture read, the puzzle cut, the window drawn, pieces
// dragged, the puzzle saved and opened again, the table zoomed out and in. The figure is the process's
// high-water mark of resident memory, so the benchmark runs once, in a process of its own.
#include "core/alerts.h"
#include "landscape.h"
#include "ui/framewindow.h"
#include "ui/tablewindow.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

using namespace tesselo;

namespace {

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Drags a few pieces by the window, each shown as it goes.
void dragSomePieces(FrameWindow &frame)
{
    Game &game = frame.game();
    QWidget *viewport = frame.tableWindow()->viewport();
    for (int id = 0; id < game.puzzle().total(); id += 97) {
        const Piece &p = game.puzzle().piece(id);
        const QPointF grab = QPointF(QPoint(p.x + p.w / 2, p.y + p.h / 2) - game.table().scroll()) *
                                 game.view().zoom() +
                             QPointF(0.5, 0.5);
        if (!game.press(grab))
            continue;
        for (int step = 1; step <= 5; ++step) {
            viewport->update(game.dragStep(grab + QPointF(step * 7, step * 5)));
            QCoreApplication::processEvents();
        }
        viewport->update(game.drop().windowArea);
        QCoreApplication::processEvents();
    }
}

void PeakMemoryOf1000PieceGame(benchmark::State &state)
{
    const double atStart = peakMegabytes();
    QTemporaryDir dir;
    FrameWindow frame;
    // Nothing is asked or told: no box waits for an answer.
    ScopedAlertSink quiet([](AlertIcon, const QString &, const QString &) {});
    frame.game().random().seed(1);
    frame.resize(1280, 900);
    frame.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        frame.openFile(writeLandscape(dir));
        frame.game().settings().pieceCount = 1000;
        if (!frame.game().BuildPuzzle(false)) {
            state.SkipWithError("no puzzle");
            return;
        }
        frame.tableWindow()->viewport()->repaint();
        dragSomePieces(frame);
        const QString saved = dir.filePath(QStringLiteral("memory.tsl"));
        if (frame.game().saveTo(saved) != 0 || frame.game().open(saved) != 0) {
            state.SkipWithError("saving or opening failed");
            return;
        }
        frame.tableWindow()->viewport()->repaint();
        for (auto zoom : {&TableWindow::zoomToWholeTable, &TableWindow::zoomIn, &TableWindow::zoomToActualSize}) {
            (frame.tableWindow()->*zoom)();
            frame.tableWindow()->viewport()->repaint();
        }
        dragSomePieces(frame);
    }
    state.counters["start_MB"] = atStart;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(PeakMemoryOf1000PieceGame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The puzzle kept as play goes on lands in a folder of the benchmark's own.
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
