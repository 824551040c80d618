// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/previewwindow.h"

#include <QCloseEvent>
#include <QPainter>

#include <cmath>

namespace tesselo {

namespace {

// Around the picture, where the window's shape differs from the picture's.
constexpr QRgb Surround = 0xFF404040;
// The window first shows the picture within this size.
constexpr QSize FirstSize(360, 270);

} // namespace

QRect fittedArea(QSize picture, const QRect &area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}

PreviewWindow::PreviewWindow(QWidget *frame)
    : QWidget(frame, Qt::Tool)
{
    setObjectName(QStringLiteral("Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(64, 48);
    resize(FirstSize);
}

void PreviewWindow::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_shown = QImage();
    update();
}

void PreviewWindow::fitWithin(QSize room)
{
    const QSize size = fittedArea(m_picture.size(), QRect(QPoint(0, 0), room)).size();
    if (!size.isEmpty())
        resize(size.expandedTo(minimumSize()));
}

void PreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(Surround));
    const QRect area = fittedArea(m_picture.size(), rect());
    if (area.isEmpty())
        return;
    // Scaled once for each size the window takes, at the display's own pixels, smoothly: every pixel of
    // the picture counts, however small it is shown.
    const qreal ratio = devicePixelRatioF();
    const QSize device(int(std::lround(area.width() * ratio)), int(std::lround(area.height() * ratio)));
    if (m_shown.size() != device) {
        m_shown = m_picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_shown.setDevicePixelRatio(ratio);
    }
    painter.drawImage(area.topLeft(), m_shown);
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    emit closed();
}

} // namespace tesselo
