// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/table.h"

#include "core/alerts.h"
#include "core/puzzle.h"
#include "game/bitmaps.h"

#include <algorithm>

namespace tesselo {

namespace {

// The piece's own rectangle in the picture and mask sheets, with its box size; it is the source
// rectangle for both transfers in assembleGroup.
QRect slotOf(const Piece &piece)
{
    return QRect(piece.sheetX, piece.sheetY, piece.w, piece.h);
}

} // namespace

// When the backing cannot be made, an alert is shown, isValid() stays false and every method that
// draws on the backing returns at once.
Table::Table(Puzzle &puzzle)
    : m_puzzle(puzzle)
{
    m_backing = makeBitmap(nullptr, QSize(TableWidth, TableHeight), false, "bmBacking", "WM_CREATE");
    if (m_backing)
        fill(m_backing.get(), QRect(0, 0, TableWidth, TableHeight), BackgroundColour);
    else
        showAlert(AlertIcon::Stop, QStringLiteral("WM_CREATE"),
                  QStringLiteral("Unable to allocate screen backing bitmap!"));
}

Table::~Table() = default;

// The line length is stored even when `visible` is empty, and it is at least 1. An empty size
// keeps the old visible size and scroll position.
bool Table::setVisibleArea(QSize visible, int line)
{
    m_line = std::max(1, line);
    if (visible.isEmpty())
        return false;
    m_visible = visible;
    return scrollTo(scroll());
}

// Each axis is clamped to [0, scrollMaximum]: with 1000 pixels visible across the 2048-wide table
// the largest X is 2048 - 1 - 1000 = 1047, so 1200 becomes 1047.
bool Table::scrollTo(QPoint position)
{
    const QPoint before = scroll();
    m_scrollX = std::clamp(position.x(), 0, scrollMaximumX());
    m_scrollY = std::clamp(position.y(), 0, scrollMaximumY());
    return scroll() != before;
}

// Picks the position, visible length and table length of the one bar, lets scrollTarget work out
// the new position and writes it straight into m_scrollX or m_scrollY.
bool Table::applyScroll(Qt::Orientation bar, ScrollRequest request, int thumb)
{
    int &position = bar == Qt::Horizontal ? m_scrollX : m_scrollY;
    const int visible = bar == Qt::Horizontal ? m_visible.width() : m_visible.height();
    const int tableSize = bar == Qt::Horizontal ? TableWidth : TableHeight;
    const int target = scrollTarget(request, position, visible, tableSize, thumb, m_line);
    if (target == position)
        return false;
    position = target;
    return true;
}

// Pieces are drawn from the back piece along the `prev` links, so each one covers those drawn
// before it. Drawing stops just before `stop`, and a null `stop` draws every piece. The change
// handler then hears of all of `rect`, even when no piece lies there.
void Table::RedrawTable(const QRect &rect, const Piece *stop)
{
    if (!m_backing)
        return;
    fill(m_backing.get(), rect, BackgroundColour);
    if (m_puzzle.hasSheets()) {
        for (const Piece *piece = m_puzzle.pieceBack(); piece && piece != stop; piece = piece->prev)
            DrawPiece(piece, rect, m_puzzle.picSheet(), m_puzzle.maskSheet(), m_backing.get());
    }
    if (m_changed)
        m_changed(rect);
}

// The whole table is reported as changed, because the fill covers all of it whether or not a
// picture is given.
void Table::showPicture(const MemBitmap *picture)
{
    if (!m_backing)
        return;
    fill(m_backing.get(), QRect(0, 0, TableWidth, TableHeight), BackgroundColour);
    if (picture)
        transfer(m_backing.get(), QPoint(10, 10), picture, QRect(QPoint(0, 0), sizeOf(picture)), Rop::Copy);
    if (m_changed)
        m_changed(QRect(0, 0, TableWidth, TableHeight));
}

// With the mask gone, the next ensureComposite call builds both bitmaps again, sized for the group
// being pressed.
void Table::forgetDragComposite()
{
    m_scratchMask.reset();
    m_scratchPic.reset();
}

// m_wasComplete remembers whether the puzzle was already finished at the press, so that drop()
// reports `finished` only for the drop that completes it. assembleGroup reads the group from
// pieceFront(), so it relies on liftGroup having brought the pressed group to the front. The
// redraw then stops at the leader, which leaves the group out of the backing.
bool Table::press(QPoint at)
{
    if (!m_puzzle.hasSheets() || m_dragging)
        return false;
    const Piece *hit = m_puzzle.pieceAt(at);
    if (!hit)
        return false;
    m_last = at;
    m_dragging = true;
    m_wasComplete = m_puzzle.isFinished();

    const QRect box = m_puzzle.liftGroup(*hit);
    const Piece &leader = m_puzzle.piece(m_puzzle.pieceTable(hit->id).group);
    assembleGroup(box);
    RedrawTable(box, &leader);
    return true;
}

bool Table::ensureComposite(QSize size)
{
    // Made at the first press for the group pressed on, and larger for any larger group, so that no
    // group is ever cut off while it is dragged; a single piece needs little room.
    const QSize have = sizeOf(m_scratchPic.get());
    if (m_scratchMask && have.width() >= size.width() && have.height() >= size.height())
        return true;
    // expandedTo keeps the larger of each dimension: a 300x100 composite asked for 200x250 becomes
    // 300x250, so it never shrinks for a smaller group.
    const QSize want = have.expandedTo(size);
    MemBitmapPtr pic = makeBitmap(m_scratchPic.get(), want, false, "bmScratchPic", "WM_LBUTTONDOWN");
    MemBitmapPtr mask = pic ? makeBitmap(pic.get(), want, true, "bmScratchMask", "WM_LBUTTONDOWN") : nullptr;
    // The old bitmaps are replaced only when both new ones were made; otherwise they stay as they
    // were.
    if (!pic || !mask)
        return false;
    m_scratchPic = std::move(pic);
    m_scratchMask = std::move(mask);
    return true;
}

void Table::assembleGroup(const QRect &box)
{
    if (!ensureComposite(box.size()))
        return;
    // Only the box-sized corner is cleared. The mask starts as all ones and each piece's mask is
    // ANDed in, so a pixel ends up cleared wherever any piece of the group covers it. The picture
    // starts black, and each piece is painted over it at its offset from the box's top left
    // corner.
    fill(m_scratchMask.get(), QRect(QPoint(0, 0), box.size()), 0xFFFFFFFF);
    fill(m_scratchPic.get(), QRect(QPoint(0, 0), box.size()), 0xFF000000);
    m_puzzle.forEachInGroup(*m_puzzle.pieceFront(), [this, &box](const Piece &piece) {
        const QPoint at(piece.x - box.left(), piece.y - box.top());
        transfer(m_scratchMask.get(), at, m_puzzle.maskSheet(), slotOf(piece), Rop::And);
        transfer(m_scratchPic.get(), at, m_puzzle.picSheet(), slotOf(piece), Rop::Paint);
    });
}

// This is the group's box where it is now. It moves with each drag step, while the composite stays
// as it was assembled at the press.
QRect Table::dragBox() const
{
    const Piece *front = m_puzzle.pieceFront();
    return m_dragging && front ? m_puzzle.groupBox(*front) : QRect();
}

const Piece *Table::dragLeader() const
{
    const Piece *front = m_puzzle.pieceFront();
    return m_dragging && front ? &m_puzzle.piece(m_puzzle.pieceTable(front->id).group) : nullptr;
}

QRect Table::dragStep(QPoint at, bool *scrolled)
{
    if (!m_dragging)
        return {};
    // Past the visible part's edge the table scrolls a line, and the point is held at the edge of what
    // is then visible.
    const QPoint before = scroll();
    // Each axis scrolls at most one line per call, however far past the edge the pointer is. For
    // example, with m_scrollX 100 and 800 pixels visible, a pointer at x 950 scrolls right by one
    // line and is held at the new right edge.
    int x = at.x();
    int y = at.y();
    if (x < m_scrollX) {
        applyScroll(Qt::Horizontal, ScrollRequest::LineBack);
        x = m_scrollX;
    } else if (x > m_scrollX + m_visible.width()) {
        applyScroll(Qt::Horizontal, ScrollRequest::LineForward);
        x = m_scrollX + m_visible.width();
    }
    if (y < m_scrollY) {
        applyScroll(Qt::Vertical, ScrollRequest::LineBack);
        y = m_scrollY;
    } else if (y > m_scrollY + m_visible.height()) {
        applyScroll(Qt::Vertical, ScrollRequest::LineForward);
        y = m_scrollY + m_visible.height();
    }
    // The point of the group under the pointer stays on the table, so no group can be dropped where it
    // cannot be seen and picked up again (a window larger than the table would allow that).
    x = std::min(x, TableWidth - 1);
    y = std::min(y, TableHeight - 1);

    QRect area;
    // The group moves by the distance from the last point handled. m_last takes the clamped point,
    // so the next step is measured from where the group actually went.
    m_puzzle.moveGroup(*m_puzzle.pieceFront(), x - m_last.x(), y - m_last.y(), area);
    m_last = QPoint(x, y);
    if (scrolled)
        *scrolled = scroll() != before;
    return area;
}

DropOutcome Table::drop()
{
    DropOutcome outcome;
    if (!m_dragging)
        return outcome;
    // Dragging is cleared before the join, so the redraw of the joined area draws the group back
    // into the backing along with everything else. windowArea is left empty here.
    m_dragging = false;
    const JoinResult result = m_puzzle.joinDroppedGroup();
    RedrawTable(result.area);
    outcome.tableArea = result.area;
    outcome.joins = result.joins;
    outcome.finished = m_puzzle.isFinished() && !m_wasComplete;
    return outcome;
}

} // namespace tesselo
