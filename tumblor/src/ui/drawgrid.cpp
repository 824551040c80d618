// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/drawgrid.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
const QColor CellColour(255, 255, 255);
const QColor LineColour(150, 150, 150);
} // namespace

namespace tumblor {

DrawGrid::DrawGrid(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent covers every pixel it is asked for with the canvas, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resetCanvas();
}

void DrawGrid::setColCount(int count)
{
    // Each setter lays the canvas down afresh, which wipes the pictures on it and emits
    // canvasReset so that they are drawn again.
    m_colCount = count;
    resetCanvas();
}

void DrawGrid::setRowCount(int count)
{
    m_rowCount = count;
    resetCanvas();
}

void DrawGrid::setDefaultColWidth(int width)
{
    m_colWidth = width;
    resetCanvas();
}

void DrawGrid::setDefaultRowHeight(int height)
{
    m_rowHeight = height;
    resetCanvas();
}

void DrawGrid::setGridLineWidth(int width)
{
    m_lineWidth = width;
    resetCanvas();
}

void DrawGrid::setZoom(int zoom)
{
    // Zooms below 1 are taken as 1.
    m_zoom = std::max(1, zoom);
    resetCanvas();
}

QSize DrawGrid::unzoomedSize() const
{
    // Each cell counts with the line after it: 5 columns of 64 plus 1 give 325 pixels across, and
    // 5 rows of 24 plus 1 give 125 down.
    return {m_colCount * (m_colWidth + m_lineWidth), m_rowCount * (m_rowHeight + m_lineWidth)};
}

QRect DrawGrid::cellRect(int col, int row) const
{
    // Column 2 at zoom 2 starts at 2 * 65 * 2 = 260 and is 128 wide.
    return QRect(col * (m_colWidth + m_lineWidth) * m_zoom, row * (m_rowHeight + m_lineWidth) * m_zoom,
                 m_colWidth * m_zoom, m_rowHeight * m_zoom);
}

void DrawGrid::resetCanvas()
{
    const qreal ratio = devicePixelRatioF();
    // Kept at least 1 x 1 so that the image is never null, even before the widget has a size.
    const QSize logical = size().expandedTo(QSize(1, 1));
    // Sized in device pixels: 325 x 125 at a ratio of 1.5 gives 488 x 188, as toSize() rounds.
    m_canvas = QImage((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    m_canvas.setDevicePixelRatio(ratio);
    m_canvas.fill(CellColour);
    QPainter painter(&m_canvas);
    const int line = m_lineWidth * m_zoom;
    for (int col = 0; col < m_colCount; ++col) {
        // Draws a vertical line right after each column, reaching down past the line under the
        // last row.
        const QRect cell = cellRect(col, 0);
        painter.fillRect(cell.right() + 1, 0, line, cellRect(0, m_rowCount - 1).bottom() + 1 + line, LineColour);
    }
    for (int row = 0; row < m_rowCount; ++row) {
        const QRect cell = cellRect(0, row);
        // Draws a horizontal line under each row, reaching across past the line after the last
        // column.
        painter.fillRect(0, cell.bottom() + 1, cellRect(m_colCount - 1, 0).right() + 1 + line, line, LineColour);
    }
    painter.end();
    update();
    emit canvasReset();
}

void DrawGrid::paintEvent(QPaintEvent *event)
{
    // Moved to a screen of another pixel density: the canvas no longer matches the device pixels.
    if (!qFuzzyCompare(m_canvas.devicePixelRatio(), devicePixelRatioF()))
        resetCanvas();
    QPainter painter(this);
    const QRectF area = event->rect();
    const qreal ratio = m_canvas.devicePixelRatio();
    // Draws only the exposed area. The source is scaled by the ratio because the canvas holds
    // device pixels while event->rect() is in logical ones.
    painter.drawImage(area, m_canvas, QRectF(area.topLeft() * ratio, area.size() * ratio));
}

QPoint DrawGrid::unzoomed(QPointF position) const
{
    // floor() and not truncation, so a position just left of or above the widget maps to -1 rather
    // than 0. At zoom 2, x 131 becomes 65.
    return {static_cast<int>(std::floor(position.x() / m_zoom)), static_cast<int>(std::floor(position.y() / m_zoom))};
}

void DrawGrid::resizeEvent(QResizeEvent *event)
{
    // The canvas follows the widget's new size, so it is laid down again after the base class has
    // done its part.
    QWidget::resizeEvent(event);
    resetCanvas();
}

void DrawGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = unzoomed(event->position());
    emit mouseDown(event->button(), at.x(), at.y());
}

void DrawGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = unzoomed(event->position());
    emit mouseUp(event->button(), at.x(), at.y());
}

} // namespace tumblor
