#include "game.h"

#include <cstdlib>

namespace tumblor {

void Game::StartGame(RandomSource &random)
{
    board.DealBoard(random);
    Dragging = false;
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

    board.Kinds[col][row] = board.Kinds[DragCol][DragRow];
    board.Colours[col][row] = board.Colours[DragCol][DragRow];
    return {true, board.CloseGap(DragCol, DragRow)};
}

bool Game::canDrop(int col, int row, int x, int y) const
{
    // An empty origin would copy a hole into its neighbour and could earn a column bonus twice.
    return row == DragRow && std::abs(col - DragCol) == 1 && isActive(x) && isActive(y) &&
           board.Kinds[col][row] < Empty && Board::isTile(board.Kinds[DragCol][DragRow]) &&
           board.MoveAllowed(col, row, DragCol, DragRow);
}

} // namespace tumblor
