// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "game/scrolling.h"

#include <QAbstractScrollArea>

#include <functional>

namespace tesselo {

class ErrorBox;
class Game;

// The main window: the part of the table that fits, two scroll bars, and dragging with the left button.
class TableWindow : public QAbstractScrollArea
{
    Q_OBJECT

public:
    TableWindow(Game &game, ErrorBox &errors, QWidget *parent = nullptr);

    // Told after a drop that made joins, so that the status line can show the new score.
    void setJoinHandler(std::function<void()> joined) { m_joined = std::move(joined); }

    // Brings both scroll bars in line with the table's size and scroll position.
    void syncScrollBars();

    // Zooming: in and out by a step, the whole table, and the table at its own pixels. Keys zoom about
    // the window's middle, the wheel with Ctrl held about the pointer.
    void zoomIn();
    void zoomOut();
    void zoomToWholeTable();
    void zoomToActualSize();

protected:
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void scrollBarAction(Qt::Orientation bar, int action);
    void paintViewport(QPaintEvent *event);
    void resizeViewport();
    void dropGroup();
    void zoomTo(double zoom, QPointF anchor);
    void zoomChanged();

    Game &m_game;
    ErrorBox &m_errors;
    std::function<void()> m_joined;
    int m_wheelTurn = 0; // of the wheel with Ctrl held, not yet a step of zoom
};

} // namespace tesselo
