// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/screen.h"

#include "dgc/dgcerror.h"
#include "dgc/imagelib.h"
#include "dgc/maplib.h"
#include "dgc/trace.h"

#include <algorithm>

namespace sk2::dgc {

TDGCScreen::TDGCScreen(QObject *parent)
    : QObject(parent)
    , m_canvas(m_back, m_palette)
{
    // A precise timer keeps refresh timeouts near the display's interval, which the pacing in
    // Refresh measures against.
    m_refreshTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_refreshTimer, &QTimer::timeout, this, &TDGCScreen::Refresh);
}

TDGCScreen::~TDGCScreen()
{
    // Close stops the timer and closes the display, so no timeout reaches a destroyed screen.
    Close();
}

std::uint32_t TDGCScreen::TickCount() const
{
    if (m_clock)
        return m_clock->TickCount();
    // With no clock attached, a temporary SystemClock reads the steady clock.
    return SystemClock().TickCount();
}

std::uint32_t TDGCScreen::FrameTime() const
{
    // Multiplying before dividing keeps each frame's time exact to the millisecond instead of
    // adding up a rounded step per frame. The sum wraps with the 32-bit tick count.
    return m_frameOrigin + std::uint32_t(m_framesRun * 1000 / StepsPerSecond);
}

void TDGCScreen::SetFlippingEnabled(bool enabled)
{
    m_flippingEnabled = enabled;
    // Disabling does not stop the timer here; Refresh stops it once nothing is queued either.
    if (enabled)
        StartLoop();
}

void TDGCScreen::Open()
{
    if (m_open)
        return;
    // Every mode other than dm640x480x8 gives an 800 x 600 screen.
    const bool small = m_displayMode == dm640x480x8;
    const int width = small ? 640 : 800;
    const int height = small ? 480 : 600;
    m_back = TDGCSurface(width, height, 0);
    m_front = TDGCSurface(width, height, 0);
    m_images.clear();
    m_tiles.clear();
    // Both lists are rebuilt from the libraries at every Open. A library attached or changed later
    // shows on screen only after the next Open.
    if (m_imageLibrary) {
        for (int n = 0; n < m_imageLibrary->Count(); ++n)
            m_images.push_back(m_imageLibrary->Image(n));
    }
    if (m_tileLibrary) {
        for (int n = 0; n < m_tileLibrary->Count(); ++n)
            m_tiles.push_back(m_tileLibrary->Image(n));
    }
    // The libraries share one palette; the sprite library's comes first when it has pictures.
    if (m_imageLibrary && m_imageLibrary->Count() > 0)
        m_palette = m_imageLibrary->Palette();
    else if (m_tileLibrary)
        m_palette = m_tileLibrary->Palette();
    // Palette index 0 is the transparent colour of every sprite and tile.
    for (TDGCSurface &surface : m_images)
        surface.SetTransparentColor(0);
    for (TDGCSurface &surface : m_tiles)
        surface.SetTransparentColor(0);
    // Each Open starts at full brightness with no pending fades. Frame timing restarts from now,
    // and the last drawn map is forgotten, so TileAt finds nothing until DrawMap runs.
    m_fadeLevel = 1.0;
    m_queuedLevel = 1.0;
    m_queued.clear();
    m_framesRun = 0;
    m_frameOrigin = TickCount();
    m_paced = false;
    m_mapNumber = -1;
    // The display opens, and m_open is set, before OnInitialize, so the handler can draw, flip and
    // queue fades on an open screen.
    if (m_display)
        m_display->Open(width, height);
    m_open = true;
    if (OnInitialize)
        OnInitialize();
    // The loop starts only if flipping is enabled or OnInitialize queued fades or flips.
    StartLoop();
}

void TDGCScreen::Close()
{
    // Whether the timer was running decides if OnFrameLoopEnded fires. The queue is emptied even
    // when the screen is already closed.
    const bool looping = m_refreshTimer.isActive();
    m_refreshTimer.stop();
    m_queued.clear();
    if (!m_open)
        return;
    m_open = false;
    if (m_display)
        m_display->Close();
    if (looping && OnFrameLoopEnded)
        OnFrameLoopEnded();
}

bool TDGCScreen::LoopWanted() const
{
    return m_open && (m_flippingEnabled || !m_queued.empty());
}

