// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/clocksync.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace sk2::net {

namespace {
// Differences are stored in sixteenths of a step so that averaging keeps fractions: a difference
// of one step is stored as 16.
constexpr int Sixteenths = 16;
} // namespace

void ClockSync::observe(StepNumber localStep, StepNumber remoteStep, std::int16_t remoteAdvantage)
{
    // Equal steps are still taken; m_latestRemoteStep starts at -1, so the first message always
    // counts.
    if (remoteStep < m_latestRemoteStep)
        return;
    m_latestRemoteStep = remoteStep;
    m_remoteAdvantage = remoteAdvantage;
    // Differences beyond a few seconds say nothing more: they are clamped, which also keeps the sums
    // far from overflowing.
    const int difference = std::clamp(localStep - remoteStep, -1000, 1000);
    // The samples form a ring: once Window samples are held, each new one overwrites the oldest.
    m_samples[static_cast<std::size_t>(m_nextSample)] = difference * Sixteenths;
    m_nextSample = (m_nextSample + 1) % Window;
    m_sampleCount = std::min(m_sampleCount + 1, Window);
}

std::int16_t ClockSync::localAdvantage() const
{
    if (m_sampleCount == 0)
        return 0;
    const int sum = std::accumulate(m_samples.begin(), m_samples.begin() + m_sampleCount, 0);
    // Integer division truncates towards zero: a sum of 20 over 16 samples averages to 1.
    return static_cast<std::int16_t>(sum / m_sampleCount);
}

int ClockSync::lead() const
{
    if (m_sampleCount < Window)
        return 0;
    // With a local advantage of 48 and a remote one of -16, the lead is (48 + 16) / 2 = 32, two
    // steps.
    return (localAdvantage() - m_remoteAdvantage) / 2;
}

bool ClockSync::shouldHold()
{
    // The counter is capped at HoldSpacing, so it cannot grow without bound while no hold is due.
    m_stepsSinceHold = std::min(m_stepsSinceHold + 1, HoldSpacing);
    // A hold needs both the spacing to have passed and a lead of at least a whole step (16
    // sixteenths).
    if (m_stepsSinceHold < HoldSpacing || lead() < Sixteenths)
        return false;
    m_stepsSinceHold = 0;
    return true;
}

} // namespace sk2::net
