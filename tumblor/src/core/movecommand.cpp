#include "movecommand.h"

#include <QCoreApplication>

namespace tumblor {

MoveCommand::MoveCommand(Board &board, const Board &before)
    : QUndoCommand(QCoreApplication::translate("tumblor::MoveCommand", "Move"))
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
