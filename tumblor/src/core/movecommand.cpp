// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/movecommand.h"

#include <QCoreApplication>

namespace tumblor {

namespace {

// Looked up once: a game pushes a command for every move, and a lookup costs more than the move.
const QString &moveText()
{
    static const QString text = QCoreApplication::translate("tumblor::MoveCommand", "Move");
    return text;
}

} // namespace

MoveCommand::MoveCommand(Board &board, const Board &before)
    : QUndoCommand(moveText())
    , m_board(board)
    , m_before(before)
    , m_after(board)
{}

void MoveCommand::undo()
{
    m_board = m_before;
}

void MoveCommand::redo()
{
    m_board = m_after;
}

} // namespace tumblor
