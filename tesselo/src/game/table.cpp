#include "table.h"

#include "alerts.h"
#include "bitmaps.h"
#include "puzzle.h"

#include <QPainter>

#include <algorithm>

namespace tesselo {

namespace {

QRect slotOf(const Piece &piece)
{
    return QRect(piece.sheetX, piece.sheetY, piece.w, piece.h);
}

QSize scaledBy(QSize size, double factor)
{
    return QSize(int(size.width() * factor), int(size.height() * factor));
}

} // namespace

Table::Table(Puzzle &puzzle)
    : m_puzzle(puzzle)
{
    m_backing = makeBitmap(nullptr, QSize(TableWidth, TableHeight), false, "bmBacking", "WM_CREATE");
    if (m_backing)
        fill(m_backing.get(), QRect(0, 0, TableWidth, TableHeight), BackgroundColour);
    else
        showAlert(AlertIcon::Stop, QStringLiteral("WM_CREATE"),
                  QStringLiteral("Unable to allocate screen backing bitmap!"));
    m_draw = makeBitmap(nullptr, QSize(1, 1), false, "bmDraw", "WM_CREATE");
    if (!m_draw)
        showAlert(AlertIcon::Stop, QStringLiteral("WM_CREATE"),
                  QStringLiteral("Unable to allocate draw scratch bitmap!"));
}

Table::~Table() = default;

bool Table::resize(QSize client)
{
    if (client == m_client || client.isEmpty())
        return false;
    m_client = client;
    const QPoint before = scroll();
    m_scrollX = std::min(m_scrollX, scrollMaximumX());
    m_scrollY = std::min(m_scrollY, scrollMaximumY());
    m_draw.reset();
    m_draw = makeBitmap(nullptr, client, false, "bmDraw", "WM_SIZE");
    if (!m_draw)
        showAlert(AlertIcon::Stop, QStringLiteral("WM_SIZE"),
                  QStringLiteral("Unable to reallocate draw scratch bitmap!"));
    m_drawValid = QRect();
    return scroll() != before;
}

bool Table::applyScroll(Qt::Orientation bar, ScrollRequest request, int thumb)
{
    int &position = bar == Qt::Horizontal ? m_scrollX : m_scrollY;
    const int clientSize = bar == Qt::Horizontal ? m_client.width() : m_client.height();
    const int tableSize = bar == Qt::Horizontal ? TableWidth : TableHeight;
    const int target = scrollTarget(request, position, clientSize, tableSize, thumb);
    if (target == position)
        return false;
    position = target;
    m_drawValid = QRect();
    return true;
}

void Table::RedrawTable(const QRect &rect, const Piece *stop)
{
    if (!m_backing)
        return;
    fill(m_backing.get(), rect, BackgroundColour);
    if (!m_puzzle.hasSheets())
        return;
    for (const Piece *piece = m_puzzle.pieceBack(); piece && piece != stop; piece = piece->prev)
        DrawPiece(piece, rect, m_puzzle.picSheet(), m_puzzle.maskSheet(), m_backing.get());
}

void Table::showPicture(const MemBitmap *picture)
{
    if (!m_backing)
        return;
    fill(m_backing.get(), QRect(0, 0, TableWidth, TableHeight), BackgroundColour);
    if (picture)
        transfer(m_backing.get(), QPoint(10, 10), picture, QRect(QPoint(0, 0), sizeOf(picture)), Rop::Copy);
}

void Table::makeDragComposite(const MemBitmap *picture)
{
    m_scratchMask.reset();
    m_scratchPic.reset();
    const QSize size = scaledBy(sizeOf(picture), 1.2);
    m_scratchPic = makeBitmap(picture, size, false, "bmScratchPic", "IDM_F_NEWPICTURE");
    if (m_scratchPic)
        m_scratchMask = makeBitmap(m_scratchPic.get(), size, true, "bmScratchMask", "IDM_F_NEWPICTURE");
}

void Table::paint(QPainter &painter, const QRect &update)
{
    if (update.isEmpty() || !m_backing)
        return;
    if (m_dragging && m_drawValid.contains(update)) {
        painter.drawImage(update.topLeft(), pixelsOf(m_draw.get()), update);
        return;
    }
    // Beyond the table's edge, in a window larger than the table, lies plain background.
    const QRect onTable = update.intersected(QRect(-m_scrollX, -m_scrollY, TableWidth, TableHeight));
    if (onTable != update)
        painter.fillRect(update, QColor::fromRgb(BackgroundColour));
    painter.drawImage(onTable.topLeft(), pixelsOf(m_backing.get()), onTable.translated(m_scrollX, m_scrollY));
    if (!m_dragging)
        return;
    const QRect group = groupBoxInWindow().intersected(QRect(QPoint(0, 0), m_client));
    if (!m_drawValid.contains(group))
        composeDrag(group);
    const QRect shown = group.intersected(update);
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), pixelsOf(m_draw.get()), shown);
}

