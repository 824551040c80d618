// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Rollback: one race run on two machines with only the players' inputs crossing between them.
//
// Each 60 Hz tick the caller hands the engine its own player's input (advance). The input takes effect
// on the next step plus the input delay, on both machines. The other player's input for a step is
// often not here yet: the engine predicts it (the last one known) and runs the step anyway, so the
// own car answers at once. When the real input arrives and differs from the prediction, the next
// advance puts the race back to the snapshot before the first wrong step, the last state computed
// only from confirmed inputs, and runs the steps up to the present again, all within that tick.
//
// Bounds: at most MaxPrediction steps run on predictions; beyond that the engine holds the race and
// says "Waiting for the other player…". Every HashInterval steps the two sides exchange the state hash
// of a confirmed step; if they differ the race ends with "The two games disagree at step N". A side
// that hears nothing of the other for SilenceLimit ends with "The other player has left". Clocks are
// kept together by ClockSync: the side that runs ahead holds a step now and then.
//
// Events and re-runs: a step runs for the first time when the player sees it; a step run again after
// a correction has been seen already. While a step runs, rerunning() tells which: whoever plays the
// race's events (sounds, rumble) drops those raised while it is true, so each plays once, in the
// version the player saw. (A sound that only the corrected version would have made is not heard.)
//
// The engine knows the race only through RollbackTarget; RollbackSession adapts any SteppedRace. It
// sends through the Sender it is given and takes what arrives through receive(); times are
// milliseconds of a clock the caller owns, so tests run it on a simulated one. Nothing grows: inputs,
// snapshots and waiting hashes live in rings of fixed size, and whatever the other side sends beyond
// them is dropped.

#include "net/clocksync.h"
#include "net/hashcheck.h"
#include "net/messages.h"
#include "net/racecontract.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace sk2::net {

using Milliseconds = std::int64_t;

// The race as the engine drives it.
class RollbackTarget
{
public:
    virtual ~RollbackTarget() = default;
    virtual void runStep(const StepInputs &inputs) = 0;
    virtual std::uint64_t hashNow() const = 0;
    // Snapshots of the present state, kept in numbered places 0 .. SnapshotSlots - 1.
    virtual void keepSnapshot(int slot) = 0;
    virtual void restoreSnapshot(int slot) = 0;
};

struct RollbackOptions
{
    int localPlayer = 1;         // 1 on the host, 2 on the joiner
    std::int32_t race = 1;       // the race of the match, which tags every message
    std::int32_t inputDelay = 1; // 0 .. MaxInputDelay steps
};

// What one tick did.
enum class Tick {
    Stepped, // ran the next step (after any corrections)
    Held,    // held a step to let the other side's clock catch up
    Waiting, // MaxPrediction steps ahead of the other side's inputs: nothing runs
    Paused,  // one of the players paused
    Stopped, // the hold condition holds new steps: corrections and messages go on
    Over,    // the session ended on this machine: see ending()
};

enum class Ending { None, Left, PeerLeft, Disagreed };

// A step whose inputs are confirmed on both sides, with the state hash after it.
struct ConfirmedStep
{
    StepNumber step = 0;
    StepInputs inputs;
    std::uint64_t hashAfter = 0;
};

class RollbackEngine
{
public:
    static constexpr int MaxPrediction = 8;
    static constexpr StepNumber HashInterval = HashCheck::HashInterval;
    static constexpr Milliseconds SilenceLimit = 5000;
    static constexpr int SnapshotSlots = 16;
    // Steps of inputs held in the ring; far more than the steps in flight.
    static constexpr int Capacity = 128;

    using Sender = std::function<void(const Message &)>;
    using ConfirmedListener = std::function<void(const ConfirmedStep &)>;

    RollbackEngine(RollbackTarget &target, const RollbackOptions &options, Sender sender, Milliseconds now);

    // One 60 Hz tick with the own player's input read now.
    Tick advance(Milliseconds now, StepInput localInput);
    // A message from the other side: inputs, hash, pause, resume and bye of this race are taken,
    // anything else is left alone.
    void receive(Milliseconds now, const Message &message);

