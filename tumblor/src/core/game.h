// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/board.h"

#include <QUndoStack>

#include <cstdint>

namespace tumblor {

class RandomSource;

// What a finished drag did.
struct DropResult
{
    bool moved = false; // the dragged tile took its neighbour's place
    bool won = false;   // ...and that move emptied the tenth column
    bool over = false;  // ...and it left no move on the board
};

// A game in play: the board, its number, the drag in progress and the moves that can be taken back,
// driven by pixel positions on the 400 x 400 grid of 32-pixel cells and one-pixel lines. The window
// only forwards mouse presses and releases here, in these board pixels whatever it is scaled to.
class Game
{
public:
    static constexpr int CellPitch = 33; // 32 pixels of cell and one of grid line
    static constexpr int FirstActivePixel = 5;
    static constexpr int LastActivePixel = 394;

    Board board;
    std::int32_t DragCol = 0;
    std::int32_t DragRow = 0;
    bool Dragging = false;
    // The number the board was dealt from; 0 for a board that has none.
    std::uint32_t boardNumber = 0;

    // Deals a new board, forgets any drag and every move made so far.
    void StartGame(RandomSource &random, std::uint32_t number = 0);

    // A mouse press at grid pixel (x, y). Returns true when a drag begins there; a press near the
    // grid's edge, or a second press during a drag, abandons any drag instead.
    bool startDrag(int x, int y);

    // A mouse release at grid pixel (x, y). Ends the drag and makes the move when the rules allow it;
    // a move made goes on the undo stack. Does nothing when no drag is in progress.
    DropResult drop(int x, int y);

    // Takes the last move back, or makes it again; either abandons a drag in progress.
    void undo();
    void redo();
    QUndoStack &history() { return m_history; }

    // No move is left on the board.
    bool isOver() const { return !board.findMove().has_value(); }

    // The 1-based column (or row) under a grid pixel; a grid line belongs to the cell before it.
    static int cellAt(int pixel) { return pixel / CellPitch + 1; }
    static bool isActive(int pixel) { return pixel >= FirstActivePixel && pixel <= LastActivePixel; }

private:
    bool canDrop(int col, int row, int x, int y) const;

    QUndoStack m_history;
};

} // namespace tumblor
