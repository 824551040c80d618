#include "screenview.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace sk2::dgc {

DGCScreenView::DGCScreenView(QWidget *parent)
    : QWidget(parent)
{
    // The form takes the keys; the view only shows frames.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void DGCScreenView::PrepareForm(QWidget *form)
{
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette black = form->palette();
    black.setColor(QPalette::Window, Qt::black);
    form->setPalette(black);
    form->setAutoFillBackground(true);
    // Without a window manager the full-screen state is not honoured: the form covers the monitor
    // by its own size too.
    if (const QScreen *monitor = form->screen())
        form->setGeometry(monitor->geometry());
    form->setWindowState(form->windowState() | Qt::WindowFullScreen);
}

void DGCScreenView::Open(int width, int height)
{
    m_frame = QImage(width, height, QImage::Format_RGB32);
    m_frame.fill(Qt::black);
    window()->setCursor(Qt::BlankCursor);
    const QScreen *monitor = screen();
    const double rate = monitor ? monitor->refreshRate() : 60.0;
    const double hertz = rate >= 20.0 && rate <= 500.0 ? rate : 60.0;
    // Whole milliseconds, rounded down: a refresh now and then shows no new pass rather than one
    // refresh in a while showing two.
    m_interval = std::max(1, int(1000.0 / hertz));
}

void DGCScreenView::Close()
{
    window()->unsetCursor();
}

void DGCScreenView::Present(const TDGCSurface &frame, const std::array<QRgb, 256> &colours)
{
    m_converter.Convert(frame, colours, m_frame);
    update();
}

void DGCScreenView::Beep()
{
    QApplication::beep();
}

QRect DGCScreenView::FrameRect(const QSize &frame, const QSize &view)
{
    if (frame.isEmpty() || view.isEmpty())
        return {};
    const QSize fitted = frame.scaled(view, Qt::KeepAspectRatio);
    return QRect(QPoint((view.width() - fitted.width()) / 2, (view.height() - fitted.height()) / 2), fitted);
}

void DGCScreenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_frame.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(FrameRect(m_frame.size(), size()), m_frame);
}

} // namespace sk2::dgc
