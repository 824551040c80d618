// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeping the two machines' race clocks together. Each inputs message says which step its sender runs
// next and how far ahead of the receiver the sender finds itself. Seen from here, the other side's
// step arrives a transit late, so "my step - its step" is my lead plus the transit time; seen from
// there the same holds the other way round. Half the difference of the two views is the true lead,
// whatever the transit time (as long as it is alike both ways). The side with a lead of a step or more
// holds a step now and then, so the side behind catches up without ever running faster than 60 steps a
// second.

#include "net/racecontract.h"

#include <array>
#include <cstdint>

namespace sk2::net {

class ClockSync
{
public:
    // Advantages are averaged over this many messages, in sixteenths of a step.
    static constexpr int Window = 16;
    // At least this many steps run between two holds, so that a hold has reached the other side's view
    // before the next is decided.
    static constexpr int HoldSpacing = 12;

    // An inputs message arrived while this side runs `localStep` next: the sender runs `remoteStep`
    // next and reported `remoteAdvantage`. A message older than one already seen is left out.
    void observe(StepNumber localStep, StepNumber remoteStep, std::int16_t remoteAdvantage);

    // How far ahead of the other side this side finds itself, averaged, in sixteenths of a step.
    std::int16_t localAdvantage() const;
    // The lead worked out from both views, in sixteenths of a step; 0 until the window is full.
    int lead() const;

    // Asked once per step this side could run: whether to hold it instead.
    bool shouldHold();

private:
    std::array<int, Window> m_samples{};
    int m_sampleCount = 0;
    int m_nextSample = 0;
    StepNumber m_latestRemoteStep = -1;
    int m_remoteAdvantage = 0;
    int m_stepsSinceHold = 0;
};

} // namespace sk2::net