    // The own player pauses or resumes; the other side follows. Only who paused can resume.
    void pause();
    void resume();
    // The own player leaves: the other side is told, and this race is over.
    void leave();
    // The transport lost the other side.
    void peerGone();

    // Asked before each new step, and before each step run again in a correction: while it says so,
    // no step runs, and confirmations and messages go on. The game holds a race that has ended here:
    // its end is final once settled(). A correction that shows the race had not ended after all (the
    // other car was predicted across the line) lets it run on; one that shows it ended earlier than it
    // seemed leaves it at that end.
    void setHoldCondition(std::function<bool()> hold) { m_holdCondition = std::move(hold); }
    // Every step run so far is confirmed, with no correction pending: what the race shows is final.
    bool settled() const { return m_confirmed == m_current && m_firstWrong < 0; }

    // Told of every confirmed step, in order (a replay records them).
    void setConfirmedListener(ConfirmedListener listener) { m_confirmedListener = std::move(listener); }

    int localPlayer() const { return m_options.localPlayer; }
    int remotePlayer() const { return 3 - m_options.localPlayer; }
    // The steps run so far: the race stands before this step.
    StepNumber currentStep() const { return m_current; }
    // The steps whose inputs both sides have settled; the race's state up to here is final.
    StepNumber confirmedStep() const { return m_confirmed; }
    // While a step runs: whether it runs again after a correction (see the top of this file).
    bool rerunning() const { return m_rerunning; }
    // 0, or the player (1 or 2) whose pause holds the race.
    int pausedBy() const { return m_pausedBy; }
    bool waiting() const { return m_lastTick == Tick::Waiting; }
    Ending ending() const { return m_ending; }
    StepNumber disagreementStep() const { return m_disagreement; }
    // The last step at which both sides' hashes were compared and agreed (0 before the first).
    StepNumber lastAgreedStep() const { return m_hashes.lastAgreed(); }
    // What to tell the player: the waiting or the end, or nothing.
    QString statusText() const;
    // How far ahead of the other side this side is, in sixteenths of a step (see ClockSync).
    int clockLead() const { return m_clock.lead(); }

private:
    struct StepRecord
    {
        StepInput local;
        StepInput remote;
        StepInput remoteUsed; // what the step last ran with
        std::uint64_t hashAfter = 0;
    };

    StepRecord &at(StepNumber step) { return m_steps[static_cast<std::size_t>(step % Capacity)]; }
    const StepRecord &at(StepNumber step) const { return m_steps[static_cast<std::size_t>(step % Capacity)]; }
    StepInputs inputsOf(StepInput local, StepInput remote) const;
    StepInput prediction() const;

    void takeInputs(Milliseconds now, const InputsMessage &message);
    void takeHash(const HashMessage &message);
    void takePause(int player);
    void correct();
    bool holding() const;
    void runStep();
    void confirm();
    void sendInputs();
    void end(Ending ending);

    RollbackTarget &m_target;
    RollbackOptions m_options;
    Sender m_send;
    ConfirmedListener m_confirmedListener;
    std::function<bool()> m_holdCondition;

    std::array<StepRecord, Capacity> m_steps{};
    StepNumber m_current = 0;
    StepNumber m_highestRun = 0; // the steps the player has seen
    StepNumber m_confirmed = 0;
    StepNumber m_localKnown = 0;  // own inputs known for steps before this
    StepNumber m_remoteKnown = 0; // the other side's inputs known for steps before this
    StepNumber m_firstWrong = -1; // the first step run on a prediction that proved wrong, or -1
    StepNumber m_peerAck = 0;     // own inputs the other side holds

    ClockSync m_clock;
    HashCheck m_hashes;
    Milliseconds m_lastHeard = 0;
    int m_pausedBy = 0;
    bool m_rerunning = false;
    Tick m_lastTick = Tick::Stepped;
    Ending m_ending = Ending::None;
    StepNumber m_disagreement = 0;
};

} // namespace sk2::net