void TDGCScreen::StartLoop()
{
    // A display whose RunsFrameLoop is false, such as HeadlessDisplay, never gets the timer; its
    // passes come from StepFrame. The isActive test keeps a running loop's pacing from being
    // reset.
    if (!LoopWanted() || !m_display || !m_display->RunsFrameLoop() || m_refreshTimer.isActive())
        return;
    // Pacing restarts at the first timeout, so time spent stopped is not caught up.
    m_paced = false;
    m_refreshTimer.start(m_display->RefreshInterval());
}

void TDGCScreen::StopLoop()
{
    if (!m_refreshTimer.isActive())
        return;
    m_refreshTimer.stop();
    if (OnFrameLoopEnded)
        OnFrameLoopEnded();
}

bool TDGCScreen::StepFrame()
{
    // One pass per call, with no regard to the clock, so a test decides exactly when frames
    // happen.
    if (!RunPass())
        return false;
    if (m_frontChanged)
        Present();
    if (m_display)
        m_display->Refreshed();
    return true;
}

void TDGCScreen::Refresh()
{
    if (!m_open)
        return;
    const std::uint32_t now = TickCount();
    if (!m_paced) {
        m_paced = true;
        m_paceOrigin = now;
        m_passesRun = 0;
    }
    // Pass k falls due k StepsPerSecond-ths of a second after pass 0. Unsigned difference: right
    // across the clock's wrap.
    const std::uint64_t due = std::uint64_t(std::uint32_t(now - m_paceOrigin)) * StepsPerSecond / 1000 + 1;
    // After a long stall (a busy machine, a window dragged) the game goes on from now instead of
    // racing through every pass it missed.
    if (due > m_passesRun + MaxPassesPerRefresh)
        m_passesRun = due - MaxPassesPerRefresh;
    // A pass that finds nothing to do ends the catch-up. The count has already advanced, so that
    // slot is not tried again.
    while (m_passesRun < due) {
        ++m_passesRun;
        if (!RunPass())
            break;
    }
    // The front is presented at most once per refresh, however many passes ran.
    if (m_frontChanged)
        Present();
    if (m_display)
        m_display->Refreshed();
    if (!LoopWanted())
        StopLoop();
}

bool TDGCScreen::RunPass()
{
    // m_inPass blocks re-entry: a pass started from inside OnFlip returns false.
    if (!m_open || m_inPass)
        return false;
    // Queued steps come before frames. While any are queued OnFlip is not called and m_framesRun
    // stays still, so FrameTime halts during a fade.
    if (!m_queued.empty()) {
        RunQueuedStep();
        return true;
    }
    if (!m_flippingEnabled)
        return false;
    RunFrame();
    return true;
}

void TDGCScreen::RunQueuedStep()
{
    const QueuedStep step = m_queued.front();
    m_queued.pop_front();
    // A queued flip copies back to front at its turn, so a flip asked for during a fade appears
    // after the fade's earlier steps.
    if (step.flip)
        m_front = m_back;
    else
        m_fadeLevel = step.level;
    m_frontChanged = true;
}

void TDGCScreen::RunFrame()
{
    m_inPass = true;
    m_holdFlip = false;
    bool flip = true;
    try {
        // Exceptions from OnFlip are reported and swallowed so the loop goes on. The frame still
        // counts, but its back buffer is not shown.
        if (OnFlip)
            OnFlip();
    } catch (const std::exception &error) {
        ReportException(QString::fromStdString(error.what()));
        flip = false;
    } catch (...) {
        ReportException(QStringLiteral("Unknown exception in a frame"));
        flip = false;
    }
    m_inPass = false;
    // If m_holdFlip was set during OnFlip, the pass counts as no frame: neither m_framesRun nor
    // the front changes.
    if (m_holdFlip)
        return;
    ++m_framesRun;
    // m_open is checked again because OnFlip may have closed the screen.
    if (flip && m_open) {
        m_front = m_back;
        m_frontChanged = true;
    }
}

void TDGCScreen::ReportException(const QString &message)
{
    if (BeepOnException && m_display)
        m_display->Beep();
    if (Debug)
        Trace(message);
}

void TDGCScreen::Flip()
{
    if (!m_open)
        return;
    // Outside a pass, while fade steps are pending, the flip waits its turn in the queue.
    if (!m_inPass && !m_queued.empty()) {
        m_queued.push_back({true, m_queuedLevel});
        StartLoop();
        return;
    }
    m_front = m_back;
    // Inside a pass the flip is only marked; Refresh or StepFrame presents it once, after the
    // pass.
    if (m_inPass) {
        m_frontChanged = true;
        return;
    }
    // A flip outside the frames takes a refresh of its own.
    Present();
    if (m_display)
        m_display->Refreshed();
}

