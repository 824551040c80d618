// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board.h"

#include "core/randomsource.h"

namespace tumblor {

void Board::DealBoard(RandomSource &random)
{
    random.randomize();
    for (int col = 1; col <= BoardSize; ++col) {
        for (int row = 1; row <= BoardSize; ++row) {
            Kinds[col][row] = static_cast<std::uint8_t>(random.uniform(Rock, Paper));
            Colours[col][row] = static_cast<std::uint8_t>(random.uniform(1, ColourCount));
        }
    }
    Score = 0;
    ClearedColumns = 0;
}

bool Board::MoveAllowed(int targetCol, int targetRow, int originCol, int originRow) const
{
    const int target = Kinds[targetCol][targetRow];
    const int origin = Kinds[originCol][originRow];
    if (Colours[targetCol][targetRow] == Colours[originCol][originRow])
        return true;
    // Rock before scissors before paper in the codes, so "lower code" beats the next one up, except
    // that rock never covers paper and paper covers rock.
    if (target == Paper && origin == Rock)
        return false;
    if (origin < target)
        return true;
    return target == Rock && origin == Paper;
}

bool Board::canMove(int originCol, int originRow, int targetCol, int targetRow) const
{
    const bool neighbours = originRow == targetRow && (targetCol == originCol - 1 || targetCol == originCol + 1);
    return neighbours && targetCol >= 1 && targetCol <= BoardSize && isTile(Kinds[originCol][originRow]) &&
           isTile(Kinds[targetCol][targetRow]) && MoveAllowed(targetCol, targetRow, originCol, originRow);
}

std::optional<Move> Board::findMove() const
{
    for (int row = BoardSize; row >= 1; --row) {
        for (int col = 1; col <= BoardSize; ++col) {
            for (const int target : {col - 1, col + 1}) {
                if (canMove(col, row, target, row))
                    return Move{col, row, target};
            }
        }
    }
    return std::nullopt;
}

bool Board::CloseGap(int x, int y)
{
    int i = y;
    while (i > 1) {
        Kinds[x][i] = Kinds[x][i - 1];
        Colours[x][i] = Colours[x][i - 1];
        --i;
        if (Kinds[x][i] == Empty)
            break;
    }
    // Only the bottom cell, with an empty cell above it, was the column's last tile.
    const bool emptiedColumn = y == BoardSize && i == BoardSize - 1;
    if (emptiedColumn) {
        Score += ColumnBonus;
        ++ClearedColumns;
    }
    for (int row = 1; row <= i; ++row)
        Kinds[x][row] = Empty;
    ++Score;
    // The win is announced by the move that empties the tenth column, and by no later move.
    return emptiedColumn && ClearedColumns == ColumnsToWin;
}

} // namespace tumblor
