// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/laptimes.h"

#include <algorithm>
#include <limits>

namespace sk2::race {

// The player's list is trimmed or padded until its length equals laps, and a negative count counts
// as 0. Each added end gets the current step, so a jump of two laps gives the second a zero
// length. Any player other than 1 uses the second list.
void LapTimer::LapsCounted(int player, std::int32_t laps)
{
    std::vector<std::int64_t> &ends = m_lapEnds[player == 1 ? 0 : 1];
    const std::size_t counted = std::size_t(std::max(laps, 0));
    while (ends.size() > counted)
        ends.pop_back();
    while (ends.size() < counted)
        ends.push_back(m_steps);
}

std::vector<std::int32_t> LapTimer::LapTimes(int player) const
{
    const std::vector<std::int64_t> &ends = m_lapEnds[player == 1 ? 0 : 1];
    std::vector<std::int32_t> times;
    times.reserve(ends.size());
    std::int64_t start = 0;
    for (const std::int64_t end : ends) {
        // Steps are converted to milliseconds rounded to nearest: 2459 steps gives (2459000 + 30)
        // / 60 = 40983 ms. Values past the int32 range are clamped to its maximum.
        const std::int64_t milliseconds = ((end - start) * 1000 + StepsPerSecond / 2) / StepsPerSecond;
        times.push_back(
            std::int32_t(std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max())));
        start = end;
    }
    return times;
}

} // namespace sk2::race
