// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/racerandom.h"

namespace sk2::race {

std::int32_t FixedSeedRandom::Random(std::int32_t range)
{
    // Even a range of 0 or less advances the seed, so that call still uses up one number of the
    // sequence.
    m_seed = m_seed * 134775813u + 1u;
    if (range <= 0)
        return 0;
    // For example, seed 2^31 with range 10 gives (2^31 × 10) >> 32 = 5.
    return std::int32_t((std::uint64_t(m_seed) * std::uint64_t(range)) >> 32);
}

RaceRandom &ProgramRandom()
{
    static FixedSeedRandom random;
    return random;
}

} // namespace sk2::race
