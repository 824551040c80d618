// SPDX-License-Identifier: GPL-3.0-or-later
// tesselo's play on a 1000-piece puzzle of a 1024 x 768 picture: a drag step of a single piece and of a
// 100-piece group (the step plus the copy of the changed area to the screen), at 1:1 and zoomed, a
// redraw of the whole table and of a whole 1920 x 1080 window zoomed, and saving and loading the puzzle.
#include "core/puzzlefile.h"
#include "game/game.h"
#include "landscape.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace tesselo;

namespace {

// One game with a 1000-piece puzzle, made once for all the benchmarks.
struct PlayedGame
{
    QTemporaryDir dir;
    Game game;

    PlayedGame()
    {
        game.view().resize(QSize(1000, 700));
        game.settings().pieceCount = 1000;
        game.settings().pieceStyle = 1;
        game.random().seed(1);
        game.NewPicture(writeLandscape(dir), false);
        game.BuildPuzzle(false);
    }

    // Joins the top-left 10 x 10 block of pieces into one group near the table's middle: each piece is
    // put in its place beside the first, and the block is dropped until no more joins come.
    bool makeGroupOf100()
    {
        Puzzle &puzzle = game.puzzle();
        const int anchorSrcX = puzzle.piece(0).srcX;
        const int anchorSrcY = puzzle.piece(0).srcY;
        for (int row = 0; row < 10; ++row) {
            for (int col = 0; col < 10; ++col) {
                Piece &p = puzzle.piece(row * puzzle.cols() + col);
                p.x = 600 + p.srcX - anchorSrcX;
                p.y = 400 + p.srcY - anchorSrcY;
            }
        }
        puzzle.liftGroup(puzzle.piece(0));
        while (puzzle.joinDroppedGroup().joins > 0) {
        }
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
        return puzzle.placed() == 100;
    }
};

PlayedGame &theGame()
{
    static PlayedGame played;
    return played;
}

// Drag steps back and forth by a few pixels of the window, each followed by copying its area to a
// screen image; the screen is drawn once before, as the window would be.
void dragStep(benchmark::State &state, int id)
{
    PlayedGame &played = theGame();
    TableView &view = played.game.view();
    QImage screen(view.client(), QImage::Format_RGB32);
    QPainter painter(&screen);
    view.paint(painter, screen.rect());
    const Piece &p = played.game.puzzle().piece(id);
    const QPoint middle(p.x + p.w / 2, p.y + p.h / 2);
    const QPointF grab = QPointF(middle - played.game.table().scroll()) * view.zoom() + QPointF(0.5, 0.5);
    if (!played.game.press(grab)) {
        state.SkipWithError("the piece was not under the pointer");
        return;
    }
    int step = 0;
    for (auto _ : state) {
        const QPointF to = grab + QPointF(step % 2 ? 3 : -3, step % 2 ? -2 : 2);
        const QRect area = played.game.dragStep(to);
        view.paint(painter, area.intersected(screen.rect()));
        ++step;
    }
    played.game.drop();
}

void DragSinglePiece(benchmark::State &state)
{
    // The last piece cut lies at the front; it is moved into view first.
    Game &game = theGame().game;
    const int last = game.puzzle().total() - 1;
    Piece &p = game.puzzle().piece(last);
    p.x = 300;
    p.y = 200;
    game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    dragStep(state, last);
}
BENCHMARK(DragSinglePiece)->Unit(benchmark::kMicrosecond);

// The single piece dragged in the middle of the window at a zoom of range(0) / 100.
void DragSinglePieceZoomed(benchmark::State &state)
{
    Game &game = theGame().game;
    game.view().setZoom(double(state.range(0)) / 100);
    const int last = game.puzzle().total() - 1;
    Piece &p = game.puzzle().piece(last);
    const QPoint middle = game.view().toTable(QPointF(game.view().client().width() / 2.0,
                                                      game.view().client().height() / 2.0));
    p.x = middle.x() - p.w / 2;
    p.y = middle.y() - p.h / 2;
    game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    dragStep(state, last);
    game.view().setZoom(1.0);
}
BENCHMARK(DragSinglePieceZoomed)->Arg(25)->Arg(50)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void DragGroupOf100(benchmark::State &state)
{
    if (!theGame().makeGroupOf100()) {
        state.SkipWithError("the block did not join into one group of 100");
        return;
    }
    dragStep(state, 0);
}
BENCHMARK(DragGroupOf100)->Unit(benchmark::kMicrosecond);

// The group of 100 dragged in the middle of the window at a zoom of range(0) / 100.
void DragGroupOf100Zoomed(benchmark::State &state)
{
    PlayedGame &played = theGame();
    if (played.game.puzzle().placed() < 100 && !played.makeGroupOf100()) {
        state.SkipWithError("the block did not join into one group of 100");
        return;
    }
    Game &game = played.game;
    game.view().setZoom(double(state.range(0)) / 100);
    const QRect group = game.puzzle().groupBox(game.puzzle().piece(0));
    game.table().scrollTo(group.center() - QPoint(game.table().visibleSize().width(), game.table().visibleSize().height()) / 2);
    dragStep(state, 0);
    game.view().setZoom(1.0);
}
BENCHMARK(DragGroupOf100Zoomed)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

void RedrawWholeTable(benchmark::State &state)
{
    Table &table = theGame().game.table();
    for (auto _ : state)
        table.RedrawTable(QRect(0, 0, TableWidth, TableHeight));
}
BENCHMARK(RedrawWholeTable)->Unit(benchmark::kMillisecond);

// Everything a 1920 x 1080 window shows drawn afresh, at a zoom of range(0) / 100 in the middle of the
// table; with range(1) the pieces' shapes too, as on the first showing at a new zoom. The CPU time is
// the whole process's: Qt's painting may hand large fills to threads of its own.
void RedrawWholeWindow(benchmark::State &state)
{
    Game &game = theGame().game;
    TableView &view = game.view();
    const QSize before = view.client();
    view.resize(QSize(1920, 1080));
    view.setZoom(double(state.range(0)) / 100, QPointF(960, 540));
    game.table().scrollTo(QPoint(TableWidth, TableHeight) / 2 - QPoint(960, 540) / view.zoom());
    QImage screen(view.client(), QImage::Format_RGB32);
    QPainter painter(&screen);
    view.paint(painter, screen.rect());
    for (auto _ : state) {
        if (state.range(1))
            view.puzzleChanged();
        view.invalidate();
        view.paint(painter, screen.rect());
    }
    view.setZoom(1.0);
    view.resize(before);
}
BENCHMARK(RedrawWholeWindow)
    ->Args({50, 0})
    ->Args({100, 0})
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({400, 1})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void SavePuzzleOf1000(benchmark::State &state)
{
    PlayedGame &played = theGame();
    const QString path = played.dir.filePath(QStringLiteral("bench.tsl"));
    for (auto _ : state) {
        if (played.game.saveTo(path) != 0)
            state.SkipWithError("saving failed");
    }
}
BENCHMARK(SavePuzzleOf1000)->Unit(benchmark::kMillisecond);

// Reading and checking the file only.
void ReadPuzzleOf1000(benchmark::State &state)
{
    PlayedGame &played = theGame();
    const QString path = played.dir.filePath(QStringLiteral("read.tsl"));
    played.game.saveTo(path);
    for (auto _ : state) {
        PuzzleSnapshot snapshot;
        PuzzleProblem problem;
        if (LoadPuzzle(path, snapshot, &problem) != 0)
            state.SkipWithError("reading failed");
        benchmark::DoNotOptimize(snapshot);
    }
}
BENCHMARK(ReadPuzzleOf1000)->Unit(benchmark::kMillisecond);

// The whole Open: reading, checking, the picture, both sheets rebuilt from the stored shapes and the
// table redrawn.
void OpenPuzzleOf1000(benchmark::State &state)
{
    PlayedGame &played = theGame();
    const QString path = played.dir.filePath(QStringLiteral("open.tsl"));
    played.game.saveTo(path);
    for (auto _ : state) {
        if (played.game.open(path) != 0)
            state.SkipWithError("opening failed");
    }
}
BENCHMARK(OpenPuzzleOf1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Painting the screen image needs the GUI parts of Qt, but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
