// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/headless.h"

#include <chrono>

namespace sk2::dgc {

// Milliseconds on the steady clock, cut to 32 bits, so the count wraps to 0 after 2^32 ms (about
// 49.7 days).
std::uint32_t SystemClock::TickCount() const
{
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void HeadlessDisplay::Open(int width, int height)
{
    m_open = true;
    m_width = width;
    m_height = height;
}

void HeadlessDisplay::Present(const TDGCSurface &frame, const std::array<QRgb, 256> &colours)
{
    // m_shown is touched only by this converter, so after the first present only the changed
    // pixels (or all of them after a colour change) are looked up again.
    m_converter.Convert(frame, colours, m_shown);
    ++m_presents;
}

void HeadlessDisplay::Refreshed()
{
    // With no clock attached, refreshes leave test time standing still.
    if (m_clock)
        m_clock->Advance(m_period);
}

void HeadlessDisplay::AttachClock(ManualClock *clock, std::uint32_t millisecondsPerRefresh)
{
    m_clock = clock;
    m_period = millisecondsPerRefresh;
}

} // namespace sk2::dgc
