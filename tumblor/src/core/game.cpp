// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game.h"

#include "core/movecommand.h"

namespace tumblor {

void Game::StartGame(RandomSource &random, std::uint32_t number)
{
    board.DealBoard(random);
    boardNumber = number;
    Dragging = false;
    m_history.clear();
}

bool Game::startDrag(int x, int y)
{
    if (!isActive(x) || !isActive(y) || Dragging) {
        Dragging = false;
        return false;
    }
    DragCol = cellAt(x);
    DragRow = cellAt(y);
    Dragging = true;
    return true;
}

DropResult Game::drop(int x, int y)
{
    if (!Dragging)
        return {};
    Dragging = false;

    // Release positions outside the grid are never on a cell, and are refused below, but they must
    // not be used as an index first.
    const int col = cellAt(x);
    const int row = cellAt(y);
    if (!canDrop(col, row, x, y))
        return {};

    const Board before = board;
    board.Kinds[col][row] = board.Kinds[DragCol][DragRow];
    board.Colours[col][row] = board.Colours[DragCol][DragRow];
    const bool won = board.CloseGap(DragCol, DragRow);
    m_history.push(new MoveCommand(board, before));
    return {true, won, isOver()};
}

void Game::undo()
{
    Dragging = false;
    m_history.undo();
}

void Game::redo()
{
    Dragging = false;
    m_history.redo();
}

bool Game::canDrop(int col, int row, int x, int y) const
{
    // The release pixel is tested first: only then is the cell under it on the board. An empty origin
    // is refused by canMove: it would copy a hole into its neighbour and could earn a column bonus twice.
    return isActive(x) && isActive(y) && board.canMove(DragCol, DragRow, col, row);
}

} // namespace tumblor
