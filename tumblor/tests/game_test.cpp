// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game.h"
#include "scriptedrandom.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using namespace tumblor;
using namespace tumblor::tests;

namespace {

// Pixel at the centre of a cell counted from 1.
int Centre(int cell)
{
    return (cell - 1) * Game::CellPitch + 16;
}

class GameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedRandom random = UniformRocks();
        game.StartGame(random);
        // Row 6: scissors (colour 1) at column 4 beats paper (colour 2) at 3 and 5.
        game.board.Kinds[4][6] = Scissors;
        game.board.Kinds[3][6] = Paper;
        game.board.Kinds[5][6] = Paper;
        game.board.Colours[3][6] = 2;
        game.board.Colours[5][6] = 2;
        before = game.board;
    }

    Game game;
    Board before;
};

} // namespace

TEST(GameCells, PixelsMapToCellsWithGridLinesBelongingToTheCellBefore)
{
    EXPECT_EQ(Game::cellAt(0), 1);
    EXPECT_EQ(Game::cellAt(31), 1);
    EXPECT_EQ(Game::cellAt(32), 1); // the line after cell 1
    EXPECT_EQ(Game::cellAt(33), 2);
    EXPECT_EQ(Game::cellAt(394), 12);
    EXPECT_FALSE(Game::isActive(4));
    EXPECT_TRUE(Game::isActive(5));
    EXPECT_TRUE(Game::isActive(394));
    EXPECT_FALSE(Game::isActive(395));
}

TEST_F(GameTest, ADropOnAWeakerNeighbourMakesTheMove)
{
    ASSERT_TRUE(game.startDrag(Centre(4), Centre(6)));
    EXPECT_EQ(game.DragCol, 4);
    EXPECT_EQ(game.DragRow, 6);

    const DropResult result = game.drop(Centre(5), Centre(6) + 10);
    EXPECT_TRUE(result.moved);
    EXPECT_FALSE(result.won);
    EXPECT_FALSE(game.Dragging);
    EXPECT_EQ(game.board.Kinds[5][6], Scissors);
    EXPECT_EQ(game.board.Colours[5][6], 1);
    EXPECT_EQ(game.board.Kinds[4][1], Empty);
    EXPECT_EQ(game.board.Score, 1);
}

TEST_F(GameTest, DropsThatBreakARuleMakeNoMove)
{
    struct Case
    {
        const char *what;
        int fromCol, fromRow; // cell where the drag starts
        int x, y;             // release pixel
        void (*prepare)(Board &);
    };
    const Case cases[] = {
        {"same cell", 4, 6, Centre(4), Centre(6), nullptr},
        {"cell above", 4, 6, Centre(4), Centre(5), nullptr},
        {"cell below", 4, 6, Centre(4), Centre(7), nullptr},
        {"diagonal neighbour", 4, 6, Centre(5), Centre(5), nullptr},
        {"two columns away", 4, 6, Centre(6), Centre(6), nullptr},
        {"on the line right of the last column", 11, 6, 395, Centre(6), nullptr},
        {"left of the active area", 2, 6, 4, Centre(6), nullptr},
        {"above the active area", 4, 1, Centre(5), 4, nullptr},
        {"below the active area", 4, 12, Centre(5), 395, nullptr},
        {"left of the grid", 2, 6, -20, Centre(6), nullptr},
        {"empty neighbour", 4, 6, Centre(5), Centre(6), [](Board &b) { b.Kinds[5][6] = Empty; }},
        {"stronger neighbour", 5, 6, Centre(4), Centre(6),
         [](Board &b) {
             b.Kinds[5][6] = Paper;
             b.Kinds[4][6] = Scissors;
         }},
        {"rock onto paper", 4, 6, Centre(5), Centre(6), [](Board &b) { b.Kinds[4][6] = Rock; }},
        {"empty origin of the neighbour's colour", 4, 6, Centre(5), Centre(6),
         [](Board &b) {
             b.Kinds[4][6] = Empty;
             b.Colours[4][6] = b.Colours[5][6];
         }},
    };
    for (const Case &c : cases) {
        SetUp();
        // Unless the case says otherwise, the dragged tile would beat the tile under the release point,
        // so that only the rule the case is about can refuse the move.
        const int col = Game::cellAt(c.x), row = Game::cellAt(c.y);
        game.board.Kinds[c.fromCol][c.fromRow] = Scissors;
        game.board.Colours[c.fromCol][c.fromRow] = 1;
        if ((col != c.fromCol || row != c.fromRow) && col >= 1 && col <= BoardSize && row >= 1 &&
            row <= BoardSize) {
            game.board.Kinds[col][row] = Paper;
            game.board.Colours[col][row] = 2;
        }
        if (c.prepare)
            c.prepare(game.board);
        const Board prepared = game.board;
        ASSERT_TRUE(game.startDrag(Centre(c.fromCol), Centre(c.fromRow))) << c.what;
        EXPECT_FALSE(game.drop(c.x, c.y).moved) << c.what;
        EXPECT_FALSE(game.Dragging) << c.what;
        EXPECT_EQ(game.board.Kinds, prepared.Kinds) << c.what;
        EXPECT_EQ(game.board.Colours, prepared.Colours) << c.what;
        EXPECT_EQ(game.board.Score, 0) << c.what;
    }
}

TEST_F(GameTest, PaperTakesTheRockThatRockCouldNotTake)
{
    game.board.Kinds[2][6] = Rock;
    ASSERT_TRUE(game.startDrag(Centre(3), Centre(6)));
    EXPECT_TRUE(game.drop(Centre(2), Centre(6)).moved);
    EXPECT_EQ(game.board.Kinds[2][6], Paper);
}

