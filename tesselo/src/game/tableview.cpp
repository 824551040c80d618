// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/tableview.h"

#include "core/alerts.h"
#include "core/puzzle.h"
#include "game/bitmaps.h"
#include "game/table.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tesselo {

namespace {

// The zoom steps in ascending order; nextZoomIn and nextZoomOut walk through them.
constexpr double ZoomLevels[] = {0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0, 3.0, 4.0};
// Zooms this close count as the same; it also absorbs what the divisions above round away.
constexpr double ZoomSlack = 1e-6;
// A dragged group larger than this in device pixels (a whole picture at four times on a scaled
// display) is not kept as an image but drawn piece by piece.
constexpr qint64 LargestGroupImage = qint64(4096) * 4096;

const QRect WholeTable(0, 0, TableWidth, TableHeight);

// Zooms and device pixel ratios are compared this way, so that 2.0 / 3 computed two different ways
// still counts as one level.
bool same(double a, double b)
{
    return std::abs(a - b) < ZoomSlack;
}

// A quotient meant to be whole, such as 600 / (1.0 / 3) for 1800, floors to 1800 even when the
// division lands just below it.
int floored(double value)
{
    return int(std::floor(value + ZoomSlack));
}

// The dragged group's pixels as an image that can go over anything: its picture inside its shape,
// nothing outside.
QImage groupAtItsPixels(const MemBitmap *picture, const MemBitmap *mask, QSize size)
{
    // A zero mask byte marks a pixel inside the group, as assembleGroup's AND leaves it. That
    // pixel is made fully opaque whatever alpha the picture stores; every other pixel becomes 0,
    // which is fully transparent in the premultiplied format.
    QImage group(size, QImage::Format_ARGB32_Premultiplied);
    if (group.isNull())
        return group;
    const QImage &pixels = pixelsOf(picture);
    const QImage &shape = mask->bitmap->image();
    for (int y = 0; y < size.height(); ++y) {
        auto *to = reinterpret_cast<QRgb *>(group.scanLine(y));
        const auto *from = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
        const uchar *inside = shape.constScanLine(y);
        for (int x = 0; x < size.width(); ++x)
            to[x] = inside[x] == 0 ? (from[x] | 0xFF000000) : 0;
    }
    return group;
}

// One pixel of the half-size table: the average of the four it stands for.
QRgb averageOf(QRgb a, QRgb b, QRgb c, QRgb d)
{
    // Adding 2 before dividing by 4 rounds to the nearest value: 1 + 2 + 2 + 2 = 7 gives (7 + 2) /
    // 4 = 2 rather than 1. The result is always opaque.
    const auto channel = [&](int shift) {
        return (((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF) + 2) / 4;
    };
    return 0xFF000000 | (channel(16) << 16) | (channel(8) << 8) | channel(0);
}

} // namespace

// Returns the first level above `zoom` by more than the slack: 1.0 gives 1.5, and 1.2, which is
// not a level, also gives 1.5. Past the last level it returns MaximumZoom.
double nextZoomIn(double zoom)
{
    for (double level : ZoomLevels) {
        if (level > zoom + ZoomSlack)
            return level;
    }
    return MaximumZoom;
}

// Walks the levels from the top down: 1.0 gives 2/3. Below the first level it returns MinimumZoom.
double nextZoomOut(double zoom)
{
    for (auto level = std::rbegin(ZoomLevels); level != std::rend(ZoomLevels); ++level) {
        if (*level < zoom - ZoomSlack)
            return *level;
    }
    return MinimumZoom;
}

// Every area the table redraws reaches tableChanged, which marks it stale in the half-size copy
// and in the draw image.
TableView::TableView(Table &table, const Puzzle &puzzle)
    : m_table(table)
    , m_puzzle(puzzle)
    , m_pieces(puzzle)
{
    m_table.setChangeHandler([this](const QRect &area) { tableChanged(area); });
}

TableView::~TableView()
{
    // The handler captures `this`, so it is removed before the view goes away and the table can no
    // longer call into it.
    m_table.setChangeHandler({});
}

// Returns whether the scroll position had to move, not whether the size changed.
bool TableView::resize(QSize client)
{
    if (client.isEmpty() || client == m_client)
        return false;
    m_client = client;
    const bool scrolled = applyVisibleArea();
    ensureImage();
    return scrolled;
}

void TableView::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || same(ratio, m_ratio))
        return;
    m_ratio = ratio;
    // The group image is sized in device pixels, so a new ratio makes it stale.
    m_groupStale = true;
    ensureImage();
}

QPointF TableView::centre() const
{
    return QPointF(m_client.width() / 2.0, m_client.height() / 2.0);
}

