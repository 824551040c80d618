// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Two rollback sessions over toy races, linked in one process on a simulated clock. The link between
// them delays every message by a number of steps, adds jitter (which also reorders the inputs), loses
// and doubles inputs; the reliable messages arrive late but whole and in order, as over ENet's reliable
// channel. Each side ticks at its own rate from its own start, reads a scripted input at each tick,
// and records what it ran, confirmed and played.

#include "net/rollbacksession.h"
#include "toyrace.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace linked {

using Microseconds = std::int64_t;
inline constexpr Microseconds StepTime = 16'667;

struct LinkConditions
{
    int latencySteps = 0;    // one way
    int jitterMs = 0;        // added to each message, 0 .. jitterMs
    double loss = 0.0;       // share of inputs messages lost
    double duplicates = 0.0; // share of inputs messages that arrive twice
};

class SimulatedLink
{
public:
    SimulatedLink(const LinkConditions &conditions, std::uint32_t seed);

    void send(int from, Microseconds now, const sk2::net::Message &message);
    // The messages that have arrived at side `to` by now, in the order they arrived.
    std::vector<sk2::net::Message> arrived(int to, Microseconds now);
    // Nothing that side `from` sends from now on arrives.
    void cut(int from) { m_cut[from] = true; }

private:
    struct InFlight
    {
        Microseconds at;
        std::uint64_t order;
        sk2::net::Message message;
    };

    LinkConditions m_conditions;
    std::mt19937 m_random;
    std::vector<InFlight> m_toward[2];
    Microseconds m_lastReliable[2] = {0, 0};
    std::uint64_t m_order = 0;
    bool m_cut[2] = {false, false};
};

// What a side read at a tick where it ran a step: the step that ran for the first time and the input.
struct Sampled
{
    sk2::net::StepNumber step;
    sk2::net::StepInput input;
};

struct Side
{
    int index = 0; // 0: player 1, the host; 1: player 2
    toy::Race race;
    std::unique_ptr<sk2::net::RollbackSession<toy::Race>> session;
    Microseconds period = StepTime;
    Microseconds nextTick = 0;
    bool running = true;
    std::mt19937 inputs;
    sk2::net::StepInput held;
    int heldFor = 0;

    std::vector<sk2::net::ConfirmedStep> confirmed;
    std::vector<Sampled> sampled;
    std::vector<std::int32_t> bumpsPlayed; // the step of each bump played
    int bumpsRerun = 0;                    // bumps raised during re-runs and dropped
    int ticks = 0;
    int holds = 0;
    int waits = 0;
    int runsOnAfterStop = 0; // ticks that ran on after the hold condition had held new steps
    sk2::net::Tick lastTick = sk2::net::Tick::Stepped;

    sk2::net::RollbackEngine &engine() { return session->engine(); }
    const sk2::net::RollbackEngine &engine() const { return session->engine(); }
    sk2::net::StepInput nextInput();
};

class LinkedMatch
{
public:
    LinkedMatch(const LinkConditions &conditions, int inputDelay, std::uint32_t seed = 1);
    LinkedMatch(const LinkedMatch &) = delete;
    LinkedMatch &operator=(const LinkedMatch &) = delete;

    Side &side(int index) { return m_sides[index]; }
    SimulatedLink &link() { return m_link; }
    Microseconds now() const { return m_now; }

    // Runs the simulated clock a millisecond at a time until `done` holds or `limit` has passed;
    // returns whether `done` came true.
    bool runUntil(const std::function<bool()> &done, Microseconds limit);
    // Starts side `index` this much later than the other.
    void delayStart(int index, Microseconds delay) { m_sides[index].nextTick += delay; }

private:
    void tick(Side &side);

    SimulatedLink m_link;
    Side m_sides[2];
    Microseconds m_now = 0;
};

// The hashes a fresh race gives when it runs the given steps' inputs offline, one after each step.
std::vector<std::uint64_t> OfflineHashes(const std::vector<sk2::net::ConfirmedStep> &steps);

} // namespace linked
