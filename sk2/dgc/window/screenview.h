// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// DGCScreenView: the race's screen on the desktop. It fills its form and shows each 8-bit frame
// scaled to fit with its aspect kept (black bars around it), pixels kept sharp (framefit.h). The form
// is an ordinary window that shows either full screen or as a resizable window, and switches between
// the two while it is up; the monitor's own mode is never changed. The pointer is hidden while it is
// over the picture, and shown over the bars. The screen's frame loop refreshes it at the monitor's
// refresh rate (60 Hz when the monitor does not say). An overlay may be drawn over the picture in the
// window (pictureoverlay.h); the frames themselves never carry it.

#include "dgc/display.h"
#include "dgc/frameconverter.h"
#include "dgc/window/pictureoverlay.h"

#include <QImage>
#include <QWidget>

namespace sk2::dgc {

class DGCScreenView : public QWidget, public DGCDisplay
{
    Q_OBJECT

public:
    explicit DGCScreenView(QWidget *parent = nullptr);

    // A black window that takes the whole monitor: call before the form is first shown.
    static void PrepareForm(QWidget *form);

    // Full screen, or an ordinary window. Before the form is first shown this sets how it shows (a
    // window then opens with the picture at its own size, centred on the monitor); afterwards it
    // switches, a window coming back where it was last.
    void SetWindowed(bool windowed);
    bool IsWindowed() const { return m_windowed; }
    // The size of the frames to come, for the first window's size; Open sets it too.
    void SetPictureSize(const QSize &size) { m_pictureSize = size; }
    // Drawn over the picture from now on; none with nullptr. It must outlive its use here.
    void SetOverlay(const PictureOverlay *overlay);

    void Open(int width, int height) override;
    void Close() override;
    void Present(const TDGCSurface &frame, const std::array<QRgb, 256> &colours) override;
    // Repaints when the overlay's look has changed since it was last drawn.
    void Refreshed() override;
    void Beep() override;
    bool RunsFrameLoop() const override { return true; }
    int RefreshInterval() const override { return m_interval; }

    // Where a frame of the given size lands inside the view.
    static QRect FrameRect(const QSize &frame, const QSize &view);
    // Where the picture lands in this view now.
    QRect PictureRect() const { return FrameRect(m_pictureSize, size()); }
    // A desktop point in picture pixels, and the desktop point over a picture pixel.
    QPoint DesktopToPicture(const QPoint &desktop) const;
    QPoint PictureToDesktop(const QPoint &picture) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdatePointer(const QPoint &viewPoint);

    QImage m_frame;
    QSize m_pictureSize{800, 600};
    const PictureOverlay *m_overlay = nullptr;
    int m_overlayLook = 0; // the overlay's look as last drawn
    FrameConverter m_converter;
    int m_interval = 16;
    bool m_open = false;
    bool m_windowed = false;
    QRect m_windowGeometry; // where the window stood before it went full screen
};

} // namespace sk2::dgc
