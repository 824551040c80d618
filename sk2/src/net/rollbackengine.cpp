// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/rollbackengine.h"

#include "net/nettexts.h"

#include <algorithm>
#include <limits>

namespace sk2::net {

namespace {

// The other side's inputs are taken this far beyond the confirmed step and no further; the ring keeps
// the rest of its room for own inputs not yet acknowledged.
constexpr StepNumber RemoteReach = RollbackEngine::Capacity / 2;

} // namespace

RollbackEngine::RollbackEngine(RollbackTarget &target, const RollbackOptions &options, Sender sender,
                               Milliseconds now)
    : m_target(target)
    , m_options(options)
    , m_send(std::move(sender))
    , m_lastHeard(now)
{
    m_options.localPlayer = m_options.localPlayer == 2 ? 2 : 1;
    m_options.inputDelay = std::clamp(m_options.inputDelay, 0, MaxInputDelay);
    // The steps before the delay has passed run with nothing pressed, on both sides alike.
    m_localKnown = m_options.inputDelay;
}

StepInputs RollbackEngine::inputsOf(StepInput local, StepInput remote) const
{
    StepInputs inputs;
    inputs.of(localPlayer()) = local;
    inputs.of(remotePlayer()) = remote;
    return inputs;
}

StepInput RollbackEngine::prediction() const
{
    return m_remoteKnown > 0 ? at(m_remoteKnown - 1).remote : StepInput{};
}

Tick RollbackEngine::advance(Milliseconds now, StepInput localInput)
{
    if (m_ending == Ending::None && now - m_lastHeard >= SilenceLimit)
        end(Ending::PeerLeft);
    if (m_ending != Ending::None)
        return m_lastTick = Tick::Over;

    correct();
    confirm();
    if (m_ending != Ending::None)
        return m_lastTick = Tick::Over;

    Tick tick = Tick::Stepped;
    if (m_pausedBy != 0) {
        tick = Tick::Paused;
    } else if (holding()) {
        tick = Tick::Stopped;
    } else if (m_current >= m_remoteKnown + MaxPrediction) {
        tick = Tick::Waiting;
    } else if (m_clock.shouldHold()) {
        tick = Tick::Held;
    } else {
        // The input read now is for the step the delay names; the steps before it are settled.
        at(m_localKnown).local = StepInput{static_cast<std::uint8_t>(localInput.bits & InputBitsMask)};
        ++m_localKnown;
        runStep();
        confirm();
    }
    if (m_ending != Ending::None)
        return m_lastTick = Tick::Over;
    // Sent every tick, stepped or not: it repeats what the other side lacks and says this side is there.
    sendInputs();
    return m_lastTick = tick;
}

void RollbackEngine::correct()
{
    if (m_firstWrong < 0)
        return;
    const StepNumber from = m_firstWrong;
    const StepNumber to = m_current;
    m_firstWrong = -1;
    m_target.restoreSnapshot(from % SnapshotSlots);
    m_current = from;
    // A race that, corrected, has ended earlier than it seemed stays at its end: the steps it showed
    // beyond it never were.
    while (m_current < to && !holding())
        runStep();
}

bool RollbackEngine::holding() const
{
    return m_holdCondition && m_holdCondition();
}

void RollbackEngine::runStep()
{
    StepRecord &record = at(m_current);
    const bool known = m_current < m_remoteKnown;
    record.remoteUsed = known ? record.remote : prediction();
    // A step run on a prediction may have to be run again: keep the state before it.
    if (!known)
        m_target.keepSnapshot(m_current % SnapshotSlots);
    m_rerunning = m_current < m_highestRun;
    m_target.runStep(inputsOf(record.local, record.remoteUsed));
    m_rerunning = false;
    record.hashAfter = m_target.hashNow();
    ++m_current;
    m_highestRun = std::max(m_highestRun, m_current);
}

void RollbackEngine::confirm()
{
    const StepNumber reach = std::min(m_remoteKnown, m_current);
    for (; m_confirmed < reach && m_ending == Ending::None; ++m_confirmed) {
        const StepRecord &record = at(m_confirmed);
        if (m_confirmedListener)
            m_confirmedListener({m_confirmed, inputsOf(record.local, record.remote), record.hashAfter});
        const StepNumber after = m_confirmed + 1;
        if (after % HashInterval != 0)
            continue;
        m_send(HashMessage{m_options.race, after, record.hashAfter});
        if (const std::optional<StepNumber> differs = m_hashes.local(after, record.hashAfter)) {
            m_disagreement = *differs;
            end(Ending::Disagreed);
        }
    }
}

void RollbackEngine::sendInputs()
{
    const StepNumber from = std::max({m_peerAck, m_localKnown - MaxInputsPerMessage, StepNumber(0)});
    InputsMessage message;
    message.race = m_options.race;
    message.first = from;
    for (StepNumber step = from; step < m_localKnown; ++step)
        message.inputs.push_back(at(step).local);
    message.ack = m_remoteKnown;
    message.step = m_current;
    message.advantage = m_clock.localAdvantage();
    m_send(message);
}

void RollbackEngine::receive(Milliseconds now, const Message &message)
{
    if (m_ending != Ending::None)
        return;
    if (const auto *inputs = std::get_if<InputsMessage>(&message)) {
        if (inputs->race == m_options.race)
            takeInputs(now, *inputs);
    } else if (const auto *hash = std::get_if<HashMessage>(&message)) {
        if (hash->race == m_options.race) {
            m_lastHeard = now;
            takeHash(*hash);
        }
    } else if (const auto *paused = std::get_if<PauseMessage>(&message)) {
        m_lastHeard = now;
        takePause(paused->player);
    } else if (const auto *resumed = std::get_if<ResumeMessage>(&message)) {
        m_lastHeard = now;
        if (resumed->player == remotePlayer() && m_pausedBy == remotePlayer())
            m_pausedBy = 0;
    } else if (std::holds_alternative<ByeMessage>(message)) {
        end(Ending::PeerLeft);
    }
}

void RollbackEngine::takeInputs(Milliseconds now, const InputsMessage &message)
{
    m_lastHeard = now;
    // What the other side says it holds of ours only grows; a claim beyond what was sent is no news.
    if (message.ack <= m_localKnown)
        m_peerAck = std::max(m_peerAck, message.ack);
    m_clock.observe(m_current, message.step, message.advantage);
    // Only a run of inputs that continues the known ones is taken; a packet after a gap waits for one
    // that fills it (every packet repeats from what this side acknowledged).
    if (message.first > m_remoteKnown)
        return;
    const StepNumber reach = m_confirmed + RemoteReach;
    const auto count = static_cast<StepNumber>(message.inputs.size());
    for (StepNumber step = m_remoteKnown; step < message.first + count && step < reach; ++step) {
        const StepInput input = message.inputs[static_cast<std::size_t>(step - message.first)];
        StepRecord &record = at(step);
        record.remote = input;
        if (step < m_current && record.remoteUsed != input && m_firstWrong < 0)
            m_firstWrong = step;
        ++m_remoteKnown;
    }
}

void RollbackEngine::takeHash(const HashMessage &message)
{
    if (const std::optional<StepNumber> differs = m_hashes.remote(message.step, message.hash)) {
        m_disagreement = *differs;
        end(Ending::Disagreed);
    }
}

void RollbackEngine::takePause(int player)
{
    if (player != remotePlayer())
        return;
    // When both pause at once, both settle on player 1's pause, so that the same player resumes on
    // both machines.
    m_pausedBy = m_pausedBy == 0 ? player : std::min(m_pausedBy, player);
}

void RollbackEngine::pause()
{
    if (m_ending != Ending::None || m_pausedBy != 0)
        return;
    m_pausedBy = localPlayer();
    m_send(PauseMessage{localPlayer()});
}

void RollbackEngine::resume()
{
    if (m_ending != Ending::None || m_pausedBy != localPlayer())
        return;
    m_pausedBy = 0;
    m_send(ResumeMessage{localPlayer()});
}

void RollbackEngine::leave()
{
    if (m_ending != Ending::None)
        return;
    m_send(ByeMessage{ByeReason::Leaving});
    end(Ending::Left);
}

void RollbackEngine::peerGone()
{
    if (m_ending == Ending::None)
        end(Ending::PeerLeft);
}

void RollbackEngine::end(Ending ending)
{
    m_ending = ending;
    m_pausedBy = 0;
}

QString RollbackEngine::statusText() const
{
    switch (m_ending) {
    case Ending::PeerLeft:
        return PeerLeftText();
    case Ending::Disagreed:
        return DisagreementText(m_disagreement);
    case Ending::Left:
        return {};
    case Ending::None:
        break;
    }
    return waiting() ? WaitingText() : QString();
}

} // namespace sk2::net
