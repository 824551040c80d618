// SPDX-License-Identifier: GPL-3.0-or-later
// tumblor's window in play, for the README: a numbered board is dealt, and a few moves are made by
// dragging tiles with the mouse, so the board is full of tiles and the score counts the moves. A second
// picture shows the same board with the colour numbers on and a hint marked, and a third the board
// played on until no move is left.
//
//   tumblor_shots FOLDER [--check]      writes FOLDER/tumblor.png, tumblor-hint.png and tumblor-end.png
#include "windowshot.h"

#include "core/game.h"
#include "store/bestscores.h"
#include "ui/drawgrid.h"
#include "ui/mainform.h"
#include <QAction>
#include <QLabel>
#include <QTemporaryDir>

#include <optional>

using namespace tumblor;

namespace {

// The same board on every run, so that the picture only changes when the game does.
constexpr std::uint32_t ShownBoard = 20240611 % 999999;

// The lowest move the rules allow out of column `col`: the tile above it drops into its place.
std::optional<Move> FindMove(const Board &board, int col)
{
    for (int row = BoardSize; row >= 1; --row) {
        if (!Board::isTile(board.Kinds[col][row]))
            continue;
        for (int target : {col + 1, col - 1}) {
            if (target >= 1 && target <= BoardSize && Board::isTile(board.Kinds[target][row]) &&
                board.MoveAllowed(target, row, col, row))
                return Move{col, row, target};
        }
    }
    return std::nullopt;
}

QPoint CellMiddle(int col, int row)
{
    return {(col - 1) * Game::CellPitch + 16, (row - 1) * Game::CellPitch + 16};
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RPS Tumblor"));
    shots::ShotRun run(app.arguments(), "Saves tumblor.png: the tile game with a board in play.");
    if (!run.usable())
        return 2;

    // The colour numbers option is saved as it is switched on: into a folder of the run's own. Its best
    // scores are out of reach, so that the end of the game asks for no name.
    QTemporaryDir files;
    BestScores unbeatable;
    for (int i = 0; i < BestScores::Capacity; ++i)
        unbeatable.insert({9999, 1, QDateTime::currentDateTimeUtc(), QStringLiteral("Skarvel")});
    BestScoresFile(files.filePath(QStringLiteral("scores"))).save(unbeatable);
    Tmain form(PlayerFilePaths{files.filePath(QStringLiteral("scores")), files.filePath(QStringLiteral("tumblor.conf"))});
    if (!shots::ShowWindow(form)) {
        run.Fail(QStringLiteral("tumblor's window was never shown"));
        return run.Finish();
    }
    form.playBoard(ShownBoard);

    // Columns spread over the board, so that the cells the moves empty are not all in one corner.
    int moves = 0;
    for (int col : {3, 10, 6, 1, 8, 12, 5}) {
        const std::optional<Move> move = FindMove(form.game().board, col);
        if (!move)
            continue;
        shots::MouseDrag(form.grid(), CellMiddle(move->col, move->row),
                         CellMiddle(move->targetCol, move->row));
        ++moves;
    }
    const QString score = form.findChild<QLabel *>(QStringLiteral("Scorelb"))->text();
    if (moves < 3 || score != QStringLiteral("SCORE:%1").arg(moves))
        run.Fail(
            QStringLiteral("after %1 moves with the mouse the window shows \"%2\"").arg(moves).arg(score));

    run.SaveWindow(form, QStringLiteral("tumblor"));

    form.findChild<QAction *>(QStringLiteral("menucolournumbers"))->trigger();
    form.findChild<QAction *>(QStringLiteral("menuhint"))->trigger();
    if (!form.hint())
        run.Fail(QStringLiteral("the hint marked no move"));
    run.SaveWindow(form, QStringLiteral("tumblor-hint"));

    // Every move the hint shows, made with the mouse, until the game says it is over.
    form.findChild<QAction *>(QStringLiteral("menucolournumbers"))->trigger();
    while (const std::optional<Move> move = form.game().board.findMove())
        shots::MouseDrag(form.grid(), CellMiddle(move->col, move->row), CellMiddle(move->targetCol, move->row));
    if (!form.findChild<QLabel *>(QStringLiteral("gameover"))->isVisible())
        run.Fail(QStringLiteral("the end of the game was not shown"));
    run.SaveWindow(form, QStringLiteral("tumblor-end"));
    return run.Finish();
}
