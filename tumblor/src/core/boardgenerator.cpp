// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/boardgenerator.h"

namespace tumblor {

namespace {

constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
// The increment selects one of PCG's streams; it must be odd. Changing it changes every board.
constexpr std::uint64_t Increment = 0x5461'6d62'6c6f'7221ULL | 1U;

} // namespace

BoardGenerator::BoardGenerator(std::uint32_t boardNumber)
    : m_boardNumber(boardNumber)
{
    randomize();
}

void BoardGenerator::randomize()
{
    // PCG's own seeding: step once, add the seed, step again, so that neighbouring numbers start far
    // apart.
    m_state = 0;
    next();
    m_state += m_boardNumber;
    next();
}

std::uint32_t BoardGenerator::next()
{
    const std::uint64_t old = m_state;
    m_state = old * Multiplier + Increment;
    const auto shifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (shifted >> rotation) | (shifted << ((32U - rotation) & 31U));
}

int BoardGenerator::uniform(int low, int high)
{
    const auto range = static_cast<std::uint32_t>(high - low) + 1U;
    // 2^32 mod range: the values below it would make the first few results a little more likely.
    const std::uint32_t threshold = (0U - range) % range;
    std::uint32_t value = next();
    while (value < threshold)
        value = next();
    return low + static_cast<int>(value % range);
}

std::uint32_t pickBoardNumber(RandomSource &random)
{
    random.randomize();
    return static_cast<std::uint32_t>(
        random.uniform(static_cast<int>(FirstBoardNumber), static_cast<int>(LastBoardNumber)));
}

} // namespace tumblor
