// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/statuslayout.h"

#include <QFontMetrics>

namespace tesselo {

namespace {

// The advance, not the ink: the trailing spaces of "000000 " and "Score: " are part of the width.
int textWidth(const QFontMetrics &metrics, const char *text)
{
    return metrics.horizontalAdvance(QString::fromLatin1(text));
}

// A rectangle given by its left, top, right and bottom edges, the right and bottom ones outside it.
QRect span(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}

} // namespace

QRect StatusLayout::piecesText() const
{
    return span(10, 4, 500, m.lineH + 4);
}

StatusMeasures StatusMeasures::measure(const QFontMetrics &metrics)
{
    StatusMeasures m;
    m.lineH = metrics.height() + 8;
    m.wDigits = textWidth(metrics, "000000 ");
    m.wScore = textWidth(metrics, "Score: ");
    m.wTime = textWidth(metrics, "Time: ");
    m.wPieces = textWidth(metrics, "Pieces Placed: ");
    m.wCount = textWidth(metrics, "0000/0000");
    return m;
}

QRect StatusLayout::scoreValueArea(int clientWidth) const
{
    const int left = clientWidth - 2 * m.wDigits - 30 - m.wTime;
    return span(left, 4, left + m.wDigits, m.lineH + 4);
}

QRect StatusLayout::piecesValueArea() const
{
    return span(m.wPieces + 10, 4, m.wPieces + m.wCount + 10, m.lineH + 4);
}

QRect StatusLayout::timeValueArea(int clientWidth) const
{
    return span(clientWidth - m.wDigits - 10, 4, clientWidth, m.lineH + 4);
}

} // namespace tesselo