// For example, a 1000-pixel window at zoom 2 holds 500 table pixels and scrolls by lines of
// lround(10 / 2) = 5; at zoom 0.25 it holds 4000 pixels and a line is 40.
bool TableView::applyVisibleArea()
{
    // A line is ten of the window's pixels, whatever the zoom.
    return m_table.setVisibleArea(QSize(floored(m_client.width() / m_zoom), floored(m_client.height() / m_zoom)),
                           std::max(1, int(std::lround(ScrollLine / m_zoom))));
}

bool TableView::setZoom(double zoom, QPointF anchor)
{
    zoom = std::clamp(zoom, MinimumZoom, MaximumZoom);
    if (same(zoom, m_zoom))
        return false;
    // The table point under `anchor` stays under it. With scroll (100, 100), anchor (200, 200) and
    // zoom going from 1 to 2, the held point is 300, so the new corner is 300 - 100 = 200, before
    // scrollTo clamps it.
    const QPointF held = QPointF(m_table.scroll()) + anchor / m_zoom;
    m_zoom = zoom;
    if (!m_client.isEmpty())
        applyVisibleArea();
    const QPointF corner = held - anchor / m_zoom;
    m_table.scrollTo(QPoint(int(std::lround(corner.x())), int(std::lround(corner.y()))));
    m_groupStale = true;
    ensureImage();
    invalidateAll();
    return true;
}

bool TableView::zoomToWholeTable()
{
    if (m_client.isEmpty())
        return false;
    // The smaller of the two ratios fits both sides. setZoom clamps it to the zoom range, and
    // scrolling to (0, 0) then shows the table from its top left corner.
    const double fits = std::min(double(m_client.width()) / TableWidth, double(m_client.height()) / TableHeight);
    const bool zoomed = setZoom(fits, QPointF(0, 0));
    return m_table.scrollTo(QPoint(0, 0)) || zoomed;
}

// floor rather than truncation keeps points left of or above the window on the right table pixel:
// at zoom 4, window x 5 is table pixel 1 past the scroll, and x -1 is pixel -1.
QPoint TableView::toTable(QPointF window) const
{
    const QPoint scroll = m_table.scroll();
    return QPoint(scroll.x() + int(std::floor(window.x() / m_zoom)),
                  scroll.y() + int(std::floor(window.y() / m_zoom)));
}

