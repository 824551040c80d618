// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/membitmap.h"
#include "game/scrolling.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

namespace tesselo {

class Puzzle;
struct Piece;

struct DropOutcome
{
    QRect tableArea;       // what changed on the table
    QRect windowArea;      // and where that is in the window, as the view shows it
    int joins = 0;         // joins made by this drop
    bool finished = false; // this drop placed the last piece
};

// The table: a fixed 2048 x 1536 area, drawn in a backing bitmap, of which the main window shows a part.
// Everything here is in table pixels, whatever the zoom: the scroll position is the table point at the
// window's top left corner, the visible size is how much of the table the window holds, and pointer
// positions arrive already turned into table points. So a drop lands, snaps and joins exactly as it
// would at 1:1. A dragged group is absent from the backing; its picture and mask are assembled once,
// at the press, into the drag composite. The table draws the game's puzzle and owns every bitmap it
// draws with: the backing and the dragged group's composite.
class Table
{
public:
    explicit Table(Puzzle &puzzle);
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    bool isValid() const { return m_backing != nullptr; }
    MemBitmap *backing() const { return m_backing.get(); }

    // Told of every area of the backing that is drawn afresh, so that whoever shows it can follow.
    void setChangeHandler(std::function<void(const QRect &area)> changed) { m_changed = std::move(changed); }

    // The window now holds `visible` table pixels and scrolls by lines of `line` table pixels: the
    // scroll position is kept within the new ranges. True when it moved.
    bool setVisibleArea(QSize visible, int line = ScrollLine);
    QSize visibleSize() const { return m_visible; }
    int scrollLine() const { return m_line; }
    QPoint scroll() const { return {m_scrollX, m_scrollY}; }
    int scrollMaximumX() const { return scrollMaximum(TableWidth, m_visible.width()); }
    int scrollMaximumY() const { return scrollMaximum(TableHeight, m_visible.height()); }
    // One scroll bar request; true when the position changed and the whole window needs drawing.
    bool applyScroll(Qt::Orientation bar, ScrollRequest request, int thumb = 0);
    // Scrolls to `position`, kept within the ranges. True when it moved.
    bool scrollTo(QPoint position);

    // Fills `rect` of the backing with the background and draws the pieces from the back towards the
    // front, stopping before `stop`.
    void RedrawTable(const QRect &rect, const Piece *stop = nullptr);
    // The whole table blank with `picture` at (10, 10), as it looks before a puzzle is cut.
    void showPicture(const MemBitmap *picture);
    // A new picture: the dragged group's composite (colour and monochrome) is made afresh at the next
    // press, with the size of the group pressed on.
    void forgetDragComposite();

    // A press of the left button at a table point: picks the front-most piece whose shape is under it
    // and starts dragging its group. False when no piece is there.
    bool press(QPoint at);
    // The pointer moved to a table point while dragging: moves the group and returns the table area
    // that changed. Beyond the visible part the table scrolls by a line and the point is held at its
    // edge; then `scrolled` is set and the whole window needs showing.
    QRect dragStep(QPoint at, bool *scrolled = nullptr);
    // The button was released: drops the group and makes its joins.
    DropOutcome drop();
    bool isDragging() const { return m_dragging; }
    // The dragged group's picture and mask, assembled at the press at (0, 0) with the group's box size,
    // and that box on the table now. Null and empty when nothing is dragged.
    const MemBitmap *dragPicture() const { return m_dragging ? m_scratchPic.get() : nullptr; }
    const MemBitmap *dragMask() const { return m_dragging ? m_scratchMask.get() : nullptr; }
    QRect dragBox() const;
    // The piece behind the dragged group's others, where drawing the table without the group stops.
    const Piece *dragLeader() const;

private:
    bool ensureComposite(QSize size);
    void assembleGroup(const QRect &box);

    Puzzle &m_puzzle;
    MemBitmapPtr m_backing;     // bmBacking
    MemBitmapPtr m_scratchPic;  // bmScratchPic: the dragged group's picture, assembled at the press
    MemBitmapPtr m_scratchMask; // bmScratchMask: and its mask
    std::function<void(const QRect &)> m_changed;
    QSize m_visible;
    int m_line = ScrollLine;
    int m_scrollX = 0;
    int m_scrollY = 0;
    bool m_dragging = false;
    QPoint m_last; // the table point of the last pointer position handled
    bool m_wasComplete = false;
};

} // namespace tesselo
