// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// TDGCScreen: the full-screen 8-bit display of a race. It owns the back buffer the frame is drawn into
// and the front picture on show, the surfaces of the image and tile libraries, the palette and its
// fades, and the frame loop.
//
// The frame loop runs passes at StepsPerSecond of the clock's time, whatever the display's refresh
// rate: each display refresh runs the passes that have fallen due since the last one (at most
// MaxPassesPerRefresh: a longer delay is dropped, not caught up) and then shows the latest picture. A
// pass that a fade or a flip queued outside the frames is waiting for takes that step of it; otherwise,
// while FlippingEnabled, it raises OnFlip and then flips. So one pass is one game step and one palette
// step of a fade, and the game's pace is the same on every display. An exception leaving OnFlip ends
// that pass early (no flip); it beeps (BeepOnException) and is traced (Debug), and the next pass runs
// normally.
//
// Open() stands for showing the screen's form: it takes the display, loads the library images, takes
// the palette, clears the back buffer to index 0 and raises OnInitialize once. With a window display
// the frame loop then runs on a timer at the display's refresh; with the headless display tests call
// StepFrame() for each pass, or Refresh() for each refresh of a display they simulate with the clock.

#include "dgc/canvas.h"
#include "dgc/display.h"
#include "dgc/palette.h"
#include "dgc/surface.h"

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace sk2::dgc {

class TDGCImageLib;
class TDGCMapLib;

enum TDisplayMode { dm640x480x8, dm800x600x8 };

class TDGCScreen : public QObject
{
    Q_OBJECT

public:
    explicit TDGCScreen(QObject *parent = nullptr);
    ~TDGCScreen() override;

    // Settings of the design.
    TDisplayMode DisplayMode() const { return m_displayMode; }
    void SetDisplayMode(TDisplayMode mode) { m_displayMode = mode; }
    bool FlippingEnabled() const { return m_flippingEnabled; }
    void SetFlippingEnabled(bool enabled);
    int BackBuffers = 2;
    bool Debug = false;
    bool BeepOnException = false;
    bool PaletteCycle = false;
    bool SkipTile0 = false;
    void SetImageLibrary(const TDGCImageLib *library) { m_imageLibrary = library; }
    void SetTileLibrary(const TDGCImageLib *library) { m_tileLibrary = library; }
    void SetMapLibrary(TDGCMapLib *library) { m_mapLibrary = library; }

    // The screen's events, as the pack raises them.
    std::function<void()> OnInitialize;
    std::function<void()> OnFlip;
    // The frame loop has stopped: flipping was switched off or the screen closed.
    std::function<void()> OnFrameLoopEnded;

    // Where frames go and where time comes from; both must outlive the screen's use of them. Without a
    // display frames go nowhere; without a clock the system clock is used.
    void SetDisplay(DGCDisplay *display) { m_display = display; }
    void SetClock(const DGCClock *clock) { m_clock = clock; }
    // The clock's milliseconds: real time, which paces the passes.
    std::uint32_t TickCount() const;

    static constexpr int StepsPerSecond = 60;
    static constexpr int MaxPassesPerRefresh = 5;
    // Game time in milliseconds, like a tick count: the clock's time when the screen opened, and then
    // one StepsPerSecond-th of a second for each frame run. It stands still while no frame runs
    // (fades, held passes), so the animations and the input polls timed by it see the same game on
    // every display.
    std::uint32_t FrameTime() const;
    std::uint64_t FramesRun() const { return m_framesRun; }

    void Open();
    void Close();
    bool IsOpen() const { return m_open; }

    // Size of the front surface (the display mode's size once open).
    int Width() const { return m_front.Width(); }
    int Height() const { return m_front.Height(); }
    TDGCSurface &Back() { return m_back; }
    const TDGCSurface &Front() const { return m_front; }
    DGCCanvas &Canvas() { return m_canvas; }
    const DGCPalette &Palette() const { return m_palette; }

    // One pass of the frame loop and the picture it leaves; false when no pass ran (the screen is
    // closed, or flipping is off and no fade is waiting).
    bool StepFrame();
    // One refresh of the display: the passes due by the clock, then the latest picture.
    void Refresh();
    // Inside OnFlip: this pass shows nothing and counts no frame; the next pass raises OnFlip again.
    void HoldFlip() { m_holdFlip = true; }
    // Shows the back buffer. Inside a pass at once; outside, once the fades asked for before it are done.
    void Flip();
    // Shows another picture in place of the front one, until the next flip or ShowFront().
    void ShowPicture(const TDGCSurface &picture);
    void ShowFront();

    // Draws every tile of map number map with its top-left corner at (x, y), clipped to target.
    void DrawMap(TDGCSurface &target, int map, int x, int y, bool opaque);
    struct TileHit
    {
        int column = -1;
        int row = -1;
        int value = 0;
    };
    // The map cell under a screen point, for the map as last drawn.
    TileHit TileAt(int x, int y) const;
    int GetMapTile(int column, int row) const;
    void SetMapTile(int column, int row, int value);

    int ImageCount() const { return int(m_images.size()); }
    // The surface of image n of the image library; EDGCError when there is no such image.
    const TDGCSurface &ImageSurface(int n) const;
    int TileCount() const { return int(m_tiles.size()); }

    // The palette from its present brightness to black, or from black to full, in n + 1 steps, one per
    // pass; no frame runs until they are done. Fading() while steps are waiting.
    void FadeOut(int n);
    void FadeIn(int n);
    double FadeLevel() const { return m_fadeLevel; }
    bool Fading() const { return !m_queued.empty(); }

private:
    // A step queued outside the frames: a palette level to show, or the back buffer to flip.
    struct QueuedStep
    {
        bool flip = false;
        double level = 1.0;
    };

    bool RunPass();
    void RunQueuedStep();
    void RunFrame();
    void ReportException(const QString &message);
    void Present();
    void FadeTo(double from, double target, int steps);
    bool LoopWanted() const;
    void StartLoop();
    void StopLoop();

    TDisplayMode m_displayMode = dm800x600x8;
    bool m_flippingEnabled = true;
    const TDGCImageLib *m_imageLibrary = nullptr;
    const TDGCImageLib *m_tileLibrary = nullptr;
    TDGCMapLib *m_mapLibrary = nullptr;
    DGCDisplay *m_display = nullptr;
    const DGCClock *m_clock = nullptr;
    std::unique_ptr<DGCClock> m_systemClock;

    bool m_open = false;
    bool m_inPass = false;
    bool m_holdFlip = false;
    bool m_frontChanged = false;
    std::uint64_t m_framesRun = 0;
    std::uint32_t m_frameOrigin = 0;
    std::deque<QueuedStep> m_queued;
    double m_queuedLevel = 1.0; // the palette level once every queued step has run
    // The pace: the clock's time of pass 0 and the passes run since.
    bool m_paced = false;
    std::uint32_t m_paceOrigin = 0;
    std::uint64_t m_passesRun = 0;
    TDGCSurface m_back;
    TDGCSurface m_front;
    DGCPalette m_palette;
    DGCCanvas m_canvas;
    double m_fadeLevel = 1.0;
    std::vector<TDGCSurface> m_images;
    std::vector<TDGCSurface> m_tiles;
    QTimer m_refreshTimer;

    // Where the map was last drawn, for TileAt.
    int m_mapX = 0;
    int m_mapY = 0;
    int m_mapNumber = -1;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
};

} // namespace sk2::dgc
