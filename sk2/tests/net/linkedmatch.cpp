// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkedmatch.h"

#include <algorithm>

namespace linked {

using namespace sk2::net;

SimulatedLink::SimulatedLink(const LinkConditions &conditions, std::uint32_t seed)
    : m_conditions(conditions)
    , m_random(seed)
{}

// Reliable messages are never lost or doubled. Any other message may be dropped with probability
// `loss`, or queued twice with separate jitter draws, so copies and later messages can overtake
// earlier ones.
void SimulatedLink::send(int from, Microseconds now, const Message &message)
{
    if (m_cut[from])
        return;
    const int to = 1 - from;
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::uniform_int_distribution<int> jitter(0, m_conditions.jitterMs * 1000);
    // With latencySteps 3, for example, every message is delayed by 50,001 µs before jitter is
    // added.
    const Microseconds latency = m_conditions.latencySteps * StepTime;
    if (IsReliable(TypeOf(message))) {
        // Late but whole and in order, as ENet's reliable channel delivers.
        const Microseconds at = std::max(now + latency + jitter(m_random), m_lastReliable[to]);
        m_lastReliable[to] = at;
        m_toward[to].push_back({at, m_order++, message});
        return;
    }
    if (chance(m_random) < m_conditions.loss)
        return;
    const int copies = chance(m_random) < m_conditions.duplicates ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy)
        m_toward[to].push_back({now + latency + jitter(m_random), m_order++, message});
}

std::vector<Message> SimulatedLink::arrived(int to, Microseconds now)
{
    std::vector<InFlight> &queue = m_toward[to];
    std::vector<InFlight> due;
    // The partition keeps still-travelling messages at the front and moves those due (at <= now)
    // to the tail, without changing the relative order within either group.
    const auto split =
        std::stable_partition(queue.begin(), queue.end(), [now](const InFlight &m) { return m.at > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(queue.end()));
    queue.erase(split, queue.end());
    std::sort(due.begin(), due.end(), [](const InFlight &a, const InFlight &b) {
        // The send order breaks ties, so messages due at the same microsecond come out in the
        // order they were sent.
        return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    std::vector<Message> messages;
    for (InFlight &message : due)
        messages.push_back(std::move(message.message));
    return messages;
}

StepInput Side::nextInput()
{
    // A player holds a combination of keys for a short while, then changes it: often enough that the
    // other side's predictions keep failing.
    if (heldFor-- <= 0) {
        held = StepInput{static_cast<std::uint8_t>(inputs() & InputBitsMask)};
        heldFor = static_cast<int>(inputs() % 12);
    }
    return held;
}

LinkedMatch::LinkedMatch(const LinkConditions &conditions, int inputDelay, std::uint32_t seed)
    : m_link(conditions, seed)
{
    for (int index = 0; index < 2; ++index) {
        Side &side = m_sides[index];
        side.index = index;
        // Each side gets its own stream, so the two players press different keys, yet one seed
        // always replays the same match.
        side.inputs.seed(seed * 7 + static_cast<std::uint32_t>(index));
        const RollbackOptions options{index + 1, 1, inputDelay};
        side.session = std::make_unique<RollbackSession<toy::Race>>(
            side.race, options, [this, index](const Message &message) { m_link.send(index, m_now, message); },
            0);
        side.engine().setConfirmedListener(
            [&side](const ConfirmedStep &step) { side.confirmed.push_back(step); });
        // Bumps raised while re-running steps are only counted, and bumps from first runs are
        // logged by step, so the two kinds can be told apart.
        side.race.onBump = [&side](std::int32_t step, int) {
            if (side.engine().rerunning())
                ++side.bumpsRerun;
            else
                side.bumpsPlayed.push_back(step);
        };
    }
}

void LinkedMatch::tick(Side &side)
{
    const StepInput input = side.nextInput();
    const StepNumber before = side.engine().currentStep();
    const Tick previous = side.lastTick;
    side.lastTick = side.session->advance(m_now / 1000, input);
    // This counts ticks that step on right after a tick that returned Stopped.
    if (previous == Tick::Stopped && side.lastTick != Tick::Stopped)
        ++side.runsOnAfterStop;
    ++side.ticks;
    switch (side.lastTick) {
    case Tick::Stepped:
        // Corrections run the steps before `before` again; the step run for the first time is `before`.
        side.sampled.push_back({before, input});
        break;
    case Tick::Held:
        ++side.holds;
        break;
    case Tick::Waiting:
        ++side.waits;
        break;
    case Tick::Paused:
    case Tick::Stopped:
    case Tick::Over:
        break;
    }
}

bool LinkedMatch::runUntil(const std::function<bool()> &done, Microseconds limit)
{
    const Microseconds end = m_now + limit;
    while (m_now < end) {
        if (done())
            return true;
        m_now += 1000;
        for (Side &side : m_sides) {
            // A stopped side neither receives nor ticks; its incoming messages wait in the link.
            if (!side.running)
                continue;
            for (const Message &message : m_link.arrived(side.index, m_now))
                side.session->receive(m_now / 1000, message);
            // Adding period to nextTick, rather than to now, keeps the side's rate. With a period
            // of 16,667 µs on a millisecond clock, the first two ticks after a start at 0 fall at
            // 17,000 and 34,000 µs.
            if (side.nextTick <= m_now) {
                side.nextTick += side.period;
                tick(side);
            }
        }
    }
    return done();
}

// hashes[i] is the state hash after steps[i]'s inputs have run on a fresh race, with no rollback
// involved.
std::vector<std::uint64_t> OfflineHashes(const std::vector<ConfirmedStep> &steps)
{
    toy::Race race;
    std::vector<std::uint64_t> hashes;
    for (const ConfirmedStep &step : steps) {
        race.step(step.inputs);
        hashes.push_back(race.stateHash());
    }
    return hashes;
}

} // namespace linked
