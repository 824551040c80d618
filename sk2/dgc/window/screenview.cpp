// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/window/screenview.h"

#include "dgc/framefit.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>

namespace sk2::dgc {

namespace {

// Without a window manager the full-screen state is not honoured: the form covers the monitor by its
// own size too.
void CoverMonitor(QWidget *form)
{
    if (const QScreen *monitor = form->screen())
        form->setGeometry(monitor->geometry());
    form->setWindowState(form->windowState() | Qt::WindowFullScreen);
}

// A first window: the picture at its own size (smaller when the monitor is smaller), centred.
QRect FirstWindowGeometry(const QWidget *form, const QSize &picture)
{
    const QScreen *monitor = form->screen();
    if (!monitor)
        return QRect(QPoint(0, 0), picture);
    const QRect available = monitor->availableGeometry();
    const QSize size = picture.width() <= available.width() && picture.height() <= available.height()
                           ? picture
                           : FitFrame(picture, available.size()).size();
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(available.center());
    return placed;
}

} // namespace

DGCScreenView::DGCScreenView(QWidget *parent)
    : QWidget(parent)
{
    // The form takes the keys; the view only shows frames and hides the pointer over them.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void DGCScreenView::PrepareForm(QWidget *form)
{
    // An ordinary window, even full screen: a form that changed its window flags while shown would
    // be hidden, which ends a modal showing.
    form->setWindowFlags(Qt::Window);
    QPalette black = form->palette();
    black.setColor(QPalette::Window, Qt::black);
    form->setPalette(black);
    form->setAutoFillBackground(true);
    CoverMonitor(form);
}

void DGCScreenView::SetWindowed(bool windowed)
{
    QWidget *form = window();
    const bool fullScreen = form->windowState().testFlag(Qt::WindowFullScreen);
    m_windowed = windowed;
    if (windowed == !fullScreen)
        return;
    if (windowed) {
        form->setWindowState(form->windowState() & ~Qt::WindowFullScreen);
        if (!m_windowGeometry.isValid())
            m_windowGeometry = FirstWindowGeometry(form, m_pictureSize);
        form->setGeometry(m_windowGeometry);
    } else {
        if (form->isVisible())
            m_windowGeometry = form->geometry();
        CoverMonitor(form);
    }
}

void DGCScreenView::Open(int width, int height)
{
    m_frame = QImage(width, height, QImage::Format_RGB32);
    m_frame.fill(Qt::black);
    m_pictureSize = m_frame.size();
    m_open = true;
    UpdatePointer(mapFromGlobal(QCursor::pos()));
    const QScreen *monitor = screen();
    const double rate = monitor ? monitor->refreshRate() : 60.0;
    const double hertz = rate >= 20.0 && rate <= 500.0 ? rate : 60.0;
    // Whole milliseconds, rounded down: a refresh now and then shows no new pass rather than one
    // refresh in a while showing two.
    m_interval = std::max(1, int(1000.0 / hertz));
}

void DGCScreenView::Close()
{
    m_open = false;
    unsetCursor();
}

void DGCScreenView::Present(const TDGCSurface &frame, const std::array<QRgb, 256> &colours)
{
    m_converter.Convert(frame, colours, m_frame);
    update();
}

void DGCScreenView::SetOverlay(const PictureOverlay *overlay)
{
    m_overlay = overlay;
    update();
}

void DGCScreenView::Refreshed()
{
    if (m_overlay && m_overlay->Look() != m_overlayLook)
        update();
}

void DGCScreenView::Beep()
{
    QApplication::beep();
}

QRect DGCScreenView::FrameRect(const QSize &frame, const QSize &view)
{
    return FitFrame(frame, view);
}

QPoint DGCScreenView::DesktopToPicture(const QPoint &desktop) const
{
    return ViewToFrame(PictureRect(), m_pictureSize, mapFromGlobal(desktop));
}

QPoint DGCScreenView::PictureToDesktop(const QPoint &picture) const
{
    return mapToGlobal(FrameToView(PictureRect(), m_pictureSize, picture));
}

QSize DGCScreenView::sizeHint() const
{
    return m_pictureSize;
}

void DGCScreenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect picture = m_frame.isNull() ? QRect() : FrameRect(m_frame.size(), size());
    // Only the bars are filled: the picture covers the rest.
    const QRegion bars = QRegion(rect()).subtracted(picture);
    for (const QRect &bar : bars)
        painter.fillRect(bar, Qt::black);
    if (picture.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(picture, m_frame);
    if (m_overlay) {
        m_overlayLook = m_overlay->Look();
        painter.translate(picture.topLeft());
        painter.scale(double(picture.width()) / m_frame.width(), double(picture.height()) / m_frame.height());
        painter.setRenderHint(QPainter::Antialiasing);
        m_overlay->Paint(painter, m_frame.size());
    }
}

void DGCScreenView::mouseMoveEvent(QMouseEvent *event)
{
    UpdatePointer(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void DGCScreenView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UpdatePointer(mapFromGlobal(QCursor::pos()));
}

void DGCScreenView::UpdatePointer(const QPoint &viewPoint)
{
    if (m_open && PictureRect().contains(viewPoint))
        setCursor(Qt::BlankCursor);
    else
        unsetCursor();
}

} // namespace sk2::dgc
