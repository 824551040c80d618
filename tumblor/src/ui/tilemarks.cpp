// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tilemarks.h"

#include <QPainter>

#include <algorithm>

namespace tumblor {

namespace {

// Device-independent size of one tile pixel in a cell.
qreal tilePixel(const QRectF &cell)
{
    // The cell is 32 tile pixels wide, so a 64-pixel cell gives a unit of 2.
    return cell.width() / 32.0;
}

} // namespace

void drawColourBadge(QPainter &painter, const QRectF &cell, int colour)
{
    const qreal unit = tilePixel(cell);
    // The badge is 13 by 10 units, inset 1.5 units from the top-left corner; in a 64-pixel cell
    // that is 26 by 20 pixels at 3 pixels in.
    const QRectF badge(cell.left() + 1.5 * unit, cell.top() + 1.5 * unit, 13 * unit, 10 * unit);
    // save and restore give the caller back its pen, brush, font and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(250, 250, 250), unit));
    painter.setBrush(QColor(20, 20, 24));
    painter.drawRoundedRect(badge, 2.5 * unit, 2.5 * unit);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    // The font size is at least one pixel, so very small cells never get a pixel size of 0.
    font.setPixelSize(std::max(1, qRound(9 * unit)));
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255));
    painter.drawText(badge, Qt::AlignCenter, QString::number(colour));
    painter.restore();
}

void drawHintFrame(QPainter &painter, const QRectF &cell)
{
    const qreal unit = tilePixel(cell);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 3 * unit));
    // The 3-unit black pen is centred 1.5 units in, so it covers the outer 3 units of the cell.
    painter.drawRect(cell.adjusted(1.5 * unit, 1.5 * unit, -1.5 * unit, -1.5 * unit));
    painter.setPen(QPen(QColor(255, 255, 255), unit));
    // The 1-unit white line, centred 3.5 units in, lies from 3 to 4 units in, just inside the
    // black frame.
    painter.drawRect(cell.adjusted(3.5 * unit, 3.5 * unit, -3.5 * unit, -3.5 * unit));
    painter.restore();
}

} // namespace tumblor
