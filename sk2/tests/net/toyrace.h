// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small deterministic race for the rollback tests: two cars on a plane that the six input bits push
// about, a random generator of its own that every step draws from, and an event (a "bump") whenever a
// car crosses a line, which stands for the sounds a real race plays. The state is a plain value, so a
// snapshot is a copy; the hash covers all of it. What each step ran with is logged outside the state,
// indexed by step, as a window would see it.

#include "net/racecontract.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace toy {

struct State
{
    std::int32_t x[2] = {0, 0};
    std::int32_t y[2] = {0, 0};
    std::int32_t fired[2] = {0, 0};
    std::uint64_t random = 0x9E3779B97F4A7C15ull;
    std::int32_t steps = 0;

    friend bool operator==(const State &, const State &) = default;
};

class Race
{
public:
    // Called for each bump with the step that raised it and the player whose car bumped.
    std::function<void(std::int32_t step, int player)> onBump;
    // From this step on the race adds one to car 1's x each step: a machine whose race went its own way.
    std::int32_t divergeFrom = -1;

    void step(const sk2::net::StepInputs &inputs)
    {
        if (static_cast<std::size_t>(m_state.steps) >= applied.size())
            applied.resize(static_cast<std::size_t>(m_state.steps) + 1);
        applied[static_cast<std::size_t>(m_state.steps)] = inputs;
        ++stepsRun;
        for (int player = 1; player <= 2; ++player)
            move(player - 1, inputs.of(player));
        if (divergeFrom >= 0 && m_state.steps >= divergeFrom)
            ++m_state.x[0];
        ++m_state.steps;
    }

    std::int32_t stepNumber() const { return m_state.steps; }

    std::uint64_t stateHash() const
    {
        std::uint64_t hash = 0xCBF29CE484222325ull;
        const auto mix = [&hash](std::uint64_t value) {
            for (int byte = 0; byte < 8; ++byte) {
                hash ^= (value >> (8 * byte)) & 0xFF;
                hash *= 0x100000001B3ull;
            }
        };
        for (int car = 0; car < 2; ++car) {
            mix(static_cast<std::uint32_t>(m_state.x[car]));
            mix(static_cast<std::uint32_t>(m_state.y[car]));
            mix(static_cast<std::uint32_t>(m_state.fired[car]));
        }
        mix(m_state.random);
        mix(static_cast<std::uint32_t>(m_state.steps));
        return hash;
    }

    State snapshot() const { return m_state; }
    void restore(const State &state) { m_state = state; }

    const State &state() const { return m_state; }

    // The inputs each step last ran with, and how many steps ran in all, first runs and re-runs.
    std::vector<sk2::net::StepInputs> applied;
    std::int64_t stepsRun = 0;

private:
    std::uint32_t draw()
    {
        m_state.random ^= m_state.random << 13;
        m_state.random ^= m_state.random >> 7;
        m_state.random ^= m_state.random << 17;
        return static_cast<std::uint32_t>(m_state.random >> 32);
    }

    void move(int car, sk2::net::StepInput input)
    {
        using namespace sk2::net;
        const int before = m_state.x[car] / 50;
        const int dx = (input.has(InputRight) ? 3 : 0) - (input.has(InputLeft) ? 3 : 0);
        const int dy = (input.has(InputDown) ? 2 : 0) - (input.has(InputUp) ? 2 : 0);
        m_state.x[car] += dx + static_cast<int>(draw() % 3) - 1;
        m_state.y[car] += dy;
        if (input.has(InputFire1))
            m_state.fired[car] += 1;
        if (input.has(InputFire2))
            m_state.fired[car] += 100;
        if (m_state.x[car] / 50 != before && onBump)
            onBump(m_state.steps, car + 1);
    }

    State m_state;
};

static_assert(sk2::net::SteppedRace<Race>);

} // namespace toy
