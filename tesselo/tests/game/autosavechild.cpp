// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the game that plays a little, keeps its puzzle in the autosave and then waits to be killed,
// for the tests that restore and clean up what such a copy leaves behind.
//
//   tesselo_autosave_child AUTOSAVE_FOLDER PICTURE REFERENCE
//
// It saves the same puzzle to REFERENCE as the player would, prints the autosave's path on a line of its
// own once both are written, then the path of its working copy in the temporary folder (named, as the
// working copy of an opened puzzle is), and sleeps until it is ended.
#include "game/game.h"

#include <QGuiApplication>
#include <QTemporaryFile>

#include <chrono>
#include <cstdio>
#include <thread>

using namespace tesselo;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: tesselo_autosave_child AUTOSAVE_FOLDER PICTURE REFERENCE\n");
        return 2;
    }
    Game game;
    game.view().resize(QSize(800, 600));
    game.settings().pieceCount = 25;
    game.random().seed(9);
    if (game.NewPicture(QString::fromLocal8Bit(argv[2]), false) != 0 || !game.BuildPuzzle(false))
        return 1;
    // Each piece on a spot of its own, then one join: piece 1 dropped in its place beside piece 0.
    for (int id = 0; id < game.puzzle().total(); ++id) {
        game.puzzle().piece(id).x = 60 + (id % 5) * 80;
        game.puzzle().piece(id).y = 60 + (id / 5) * 80;
    }
    game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    const Piece &anchor = game.puzzle().piece(0);
    const Piece &piece = game.puzzle().piece(1);
    const QPoint grab = QPoint(piece.x + piece.w / 2, piece.y + piece.h / 2) - game.table().scroll();
    const QPoint to(anchor.x + piece.srcX - anchor.srcX, anchor.y + piece.srcY - anchor.srcY);
    if (!game.press(grab))
        return 1;
    game.dragStep(grab + to - QPoint(piece.x, piece.y));
    game.drop();
    for (int second = 0; second < 42; ++second)
        game.tick();
    if (game.puzzle().placed() != 2)
        return 1;

    AutosaveStore autosave(QString::fromLocal8Bit(argv[1]));
    if (!game.writeAutosave(autosave) || game.saveTo(QString::fromLocal8Bit(argv[3])) != 0)
        return 1;
    std::printf("%s\n%s\n", qPrintable(autosave.path()), qPrintable(game.workingCopy()->fileName()));
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}