// Gives window coordinates. At 1:1 the area is only moved; otherwise its scaled corners are
// rounded outwards and grown by a pixel on each side.
QRect TableView::toWindow(const QRect &tableArea) const
{
    if (tableArea.isEmpty())
        return {};
    const QRect moved = tableArea.translated(-m_table.scroll());
    if (same(m_zoom, 1.0))
        return moved;
    // Smoothed edges reach into the next pixel.
    return QRectF(moved.x() * m_zoom, moved.y() * m_zoom, moved.width() * m_zoom, moved.height() * m_zoom)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

QTransform TableView::tableToDevice() const
{
    const QPoint scroll = m_table.scroll();
    // Moves the scroll position to the origin first, then scales by scale(), which is the
    // transform every PiecePainter call here is given.
    return QTransform::fromTranslate(-scroll.x(), -scroll.y()) * QTransform::fromScale(scale(), scale());
}

QRect TableView::deviceArea(const QRect &tableArea) const
{
    const QRectF area = tableToDevice().mapRect(QRectF(tableArea));
    return same(scale(), 1.0) ? area.toRect() : area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TableView::setPicture(const MemBitmap *picture)
{
    m_pieces.setPicture(pixelsOf(picture));
}

void TableView::puzzleChanged()
{
    m_pieces.forgetOutlines();
}

void TableView::groupLifted()
{
    m_groupStale = true;
}

void TableView::tableChanged(const QRect &area)
{
    // The half-size copy only tracks changes once it exists; when updateHalf creates it, it marks
    // the whole table stale.
    if (!m_half.isNull())
        m_halfStale += area.intersected(WholeTable);
    // With no draw image the window is drawn from the backing itself, so there is nothing to mark.
    if (m_draw)
        m_stale += deviceArea(area).intersected(QRect(QPoint(0, 0), sizeOf(m_draw.get())));
}

void TableView::invalidateAll()
{
    m_stale = QRegion(QRect(QPoint(0, 0), sizeOf(m_draw.get())));
}

bool TableView::ensureImage()
{
    // At the table's own pixels the window is drawn from the backing as it is: no copy is kept.
    if (same(scale(), 1.0)) {
        m_draw.reset();
        return true;
    }
    if (m_client.isEmpty())
        return false;
    // The slack keeps a product that is meant to be whole, such as 1000 * 1.25, from rounding up a
    // pixel too far.
    const QSize size(int(std::ceil(m_client.width() * m_ratio - ZoomSlack)),
                     int(std::ceil(m_client.height() * m_ratio - ZoomSlack)));
    if (m_draw && sizeOf(m_draw.get()) == size)
        return true;
    m_draw.reset();
    m_draw = makeBitmap(nullptr, size, false, "bmDraw", "WM_SIZE");
    if (!m_draw) {
        showAlert(AlertIcon::Stop, QStringLiteral("WM_SIZE"), QStringLiteral("Unable to reallocate draw scratch bitmap!"));
        return false;
    }
    // A new image holds nothing yet, so all of it must be rendered before it is shown.
    invalidateAll();
    return true;
}

void TableView::render(const QRect &device)
{
    QImage &image = m_draw->bitmap->image();
    const QRect table = tableToDevice().mapRect(QRectF(WholeTable)).toAlignedRect();
    QPainter painter(&image);
    painter.setClipRect(device);
    // Device pixels beyond the table's edge get BeyondTableColour; the table itself is drawn over
    // its part of the area.
    if (!table.contains(device))
        painter.fillRect(device, QColor::fromRgb(BeyondTableColour));
    // Above 1:1, pieces are drawn as shapes through PiecePainter rather than blown up from the
    // backing. Drawing stops at the drag leader, so a dragged group is left out; when nothing is
    // dragged the leader is null and every piece is drawn.
    if (scale() > 1.0 && m_puzzle.hasSheets()) {
        m_pieces.setScale(scale());
        painter.fillRect(device.intersected(table), QColor::fromRgb(BackgroundColour));
        const QRect tableArea = tableToDevice().inverted().mapRect(QRectF(device)).toAlignedRect();
        m_pieces.paintTable(painter, tableToDevice(), tableArea, m_table.dragLeader());
        return;
    }
    renderScaled(painter);
}

void TableView::renderScaled(QPainter &painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scales from 0.5 upwards, including those above 1 when there are no sheets, use the backing
    // directly with smoothing.
    if (scale() < 0.5 - ZoomSlack) {
        // Smaller than half, the table is scaled down from its half-size copy, whose pixels each stand
        // for four: every table pixel counts, and thin outlines do not break up.
        updateHalf();
        // The factor of 2 first turns half-size pixels back into table pixels before tableToDevice
        // applies.
        painter.setTransform(QTransform::fromScale(2, 2) * tableToDevice());
        painter.drawImage(QPointF(0, 0), m_half);
        return;
    }
    painter.setTransform(tableToDevice());
    painter.drawImage(QPointF(0, 0), pixelsOf(m_table.backing()));
}

void TableView::updateHalf()
{
    if (m_half.isNull()) {
        m_half = QImage(TableWidth / 2, TableHeight / 2, QImage::Format_RGB32);
        m_halfStale = QRegion(WholeTable);
    }
    const QImage &table = pixelsOf(m_table.backing());
    // When the backing is not the full table size, nothing is averaged and the stale region is
    // kept for a later call.
    if (table.size() != QSize(TableWidth, TableHeight))
        return;
    // Rectangle edges here are inclusive. A stale area from x 5 to 8 gives half-size columns 2 to
    // (8 + 2) / 2 = 5, not included, which covers table pixels 4 to 9, so every touched pair is
    // averaged again.
    for (const QRect &area : m_halfStale) {
        const int left = area.left() / 2;
        const int top = area.top() / 2;
        const int right = std::min((area.right() + 2) / 2, m_half.width()); // just outside
        const int bottom = std::min((area.bottom() + 2) / 2, m_half.height());
        for (int y = top; y < bottom; ++y) {
            const auto *upper = reinterpret_cast<const QRgb *>(table.constScanLine(2 * y));
            const auto *lower = reinterpret_cast<const QRgb *>(table.constScanLine(2 * y + 1));
            auto *to = reinterpret_cast<QRgb *>(m_half.scanLine(y));
            for (int x = left; x < right; ++x)
                to[x] = averageOf(upper[2 * x], upper[2 * x + 1], lower[2 * x], lower[2 * x + 1]);
        }
    }
    m_halfStale = QRegion();
}

void TableView::makeGroupImage()
{
    m_groupStale = false;
    m_group = QImage();
    m_groupDirect = false;
    const QRect box = m_table.dragBox();
    const Piece *front = m_puzzle.pieceFront();
    if (box.isEmpty() || !front || !m_table.dragPicture() || !m_table.dragMask())
        return;
    const double s = scale();
    // At or below 1:1 the group comes from the composite assembled at the press, scaled down
    // smoothly when smaller, and is at least one pixel on each side.
    if (s <= 1.0 + ZoomSlack) {
        const QImage group = groupAtItsPixels(m_table.dragPicture(), m_table.dragMask(), box.size());
        m_group = same(s, 1.0) ? group
                               : group.scaled(QSize(std::max(1, int(std::lround(box.width() * s))),
                                                    std::max(1, int(std::lround(box.height() * s)))),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return;
    }
    // Drawn from the pieces' sprites, each where the table shows it, one device pixel of room around.
    const QPoint origin = groupOrigin(box);
    const QSize size(int(std::ceil(box.width() * s)) + 3, int(std::ceil(box.height() * s)) + 3);
    // When the image would be too large, or cannot be allocated, m_groupDirect makes paintGroup
    // draw the pieces' sprites on every paint instead.
    if (qint64(size.width()) * size.height() > LargestGroupImage) {
        m_groupDirect = true;
        return;
    }
    m_group = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (m_group.isNull()) {
        m_groupDirect = true;
        return;
    }
    m_group.fill(Qt::transparent);
    m_pieces.setScale(s);
    QPainter painter(&m_group);
    // Each piece is drawn where the screen shows it, less `origin`, so drawing the image back at
    // groupOrigin puts the group in its place on screen.
    m_pieces.paintGroup(painter, tableToDevice() * QTransform::fromTranslate(-origin.x(), -origin.y()), *front);
}

QPoint TableView::groupOrigin(const QRect &box) const
{
    const QPointF at = tableToDevice().map(QPointF(box.topLeft()));
    return QPoint(int(std::lround(at.x())) - 1, int(std::lround(at.y())) - 1);
}

void TableView::paintGroup(QPainter &painter, const QRect &device)
{
    // The image is rebuilt lazily on the first paint after a lift, zoom or ratio change. A move
    // needs no rebuild, since the image is placed at the current dragBox each time.
    if (m_groupStale)
        makeGroupImage();
    const Piece *front = m_puzzle.pieceFront();
    if (!front)
        return;
    painter.setClipRect(device);
    if (m_groupDirect) {
        m_pieces.setScale(scale());
        m_pieces.paintGroup(painter, tableToDevice(), *front);
        return;
    }
    if (m_group.isNull())
        return;
    // Above 1:1 the image has a one-pixel margin, so it is placed at groupOrigin, a pixel up and
    // to the left; otherwise it is placed at the box's rounded corner.
    if (scale() > 1.0 + ZoomSlack) {
        painter.drawImage(groupOrigin(m_table.dragBox()), m_group);
        return;
    }
    const QPointF at = tableToDevice().map(QPointF(m_table.dragBox().topLeft()));
    painter.drawImage(QPoint(int(std::lround(at.x())), int(std::lround(at.y()))), m_group);
}

void TableView::paint(QPainter &painter, const QRect &update)
{
    if (update.isEmpty() || m_client.isEmpty())
        return;
    const bool ownPixels = same(scale(), 1.0);
    if (!ownPixels && !m_draw)
        return;
    // A scroll shifts every device pixel of the draw image, so all of it is rendered again.
    if (m_table.scroll() != m_drawnScroll) {
        m_drawnScroll = m_table.scroll();
        invalidateAll();
    }
    // Stale areas are rendered into the draw image before it is copied to the window. At 1:1 the
    // region stays empty, because tableChanged and invalidateAll mark nothing without a draw
    // image.
    for (const QRect &stale : std::as_const(m_stale))
        render(stale);
    m_stale = QRegion();

    const QRect window(QPoint(0, 0), QSize(int(std::ceil(m_client.width() * m_ratio - ZoomSlack)),
                                           int(std::ceil(m_client.height() * m_ratio - ZoomSlack))));
    // `update` is in window coordinates; multiplied by the ratio and rounded outwards, it becomes
    // the device pixels to copy.
    const QRect device =
        QRectF(update.x() * m_ratio, update.y() * m_ratio, update.width() * m_ratio, update.height() * m_ratio)
            .toAlignedRect()
            .intersected(window);
    painter.save();
    // Drawn in device pixels, one to one.
    painter.setWorldTransform(QTransform::fromScale(1 / m_ratio, 1 / m_ratio));
    if (ownPixels) {
        const QRect onTable = device.intersected(QRect(-m_table.scroll(), QSize(TableWidth, TableHeight)));
        if (onTable != device)
            painter.fillRect(device, QColor::fromRgb(BeyondTableColour));
        // At 1:1 the window's part of the backing is copied as it is, shifted by the scroll.
        painter.drawImage(onTable.topLeft(), pixelsOf(m_table.backing()), onTable.translated(m_table.scroll()));
    } else {
        painter.drawImage(device.topLeft(), pixelsOf(m_draw.get()), device);
    }
    // The group goes over the table, which was drawn without it.
    if (m_table.isDragging())
        paintGroup(painter, device);
    painter.restore();
}

} // namespace tesselo