TEST_F(GameTest, PressesNearTheEdgeOrASecondPressAbandonTheDrag)
{
    EXPECT_FALSE(game.startDrag(4, Centre(3)));
    EXPECT_FALSE(game.startDrag(Centre(3), 395));
    EXPECT_FALSE(game.Dragging);

    ASSERT_TRUE(game.startDrag(Centre(4), Centre(6)));
    EXPECT_FALSE(game.startDrag(Centre(4), Centre(6)));
    EXPECT_FALSE(game.Dragging);
    EXPECT_FALSE(game.drop(Centre(5), Centre(6)).moved);
    EXPECT_EQ(game.board.Kinds, before.Kinds);
}

TEST_F(GameTest, ADropWithoutADragDoesNothing)
{
    EXPECT_FALSE(game.drop(Centre(5), Centre(6)).moved);
    EXPECT_EQ(game.board.Kinds, before.Kinds);
}

// A game that ends in a win: columns 1..10 hold two tiles each and column 11 one, all papers of colour
// 3 over a bottom row of colour 3; column 12 is full of rocks of colour 1. Moving each column's tiles
// right, bottom first, empties it.
class UndoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedRandom random = UniformRocks();
        game.StartGame(random, 4711);
        for (int col = 1; col <= 11; ++col) {
            for (int row = 1; row <= BoardSize; ++row) {
                const bool tile = row == BoardSize || (col <= 10 && row == BoardSize - 1);
                game.board.Kinds[col][row] = tile ? Paper : Empty;
                game.board.Colours[col][row] = 3;
            }
        }
        dealt = game.board;
    }

    // Drags the bottom tile of `col` onto its right neighbour.
    DropResult MoveRight(int col)
    {
        EXPECT_TRUE(game.startDrag(Centre(col), Centre(BoardSize)));
        return game.drop(Centre(col + 1), Centre(BoardSize));
    }

    Game game;
    Board dealt;
};

TEST_F(UndoTest, UndoAndRedoWalkTheRecordedBoardsOfAGameThatWins)
{
    // Every board of the game, as dealt and after each move.
    std::vector<Board> boards{dealt};
    for (int col = 1; col <= 10; ++col) {
        for (int tile = 0; tile < 2; ++tile) {
            const DropResult result = MoveRight(col);
            ASSERT_TRUE(result.moved) << col;
            EXPECT_EQ(result.won, col == 10 && tile == 1) << col;
            boards.push_back(game.board);
        }
    }
    ASSERT_EQ(game.board.ClearedColumns, ColumnsToWin);
    ASSERT_EQ(game.board.Score, 10 * (ColumnBonus + 2));
    ASSERT_EQ(game.history().count(), 20);

    // Back to the board as dealt, one move at a time, score and emptied columns included.
    for (auto board = boards.rbegin() + 1; board != boards.rend(); ++board) {
        ASSERT_TRUE(game.history().canUndo());
        game.undo();
        EXPECT_EQ(game.board, *board) << "after " << std::distance(boards.rbegin(), board) << " undos";
    }
    EXPECT_FALSE(game.history().canUndo());
    EXPECT_EQ(game.board.Score, 0);
    EXPECT_EQ(game.board.ClearedColumns, 0);

    // And forward again to the win.
    for (auto board = boards.begin() + 1; board != boards.end(); ++board) {
        game.redo();
        EXPECT_EQ(game.board, *board);
    }
    EXPECT_FALSE(game.history().canRedo());
    EXPECT_EQ(game.board.ClearedColumns, ColumnsToWin);
}

TEST_F(UndoTest, AMoveAfterAnUndoForgetsTheMovesTakenBack)
{
    MoveRight(1);
    MoveRight(1);
    const Board afterOne = game.board;
    MoveRight(2);
    game.undo();
    EXPECT_EQ(game.board, afterOne);
    ASSERT_TRUE(game.history().canRedo());

    // Column 3's tile instead: the move taken back cannot come back any more.
    MoveRight(3);
    EXPECT_FALSE(game.history().canRedo());
    game.undo();
    EXPECT_EQ(game.board, afterOne);
}

TEST_F(UndoTest, UndoAbandonsADragAndANewDealForgetsTheMoves)
{
    MoveRight(1);
    ASSERT_TRUE(game.startDrag(Centre(2), Centre(BoardSize)));
    game.undo();
    EXPECT_FALSE(game.Dragging);
    EXPECT_EQ(game.board, dealt);
    EXPECT_FALSE(game.drop(Centre(3), Centre(BoardSize)).moved);

    MoveRight(1);
    ScriptedRandom random = UniformRocks();
    game.StartGame(random, 99);
    EXPECT_EQ(game.boardNumber, 99U);
    EXPECT_FALSE(game.history().canUndo());
    EXPECT_FALSE(game.history().canRedo());
}

TEST_F(UndoTest, TheMoveThatLeavesNoMoveSaysSo)
{
    // Only column 1 (two papers) and column 2 (rocks of another colour) hold tiles: the papers cover the
    // rocks, and after the second one nothing is left to move.
    for (int col = 3; col <= BoardSize; ++col)
        for (int row = 1; row <= BoardSize; ++row)
            game.board.Kinds[col][row] = Empty;
    for (int row = 1; row <= BoardSize; ++row)
        game.board.Kinds[2][row] = Rock;
    EXPECT_FALSE(game.isOver());
    EXPECT_FALSE(MoveRight(1).over);
    const DropResult last = MoveRight(1);
    EXPECT_TRUE(last.moved);
    EXPECT_TRUE(last.over);
    EXPECT_TRUE(game.isOver());
    game.undo();
    EXPECT_FALSE(game.isOver());
}
