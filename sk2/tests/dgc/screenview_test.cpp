// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/framefit.h"
#include "dgc/window/screenview.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace sk2::dgc;

TEST(FrameFit, FramesAreScaledToFitWithTheirAspectKeptByWholeNumbersFromTwiceOn)
{
    const struct
    {
        // The frame's size in pixels and the view it is shown in; expected is where the picture is
        // placed in the view.
        QSize frame, view;
        QRect expected;
    } cases[] = {
        {{800, 600}, {1920, 1080}, {240, 0, 1440, 1080}}, // less than twice: the largest fit
        {{640, 480}, {1280, 1024}, {0, 32, 1280, 960}},
        {{800, 600}, {800, 600}, {0, 0, 800, 600}},
        {{800, 600}, {1700, 1300}, {50, 50, 1600, 1200}},   // twice fits: whole pixels, bars around
        {{800, 600}, {2560, 1440}, {480, 120, 1600, 1200}}, // 2.4 times: twice
        {{640, 480}, {1920, 1080}, {320, 60, 1280, 960}},   // 2.25 times: twice
        {{640, 480}, {3840, 2160}, {640, 120, 2560, 1920}}, // 4.5 times: four times
        {{800, 600}, {400, 400}, {0, 50, 400, 300}},        // a small window shrinks the picture
        {{800, 600}, {0, 0}, {}},
        {{0, 0}, {800, 600}, {}},
    };
    for (const auto &c : cases) {
        // The picture scales by the smaller of the two ratios, rounded down to a whole number once
        // that is 2 or more: 1700 x 1300 gives ratios 2.125 and 2.17, so 2, a 1600 x 1200 picture
        // with (1700 - 1600) / 2 = 50 on each side.
        EXPECT_EQ(FitFrame(c.frame, c.view), c.expected) << c.view.width() << " x " << c.view.height();
        // DGCScreenView places its picture by the same rule.
        EXPECT_EQ(DGCScreenView::FrameRect(c.frame, c.view), c.expected);
    }
}

TEST(FrameFit, ViewPointsAndPicturePixelsMapBothWays)
{
    const QSize frame(800, 600);
    // The views cover a scale below 2, exactly 2, exactly 1, and a square view with bars above and
    // below.
    for (const QSize view : {QSize(1920, 1080), QSize(1600, 1200), QSize(800, 600), QSize(1000, 1000)}) {
        const QRect placed = FitFrame(frame, view);
        EXPECT_EQ(ViewToFrame(placed, frame, placed.topLeft()), QPoint(0, 0)) << view.width();
        EXPECT_EQ(ViewToFrame(placed, frame, placed.bottomRight()), QPoint(799, 599)) << view.width();
        // Every picture pixel is shown under the view point it maps to.
        for (int x = -3; x < 803; x += 7) {
            for (int y = -2; y < 602; y += 11) {
                const QPoint pixel(x, y);
                ASSERT_EQ(ViewToFrame(placed, frame, FrameToView(placed, frame, pixel)), pixel)
                    << view.width() << ": " << x << ", " << y;
            }
        }
    }
    // Left of and above the picture lie negative pixels, not pixel 0.
    const QRect wide = FitFrame(frame, {1920, 1080});
    // At 1.8 view pixels per picture pixel and the picture starting at x 240, view x 239 is (239 -
    // 240) / 1.8, about -0.56, rounded down to -1, and view x 0 is about -133.3, rounded down to
    // -134.
    EXPECT_EQ(ViewToFrame(wide, frame, {239, 0}), QPoint(-1, 0));
    EXPECT_EQ(ViewToFrame(wide, frame, {0, 0}), QPoint(-134, 0));
    // View x 1680 is one past the picture's last column 1679, so it maps to pixel 800.
    EXPECT_EQ(ViewToFrame(wide, frame, {1680, 1079}), QPoint(800, 599));
    // Pixel (400, 400) of a picture twice its size: the middle of its 2 x 2 square.
    EXPECT_EQ(FrameToView(FitFrame(frame, {1600, 1200}), frame, {400, 400}), QPoint(801, 801));
}