void TDGCScreen::ShowPicture(const TDGCSurface &picture)
{
    // The picture goes straight to the display at the current fade level, leaving m_front
    // untouched; the next Present covers it.
    if (m_open && m_display)
        m_display->Present(picture, m_palette.Scaled(m_fadeLevel));
}

void TDGCScreen::ShowFront()
{
    if (m_open)
        Present();
}

void TDGCScreen::Present()
{
    // The flag is cleared before presenting, so each front change is presented once.
    m_frontChanged = false;
    if (m_display)
        m_display->Present(m_front, m_palette.Scaled(m_fadeLevel));
}

void TDGCScreen::DrawMap(TDGCSurface &target, int map, int x, int y, bool opaque)
{
    const TDGCMapLib::Map *cells = m_mapLibrary ? m_mapLibrary->MapAt(map) : nullptr;
    if (!cells || m_tiles.empty())
        return;
    // The origin, map and tile size are kept for TileAt, even if no cell ends up drawn.
    m_mapX = x;
    m_mapY = y;
    m_mapNumber = map;
    // Every tile is stepped at the first tile's size, so tiles of other sizes overlap or leave
    // gaps.
    m_tileWidth = m_tiles.front().Width();
    m_tileHeight = m_tiles.front().Height();
    for (int row = 0; row < cells->rows; ++row) {
        for (int column = 0; column < cells->columns; ++column) {
            const int value = cells->values[std::size_t(row * cells->columns + column)];
            // Values outside the tile list, and 0 when SkipTile0 is set, leave target's pixels in
            // that cell as they were.
            if (value < 0 || value >= TileCount() || (SkipTile0 && value == 0))
                continue;
            // An opaque draw passes false, so colour 0 of a tile is drawn too instead of showing
            // through.
            target.Draw(x + column * m_tileWidth, y + row * m_tileHeight, m_tiles[std::size_t(value)],
                        !opaque);
        }
    }
}

TDGCScreen::TileHit TDGCScreen::TileAt(int x, int y) const
{
    const TDGCMapLib::Map *cells = m_mapLibrary ? m_mapLibrary->MapAt(m_mapNumber) : nullptr;
    // Points left of or above the origin are rejected before dividing. Truncating division would
    // otherwise put x = m_mapX - 1 into column 0.
    if (!cells || m_tileWidth <= 0 || m_tileHeight <= 0 || x < m_mapX || y < m_mapY)
        return {};
    // With the map at (100, 50) and 32 x 16 tiles, the point (170, 90) falls in column 2, row 2.
    const int column = (x - m_mapX) / m_tileWidth;
    const int row = (y - m_mapY) / m_tileHeight;
    if (column >= cells->columns || row >= cells->rows)
        return {};
    return {column, row, cells->values[std::size_t(row * cells->columns + column)]};
}

int TDGCScreen::GetMapTile(int column, int row) const
{
    // Only map 0 is read, whichever map DrawMap drew last.
    return m_mapLibrary ? m_mapLibrary->GetTile(0, column, row) : 0;
}

void TDGCScreen::SetMapTile(int column, int row, int value)
{
    if (m_mapLibrary)
        m_mapLibrary->SetTile(0, column, row, value);
}

const TDGCSurface &TDGCScreen::ImageSurface(int n) const
{
    if (n < 0 || n >= ImageCount())
        throw EDGCError(
            QStringLiteral("Image %1 is not on the screen (it holds %2)").arg(n).arg(ImageCount()));
    return m_images[std::size_t(n)];
}

void TDGCScreen::FadeOut(int n)
{
    // FadeOut starts from the level last asked for, so a fade-out queued behind a pending fade-in
    // goes on from where that ends. FadeIn always starts from black. n + 1 steps means n = 0 still
    // gives one step.
    FadeTo(m_queuedLevel, 0.0, n + 1);
}

void TDGCScreen::FadeIn(int n)
{
    FadeTo(0.0, 1.0, n + 1);
}

void TDGCScreen::FadeTo(double from, double target, int steps)
{
    // m_queuedLevel records the level the queue will end at; later FadeOut calls and queued flips
    // take it.
    m_queuedLevel = target;
    if (!m_open) {
        // On a closed screen the level applies at once and nothing is queued.
        m_fadeLevel = target;
        return;
    }
    steps = std::max(steps, 1);
    for (int step = 1; step <= steps; ++step)
        m_queued.push_back({false, step == steps ? target : from + (target - from) * step / steps});
    // The loop runs the steps one per pass, even when flipping is disabled.
    StartLoop();
}

} // namespace sk2::dgc
