// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/membitmap.h"
#include "game/piecepainter.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QSize>

class QPainter;

namespace tesselo {

class Puzzle;
class Table;

constexpr double MinimumZoom = 0.25;
constexpr double MaximumZoom = 4.0;
// What lies beyond the table's edge, in a window larger than the table at its zoom.
constexpr QRgb BeyondTableColour = 0xFFD8D8D8;

// The zoom levels that zooming in and out steps through.
double nextZoomIn(double zoom);
double nextZoomOut(double zoom);

// The main window's view of the table: how large the table is shown (the zoom) on a display of some
// device pixel ratio, and the mapping between window and table coordinates. The table keeps table
// coordinates; only the view knows about the window's pixels.
//
// What the window shows is kept in a bitmap of the window's size in device pixels, drawn from the table
// as it changes and then copied to the screen, with the dragged group over it. Shown at its own pixels
// or smaller, the table is scaled down smoothly from its backing; shown larger, the pieces are drawn
// as shapes (PiecePainter), so that nothing is ever pixel-doubled.
class TableView
{
public:
    TableView(Table &table, const Puzzle &puzzle);
    ~TableView();
    TableView(const TableView &) = delete;
    TableView &operator=(const TableView &) = delete;

    // The window's client area changed size (in the window's own pixels). True when the scroll
    // position had to move.
    bool resize(QSize client);
    QSize client() const { return m_client; }
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return m_ratio; }

    double zoom() const { return m_zoom; }
    // Shows the table at `zoom` (kept within a quarter and four times), the table point under `anchor`
    // (window coordinates) staying where it is. True when anything changed.
    bool setZoom(double zoom, QPointF anchor);
    bool setZoom(double zoom) { return setZoom(zoom, centre()); }
    // The whole table in the window, from its top left corner.
    bool zoomToWholeTable();

    // Window and table coordinates.
    QPoint toTable(QPointF window) const;
    QRect toWindow(const QRect &tableArea) const;

    void setPicture(const MemBitmap *picture);
    // The pieces were cut or loaded afresh.
    void puzzleChanged();
    // A drag began: the dragged group's image is made afresh.
    void groupLifted();

    // Everything is drawn afresh at the next paint.
    void invalidate() { invalidateAll(); }

    // Paints the `update` area of the window (window coordinates) on `painter`, whose device has the
    // view's device pixel ratio.
    void paint(QPainter &painter, const QRect &update);

private:
    QPointF centre() const;
    double scale() const { return m_zoom * m_ratio; } // device pixels per table pixel
    QTransform tableToDevice() const;
    QRect deviceArea(const QRect &tableArea) const;
    bool applyVisibleArea();
    void tableChanged(const QRect &area);
    void invalidateAll();
    bool ensureImage();
    void render(const QRect &device);
    void renderScaled(QPainter &painter);
    void updateHalf();
    void makeGroupImage();
    QPoint groupOrigin(const QRect &box) const;
    void paintGroup(QPainter &painter, const QRect &device);

    Table &m_table;
    const Puzzle &m_puzzle;
    PiecePainter m_pieces;
    QSize m_client;
    qreal m_ratio = 1.0;
    double m_zoom = 1.0;

    MemBitmapPtr m_draw;       // bmDraw: the window's picture of the table, in device pixels
    QPoint m_drawnScroll;      // the scroll position it was drawn for
    QRegion m_stale;           // what of it must be drawn again, in device pixels
    QImage m_half;             // the backing at half its size, for zooms below a half
    QRegion m_halfStale;       // what of that must be made again, in table pixels

    QImage m_group;            // the dragged group, ready to go over the table, in device pixels
    bool m_groupDirect = false; // too large to keep: the group is drawn piece by piece each time
    bool m_groupStale = true;
};

} // namespace tesselo
