// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's pseudo-random numbers: a linear congruential generator, seeded once at start-up, so that
// the same seed cuts and scatters the same puzzle on every machine.
#include <cstdint>

namespace tesselo {

class Random
{
public:
    explicit Random(std::uint32_t seed = 1)
        : m_state(seed)
    {}

    void seed(std::uint32_t seed) { m_state = seed; }

    // The next number, 0 to 32767: bits 16 to 30 of the new state.
    int next()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }

    std::uint32_t state() const { return m_state; }

private:
    std::uint32_t m_state;
};

} // namespace tesselo
