// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trackpreview.h"

#include <QPainter>

namespace sk2 {

namespace {
constexpr int Columns = 5;
constexpr int ColumnX[Columns] = {1, 22, 43, 64, 86};
constexpr int RowY[4] = {0, 20, 40, 60};
constexpr int CellWidth = 22;
constexpr int CellHeight = 20;
} // namespace

TrackPreview::TrackPreview(QWidget *parent)
    : QWidget(parent)
{}

QRect TrackPreview::cellRect(int index)
{
    // No bounds check: index must be 0..19. Cell 7 is column 2, row 1, giving QRect(43, 20, 22,
    // 20).
    return QRect(ColumnX[index % Columns], RowY[index / Columns], CellWidth, CellHeight);
}

void TrackPreview::setCell(int index, const QPixmap &picture, int tag)
{
    m_pictures[index] = picture;
    m_tags[index] = tag;
    // Only the changed cell is scheduled for repainting.
    update(cellRect(index));
}

void TrackPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int i = 0; i < Cells; ++i) {
        // A cell with a null pixmap is left unpainted.
        if (!m_pictures[i].isNull())
            painter.drawPixmap(cellRect(i), m_pictures[i]);
    }
}

} // namespace sk2
