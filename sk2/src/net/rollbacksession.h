// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One race of a network match: a SteppedRace driven by the RollbackEngine. The session keeps the
// race's snapshots for the engine and passes everything else through; see rollbackengine.h for how
// the race advances and racecontract.h for what a race must offer.
//
//     RollbackSession<Race> session(race, {localPlayer, raceNumber, inputDelay}, send, clock.now());
//     each 60 Hz tick:   session.advance(clock.now(), ReadStepInput(device));
//     each arrival:      session.receive(clock.now(), message);
//     in a sound handler: if (session.rerunning()) return;

#include "net/racecontract.h"
#include "net/rollbackengine.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

namespace sk2::net {

template<SteppedRace Race> class RollbackSession final : private RollbackTarget
{
public:
    using Snapshot = std::remove_cvref_t<decltype(std::declval<const Race &>().snapshot())>;

    // The race must stand before its first step.
    RollbackSession(Race &race, const RollbackOptions &options, RollbackEngine::Sender sender,
                    Milliseconds now)
        : m_race(race)
        , m_engine(checkedStart(race), options, std::move(sender), now)
    {}

    RollbackEngine &engine() { return m_engine; }
    const RollbackEngine &engine() const { return m_engine; }

    Tick advance(Milliseconds now, StepInput localInput) { return m_engine.advance(now, localInput); }
    void receive(Milliseconds now, const Message &message) { m_engine.receive(now, message); }
    bool rerunning() const { return m_engine.rerunning(); }

private:
    RollbackTarget &checkedStart(Race &race)
    {
        if (race.stepNumber() != 0)
            throw std::logic_error("a network race starts before its first step");
        return *this;
    }

    void runStep(const StepInputs &inputs) override { m_race.step(inputs); }
    std::uint64_t hashNow() const override { return m_race.stateHash(); }
    void keepSnapshot(int slot) override { m_snapshots[static_cast<std::size_t>(slot)] = m_race.snapshot(); }
    void restoreSnapshot(int slot) override
    {
        const std::optional<Snapshot> &snapshot = m_snapshots[static_cast<std::size_t>(slot)];
        if (!snapshot)
            throw std::logic_error("a network race went back to a snapshot it never kept");
        m_race.restore(*snapshot);
    }

    Race &m_race;
    std::array<std::optional<Snapshot>, RollbackEngine::SnapshotSlots> m_snapshots;
    RollbackEngine m_engine;
};

} // namespace sk2::net
