// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/board.h"

#include <QUndoCommand>

namespace tumblor {

// One move on the undo stack: the whole board before and after it. A board is a few hundred bytes, so
// keeping both is cheaper and surer than replaying the drop and the closed gap backwards, and it brings
// back the score and the emptied columns with the tiles.
class MoveCommand final : public QUndoCommand
{
public:
    // The move has been made on `board`; `before` is the board as it stood.
    MoveCommand(Board &board, const Board &before);

    void undo() override;
    void redo() override;

private:
    Board &m_board;
    const Board m_before;
    const Board m_after;
};

} // namespace tumblor
