// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each car's lap times on the game's clock. The race counts its game steps (one per frame that runs,
// StepsPerSecond of them in a second of play whatever the display); a lap lasts from the crossing
// that ended the lap before (or the race's first step) to the crossing that counts it. A lap taken
// away by crossing the line the wrong way loses its end too, so the crossing that counts it again
// ends a lap that began where it did.

#include <array>
#include <cstdint>
#include <vector>

namespace sk2::race {

class LapTimer
{
public:
    static constexpr int StepsPerSecond = 60;

    // One game step has begun.
    void Step() { ++m_steps; }
    std::int64_t Steps() const { return m_steps; }

    // The player's (1 or 2) lap count now stands at laps (after the finish-line test).
    void LapsCounted(int player, std::int32_t laps);

    // The player's completed laps in order, in milliseconds of game time (steps x 1000 / 60, rounded).
    std::vector<std::int32_t> LapTimes(int player) const;

private:
    std::int64_t m_steps = 0;
    std::array<std::vector<std::int64_t>, 2> m_lapEnds; // the step of each counted lap's crossing
};

} // namespace sk2::race