TEST(ScreenView, PresentsTheFrameInThePaletteColoursAndHidesThePointerOnlyOverIt)
{
    QWidget form;
    DGCScreenView::PrepareForm(&form);
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint) << "an ordinary window, even full screen";
    EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
    DGCScreenView view(&form);
    view.resize(500, 300);
    // An 8 x 6 frame in a 500 x 300 view scales by min(62.5, 50) = 50 to 400 x 300, starting at x
    // 50, so view x 60 falls in frame pixel 0 and x 110 in pixel 1.
    view.Open(8, 6);
    TDGCSurface frame(8, 6, 1);
    frame.SetPixel(0, 0, 2);
    // Entries left at zero are not used by this frame, which holds only indexes 1 and 2.
    std::array<QRgb, 256> colours{};
    colours[1] = qRgb(0, 0, 255);
    colours[2] = qRgb(255, 255, 0);
    view.Present(frame, colours);
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixel(60, 10), qRgb(255, 255, 0)) << "each frame pixel becomes a 50 x 50 block";
    EXPECT_EQ(shown.pixel(110, 10), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(10, 10), qRgb(0, 0, 0)) << "a black bar beside the picture";

    // Sends a mouse move straight to the view, so the cursor updates without a real pointer.
    const auto moveTo = [&view](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
    };
    moveTo({100, 100});
    EXPECT_EQ(view.cursor().shape(), Qt::BlankCursor) << "over the picture";
    moveTo({20, 100});
    EXPECT_NE(view.cursor().shape(), Qt::BlankCursor) << "over the bar";
    // (449, 299) is the last view pixel inside the 400 x 300 picture that starts at x 50.
    moveTo({449, 299});
    EXPECT_EQ(view.cursor().shape(), Qt::BlankCursor);
    view.Close();
    EXPECT_NE(view.cursor().shape(), Qt::BlankCursor) << "given back when the screen closes";
    // After Close the pointer stays visible even over where the picture was.
    moveTo({100, 100});
    EXPECT_NE(view.cursor().shape(), Qt::BlankCursor);
}

TEST(ScreenView, TheFormSwitchesBetweenAWindowAndTheFullScreenAndKeepsTheWindowsPlace)
{
    QWidget form;
    DGCScreenView::PrepareForm(&form);
    // Created as the form's Qt child, so it is destroyed with the form.
    auto *view = new DGCScreenView(&form);
    const QRect monitor = form.screen()->geometry();
    const QRect available = form.screen()->availableGeometry();
    // The picture size sets the window's size when windowed.
    view->SetPictureSize({640, 480});
    view->SetWindowed(true);
    EXPECT_TRUE(view->IsWindowed());
    EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(form.geometry().size(), QSize(640, 480)) << "the picture at its own size";
    // The first window is centred on the monitor's available area.
    EXPECT_EQ(form.geometry().center(), available.center());

    form.show();
    form.setGeometry(30, 40, 500, 400); // the player moves and resizes the window
    view->SetWindowed(false);
    EXPECT_TRUE(form.windowState() & Qt::WindowFullScreen);
    // Full screen covers the whole monitor, not just its available area.
    EXPECT_EQ(form.geometry(), monitor);
    EXPECT_TRUE(form.isVisible());
    view->SetWindowed(true);
    EXPECT_FALSE(form.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(form.geometry(), QRect(30, 40, 500, 400)) << "back where it was";
    EXPECT_TRUE(form.isVisible());
}

TEST(ScreenView, AFirstWindowLargerThanTheMonitorIsShrunkToFit)
{
    QWidget form;
    DGCScreenView::PrepareForm(&form);
    auto *view = new DGCScreenView(&form);
    const QRect available = form.screen()->availableGeometry();
    // One and a half times the available area, too large to open at the picture's own size.
    view->SetPictureSize(available.size() * 3 / 2);
    view->SetWindowed(true);
    EXPECT_TRUE(available.contains(form.geometry())) << available.width() << " x " << available.height();
    // Shrunk as far as the tighter dimension needs, so it fills the available area along at least
    // one side.
    EXPECT_TRUE(form.geometry().width() == available.width() ||
                form.geometry().height() == available.height());
}