bool Table::press(QPoint mouse)
{
    if (!m_puzzle.hasSheets() || m_dragging)
        return false;
    const Piece *hit = m_puzzle.pieceAt(mouse + scroll());
    if (!hit)
        return false;
    m_lastX = mouse.x();
    m_lastY = mouse.y();
    m_dragging = true;
    m_wasComplete = m_puzzle.isFinished();

    const QRect box = m_puzzle.liftGroup(*hit);
    const Piece &leader = m_puzzle.piece(m_puzzle.pieceTable(hit->id).group);
    RedrawTable(box, &leader);
    assembleGroup(box);
    // Show the group lifted at once, where it was.
    m_drawValid = QRect();
    return true;
}

bool Table::ensureComposite(QSize size)
{
    // Made for the picture at 1.2 times its size; a group spreading wider (a puzzle of few columns or
    // rows) gets larger ones, so that it is never cut off while it is dragged.
    const QSize have = sizeOf(m_scratchPic.get());
    if (m_scratchMask && have.width() >= size.width() && have.height() >= size.height())
        return true;
    const QSize want = have.expandedTo(size);
    MemBitmapPtr pic = makeBitmap(m_scratchPic.get(), want, false, "bmScratchPic", "WM_LBUTTONDOWN");
    MemBitmapPtr mask = pic ? makeBitmap(pic.get(), want, true, "bmScratchMask", "WM_LBUTTONDOWN") : nullptr;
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
    fill(m_scratchMask.get(), QRect(QPoint(0, 0), box.size()), 0xFFFFFFFF);
    fill(m_scratchPic.get(), QRect(QPoint(0, 0), box.size()), 0xFF000000);
    m_puzzle.forEachInGroup(*m_puzzle.pieceFront(), [this, &box](const Piece &piece) {
        const QPoint at(piece.x - box.left(), piece.y - box.top());
        transfer(m_scratchMask.get(), at, m_puzzle.maskSheet(), slotOf(piece), Rop::And);
        transfer(m_scratchPic.get(), at, m_puzzle.picSheet(), slotOf(piece), Rop::Paint);
    });
}

QRect Table::groupBoxInWindow() const
{
    const Piece *front = m_puzzle.pieceFront();
    return front ? m_puzzle.groupBox(*front).translated(-m_scrollX, -m_scrollY) : QRect();
}

void Table::composeDrag(const QRect &windowArea)
{
    if (!m_draw || !m_backing || windowArea.isEmpty())
        return;
    transfer(m_draw.get(), windowArea.topLeft(), m_backing.get(), windowArea.translated(m_scrollX, m_scrollY),
             Rop::Copy);
    const QRect group = groupBoxInWindow();
    const QRect scratch(QPoint(0, 0), group.size());
    transfer(m_draw.get(), group.topLeft(), m_scratchMask.get(), scratch, Rop::And);
    transfer(m_draw.get(), group.topLeft(), m_scratchPic.get(), scratch, Rop::Paint);
    m_drawValid = windowArea.intersected(QRect(QPoint(0, 0), m_client));
}

QRect Table::dragStep(QPoint mouse, bool *scrolled)
{
    if (!m_dragging)
        return {};
    int mx = mouse.x();
    int my = mouse.y();
    const QPoint before = scroll();
    if (mx < 0) {
        mx = 0;
        applyScroll(Qt::Horizontal, ScrollRequest::LineBack);
    } else if (mx > m_client.width()) {
        mx = m_client.width();
        applyScroll(Qt::Horizontal, ScrollRequest::LineForward);
    }
    if (my < 0) {
        my = 0;
        applyScroll(Qt::Vertical, ScrollRequest::LineBack);
    } else if (my > m_client.height()) {
        my = m_client.height();
        applyScroll(Qt::Vertical, ScrollRequest::LineForward);
    }
    // The point of the group under the pointer stays on the table, so no group can be dropped where it
    // cannot be seen and picked up again (a window larger than the table would allow that).
    mx = std::min(mx, TableWidth - 1 - m_scrollX);
    my = std::min(my, TableHeight - 1 - m_scrollY);
    m_lastX += before.x() - m_scrollX;
    m_lastY += before.y() - m_scrollY;
    const int dx = mx - m_lastX;
    const int dy = my - m_lastY;

    QRect area;
    m_puzzle.moveGroup(*m_puzzle.pieceFront(), dx, dy, area);
    const QRect windowArea = area.translated(-m_scrollX, -m_scrollY);
    composeDrag(windowArea.intersected(QRect(QPoint(0, 0), m_client)));
    m_lastX = mx;
    m_lastY = my;
    if (scrolled)
        *scrolled = scroll() != before;
    return windowArea;
}

DropOutcome Table::drop()
{
    DropOutcome outcome;
    if (!m_dragging)
        return outcome;
    m_dragging = false;
    m_drawValid = QRect();
    const JoinResult result = m_puzzle.joinDroppedGroup();
    RedrawTable(result.area);
    outcome.windowArea = result.area.translated(-m_scrollX, -m_scrollY);
    outcome.joins = result.joins;
    outcome.finished = m_puzzle.isFinished() && !m_wasComplete;
    return outcome;
}

} // namespace tesselo
