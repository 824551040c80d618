#pragma once

#include "membitmap.h"
#include "scrolling.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

namespace tesselo {

class Puzzle;
struct Piece;

struct DropOutcome
{
    QRect windowArea;      // what changed on the screen
    int joins = 0;         // joins made by this drop
    bool finished = false; // this drop placed the last piece
};

// The table: a fixed 2048 x 1536 area, drawn in a backing bitmap, of which the main window shows a part.
// Everything here is in pixels; window coordinates are table coordinates minus the scroll position.
// A dragged group is absent from the backing and drawn over it through a scratch bitmap of the window's
// size, so a drag step touches only the union of the group's old and new boxes. The table draws the
// game's puzzle and owns every bitmap it draws with: the backing, the drawing scratch bitmap and the
// dragged group's composite.
class Table
{
public:
    explicit Table(Puzzle &puzzle);
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    bool isValid() const { return m_backing && m_draw; }
    MemBitmap *backing() const { return m_backing.get(); }

    // The client area changed size: the scroll positions are kept within the new ranges. True when one
    // of them moved.
    bool resize(QSize client);
    QSize client() const { return m_client; }
    QPoint scroll() const { return {m_scrollX, m_scrollY}; }
    int scrollMaximumX() const { return scrollMaximum(TableWidth, m_client.width()); }
    int scrollMaximumY() const { return scrollMaximum(TableHeight, m_client.height()); }
    // One scroll bar request; true when the position changed and the whole window needs drawing.
    bool applyScroll(Qt::Orientation bar, ScrollRequest request, int thumb = 0);

    // Fills `rect` of the backing with the background and draws the pieces from the back towards the
    // front, stopping before `stop`.
    void RedrawTable(const QRect &rect, const Piece *stop = nullptr);
    // The whole table blank with `picture` at (10, 10), as it looks before a puzzle is cut.
    void showPicture(const MemBitmap *picture);
    // Makes the dragged group's composite for a new picture: 1.2 times its size, colour and monochrome.
    void makeDragComposite(const MemBitmap *picture);

    // Paints the `update` area of the window.
    void paint(QPainter &painter, const QRect &update);

    // A press of the left button at a window position: picks the front-most piece whose shape is under
    // it and starts dragging its group. False when no piece is there.
    bool press(QPoint mouse);
    // The mouse moved while dragging: moves the group and returns the window area to show again. Beyond
    // the window's edges the table scrolls by a line; then `scrolled` is set and all of it needs showing.
    QRect dragStep(QPoint mouse, bool *scrolled = nullptr);
    // The button was released: drops the group and makes its joins.
    DropOutcome drop();
    bool isDragging() const { return m_dragging; }

private:
    bool ensureComposite(QSize size);
    void assembleGroup(const QRect &box);
    void composeDrag(const QRect &windowArea);
    QRect groupBoxInWindow() const;

    Puzzle &m_puzzle;
    MemBitmapPtr m_backing;     // bmBacking
    MemBitmapPtr m_draw;        // bmDraw
    MemBitmapPtr m_scratchPic;  // bmScratchPic: the dragged group's picture, assembled at the press
    MemBitmapPtr m_scratchMask; // bmScratchMask: and its mask
    QSize m_client;
    int m_scrollX = 0;
    int m_scrollY = 0;
    bool m_dragging = false;
    int m_lastX = 0;
    int m_lastY = 0;
    bool m_wasComplete = false;
    // The window area of the draw bitmap that holds the table with the dragged group on it.
    QRect m_drawValid;
};

} // namespace tesselo
