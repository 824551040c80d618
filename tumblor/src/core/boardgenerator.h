// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/randomsource.h"

#include <cstdint>

namespace tumblor {

// Board numbers name deals: the same number deals the same board on every machine and every build.
inline constexpr std::uint32_t FirstBoardNumber = 1;
inline constexpr std::uint32_t LastBoardNumber = 999999;

// The generator that deals a numbered board. It is written out here rather than taken from <random>
// because the standard distributions may map the same engine output to different values in different
// standard libraries, and a shared board number must deal the same tiles for every player.
//
// The engine is a PCG32 (a 64-bit linear congruential state with a permuted 32-bit output); uniform()
// maps its output to a range by rejecting the few values that would favour the low end.
class BoardGenerator final : public RandomSource
{
public:
    explicit BoardGenerator(std::uint32_t boardNumber);

    // Starts the board number's sequence again from its first value.
    void randomize() override;
    int uniform(int low, int high) override;

    std::uint32_t next();

private:
    std::uint32_t m_boardNumber;
    std::uint64_t m_state = 0;
};

// A board number for a new game, picked from `random` (the clock, in play).
std::uint32_t pickBoardNumber(RandomSource &random);

} // namespace tumblor
