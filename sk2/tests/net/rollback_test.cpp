// SPDX-License-Identifier: GPL-3.0-or-later
// The rollback session between two toy races on a simulated link: the same race on both sides as
// offline, the own input's timing, events played once, the clocks kept together, the waits, the
// silent peer, disagreeing machines, the pause, and what a peer may send beyond its bounds.
#include "linkedmatch.h"

#include "net/nettexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <utility>

namespace {

using namespace sk2::net;
using linked::LinkConditions;
using linked::LinkedMatch;
using linked::Microseconds;
using linked::Side;

constexpr Microseconds Second = 1'000'000;

struct LinkCase
{
    const char *name;
    LinkConditions link;
    int inputDelay;
};

// One-way delays of 0, 3 and 9 steps; jitter of 40 ms reorders the inputs of neighbouring ticks.
const LinkCase LinkCases[] = {
    {"Direct", {0, 0, 0.0, 0.0}, 0},        {"DirectLossy", {0, 30, 0.05, 0.05}, 0},
    {"ThreeSteps", {3, 40, 0.05, 0.05}, 1}, {"ThreeStepsNoDelay", {3, 40, 0.05, 0.05}, 0},
    {"NineSteps", {9, 40, 0.05, 0.05}, 2},  {"NineStepsLongDelay", {9, 40, 0.05, 0.05}, 4},
};

void PrintTo(const LinkCase &link, std::ostream *out)
{
    *out << link.name;
}

class RollbackLink : public testing::TestWithParam<LinkCase>
{
protected:
    static constexpr std::size_t Steps = 1200;

    // Both sides have confirmed `Steps` steps.
    void runMatch(LinkedMatch &match)
    {
        ASSERT_TRUE(match.runUntil(
            [&] {
                return match.side(0).confirmed.size() >= Steps && match.side(1).confirmed.size() >= Steps;
            },
            120 * Second));
        for (int index = 0; index < 2; ++index)
            ASSERT_EQ(match.side(index).engine().ending(), Ending::None)
                << match.side(index).engine().statusText().toStdString();
    }
};

TEST_P(RollbackLink, EveryConfirmedStepHasTheHashOfTheSameInputsPlayedOffline)
{
    LinkedMatch match(GetParam().link, GetParam().inputDelay);
    runMatch(match);
    const Side &host = match.side(0);
    const Side &joiner = match.side(1);
    const std::vector<std::uint64_t> offline = linked::OfflineHashes(host.confirmed);
    for (std::size_t step = 0; step < Steps; ++step) {
        ASSERT_EQ(host.confirmed[step].step, StepNumber(step));
        ASSERT_EQ(joiner.confirmed[step].step, StepNumber(step));
        ASSERT_EQ(host.confirmed[step].inputs, joiner.confirmed[step].inputs) << "step " << step;
        ASSERT_EQ(host.confirmed[step].hashAfter, offline[step]) << "step " << step;
        ASSERT_EQ(joiner.confirmed[step].hashAfter, offline[step]) << "step " << step;
    }
    // The link made the sides guess wrong and run steps again.
    EXPECT_GT(host.race.stepsRun + joiner.race.stepsRun,
              std::int64_t(host.engine().currentStep()) + joiner.engine().currentStep());
}

TEST_P(RollbackLink, OwnInputTakesEffectOnTheNextStepPlusTheInputDelay)
{
    LinkedMatch match(GetParam().link, GetParam().inputDelay);
    runMatch(match);
    const int delay = GetParam().inputDelay;
    for (int index = 0; index < 2; ++index) {
        const Side &side = match.side(index);
        const int player = index + 1;
        for (int step = 0; step < delay; ++step)
            EXPECT_EQ(side.confirmed[std::size_t(step)].inputs.of(player), StepInput{})
                << "player " << player;
        int checked = 0;
        for (const linked::Sampled &sample : side.sampled) {
            const auto effect = std::size_t(sample.step + delay);
            if (effect >= Steps)
                break;
            ASSERT_EQ(side.confirmed[effect].inputs.of(player), sample.input)
                << "player " << player << ", input read before step " << sample.step;
            // The window's own view, at once: the step ran with the input the first time too.
            ASSERT_EQ(side.race.applied[effect].of(player), sample.input);
            ++checked;
        }
        EXPECT_GE(checked, int(Steps) - delay);
    }
}

TEST_P(RollbackLink, EventsOfStepsRunAgainAreNotPlayedTwice)
{
    LinkedMatch match(GetParam().link, GetParam().inputDelay);
    runMatch(match);
    for (int index = 0; index < 2; ++index) {
        const Side &side = match.side(index);
        EXPECT_TRUE(std::is_sorted(side.bumpsPlayed.begin(), side.bumpsPlayed.end()));
        // A step raises at most two bumps (one per car): more would be a step played again.
        std::multiset<std::int32_t> perStep(side.bumpsPlayed.begin(), side.bumpsPlayed.end());
        for (const std::int32_t step : perStep)
            ASSERT_LE(perStep.count(step), 2u) << "step " << step;
        EXPECT_FALSE(side.bumpsPlayed.empty());
    }
    if (GetParam().link.loss > 0) {
        EXPECT_GT(match.side(0).bumpsRerun + match.side(1).bumpsRerun, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Links, RollbackLink, testing::ValuesIn(LinkCases),
                         [](const testing::TestParamInfo<LinkCase> &link) {
                             return std::string(link.param.name);
                         });

// The largest difference of the two sides' steps over `duration`.
int LargestLead(LinkedMatch &match, Microseconds duration)
{
    int largest = 0;
    match.runUntil(
        [&] {
            largest = std::max(largest, std::abs(match.side(0).engine().currentStep() -
                                                 match.side(1).engine().currentStep()));
            return false;
        },
        duration);
    return largest;
}

TEST(RollbackClock, TheSideBehindIsCaughtUp)
{
    // The joiner starts a second late and its clock runs 1% slow.
    LinkedMatch match({3, 10, 0.05, 0.0}, 1);
    match.delayStart(1, Second);
    match.side(1).period = linked::StepTime * 101 / 100;
    match.runUntil([] { return false; }, 20 * Second);
    EXPECT_LE(LargestLead(match, 20 * Second), 3);
    EXPECT_GT(match.side(0).holds, 10);
    EXPECT_LT(match.side(1).holds, match.side(0).holds / 4);
}

TEST(RollbackClock, EqualClocksHoldRarely)
{
    LinkedMatch match({3, 10, 0.05, 0.0}, 1);
    match.runUntil([] { return false; }, 30 * Second);
    EXPECT_LE(LargestLead(match, 10 * Second), 2);
    EXPECT_LT(match.side(0).holds + match.side(1).holds, 10);
    EXPECT_EQ(match.side(0).waits + match.side(1).waits, 0);
}

TEST(RollbackPeer, ASilentPeerMakesTheOtherWaitThenLeave)
{
    LinkedMatch match({3, 10, 0.05, 0.05}, 1);
    Side &host = match.side(0);
    Side &joiner = match.side(1);
    ASSERT_TRUE(match.runUntil([&] { return host.confirmed.size() >= 300; }, 30 * Second));
    joiner.running = false;
    match.link().cut(1);
    const Microseconds silentFrom = match.now();

    ASSERT_TRUE(match.runUntil([&] { return host.lastTick == Tick::Waiting; }, Second));
    // At most MaxPrediction steps past the joiner's last input, plus the inputs still on their way.
    EXPECT_LT(match.now() - silentFrom, 20 * linked::StepTime);
    EXPECT_EQ(host.engine().statusText(), WaitingText());
    EXPECT_EQ(host.engine().statusText(), QStringLiteral("Waiting for the other player\u2026"));
    const StepNumber heldAt = host.engine().currentStep();

    ASSERT_TRUE(match.runUntil([&] { return host.lastTick == Tick::Over; }, 10 * Second));
    // Five seconds after the last of the joiner's messages still on their way arrived.
    EXPECT_GE(match.now() - silentFrom, 5 * Second);
    EXPECT_LE(match.now() - silentFrom, 5 * Second + 3 * linked::StepTime + 10'000 + linked::StepTime + 1000);
    EXPECT_EQ(host.engine().currentStep(), heldAt);
    EXPECT_EQ(host.engine().ending(), Ending::PeerLeft);
    EXPECT_EQ(host.engine().statusText(), QStringLiteral("The other player has left"));
}

TEST(RollbackPeer, APeerThatSaysGoodbyeHasLeftAtOnce)
{
    LinkedMatch match({3, 0, 0.0, 0.0}, 1);
    ASSERT_TRUE(match.runUntil([&] { return match.side(0).confirmed.size() >= 60; }, 10 * Second));
    match.side(1).engine().leave();
    EXPECT_EQ(match.side(1).engine().ending(), Ending::Left);
    ASSERT_TRUE(match.runUntil([&] { return match.side(0).lastTick == Tick::Over; }, Second));
    EXPECT_LT(match.now(), 5 * Second);
    EXPECT_EQ(match.side(0).engine().ending(), Ending::PeerLeft);
}

TEST(RollbackHash, MachinesWhoseRacesDifferStopAtTheFirstComparedStep)
{
    LinkedMatch match({3, 10, 0.05, 0.05}, 1);
    match.side(1).race.divergeFrom = 100;
    ASSERT_TRUE(match.runUntil(
        [&] { return match.side(0).lastTick == Tick::Over && match.side(1).lastTick == Tick::Over; },
        10 * Second));
    for (int index = 0; index < 2; ++index) {
        const RollbackEngine &engine = match.side(index).engine();
        EXPECT_EQ(engine.lastAgreedStep(), 90);
        EXPECT_EQ(engine.ending(), Ending::Disagreed);
        EXPECT_EQ(engine.disagreementStep(), 120);
        EXPECT_EQ(engine.statusText(), QStringLiteral("The two games disagree at step 120"));
    }
    // Up to the step compared last before it, both agreed.
    EXPECT_EQ(match.side(0).confirmed[89].hashAfter, match.side(1).confirmed[89].hashAfter);
}

TEST(RollbackPause, APauseHoldsBothSidesUntilItsPlayerResumes)
{
    LinkedMatch match({3, 10, 0.0, 0.0}, 1);
    Side &host = match.side(0);
    Side &joiner = match.side(1);
    ASSERT_TRUE(match.runUntil([&] { return joiner.confirmed.size() >= 120; }, 10 * Second));
    joiner.engine().pause();
    ASSERT_TRUE(match.runUntil(
        [&] { return host.lastTick == Tick::Paused && joiner.lastTick == Tick::Paused; }, Second));
    EXPECT_EQ(host.engine().pausedBy(), 2);
    EXPECT_EQ(joiner.engine().pausedBy(), 2);

    const StepNumber hostAt = host.engine().currentStep();
    const StepNumber joinerAt = joiner.engine().currentStep();
    host.engine().resume(); // not the host's pause
    match.runUntil([] { return false; }, 2 * Second);
    EXPECT_EQ(host.engine().currentStep(), hostAt);
    EXPECT_EQ(joiner.engine().currentStep(), joinerAt);
    // Paused, each side still tells the other it is there.
    EXPECT_EQ(host.engine().ending(), Ending::None);

    joiner.engine().resume();
    ASSERT_TRUE(match.runUntil(
        [&] {
            return host.engine().currentStep() > hostAt + 30 && joiner.engine().currentStep() > joinerAt + 30;
        },
        2 * Second));
    EXPECT_EQ(host.engine().pausedBy(), 0);
}

TEST(RollbackPause, BothPausingAtOnceSettleOnPlayerOne)
{
    LinkedMatch match({3, 0, 0.0, 0.0}, 1);
    ASSERT_TRUE(match.runUntil([&] { return match.side(1).confirmed.size() >= 60; }, 10 * Second));
    match.side(0).engine().pause();
    match.side(1).engine().pause();
    match.runUntil([] { return false; }, Second);
    EXPECT_EQ(match.side(0).engine().pausedBy(), 1);
    EXPECT_EQ(match.side(1).engine().pausedBy(), 1);
    match.side(0).engine().resume();
    match.runUntil([] { return false; }, Second);
    EXPECT_EQ(match.side(0).lastTick, Tick::Stepped);
    EXPECT_EQ(match.side(1).lastTick, Tick::Stepped);
}

// How the host's predictions went wrong at the end of the race, for the seed of a match that shows it.
struct EndCase
{
    std::uint32_t seed;
    bool seemedToEndEarly; // the host held its race, then a correction let it run on
    bool seemedToEndLate;  // the host ran steps past the end, then a correction brought it back
};

void PrintTo(const EndCase &end, std::ostream *out)
{
    *out << "seed " << end.seed;
}

class RollbackEnd : public testing::TestWithParam<EndCase>
{
};

TEST_P(RollbackEnd, ARaceEndsOnBothSidesAtTheSameConfirmedStep)
{
    // The race ends when the joiner has fired enough: on the host the joiner's input is predicted, so
    // the host's race may seem to end early or late until the corrections come.
    const auto ended = [](const toy::Race &race) { return race.state().fired[1] >= 20000; };
    LinkedMatch match({9, 40, 0.05, 0.05}, 1, GetParam().seed);
    for (int index = 0; index < 2; ++index) {
        Side &side = match.side(index);
        side.engine().setHoldCondition([&side, ended] { return ended(side.race); });
    }
    ASSERT_TRUE(match.runUntil(
        [&] {
            return match.side(0).engine().settled() && match.side(1).engine().settled() &&
                   ended(match.side(0).race) && ended(match.side(1).race);
        },
        120 * Second));
    const Side &host = match.side(0);
    const StepNumber end = host.engine().currentStep();
    EXPECT_EQ(match.side(1).engine().currentStep(), end);
    EXPECT_EQ(host.race.stateHash(), match.side(1).race.stateHash());
    EXPECT_EQ(host.lastTick, Tick::Stopped);
    // The end is the first step after which the race, played offline, has ended.
    toy::Race offline;
    for (const ConfirmedStep &step : host.confirmed) {
        EXPECT_FALSE(ended(offline));
        offline.step(step.inputs);
    }
    EXPECT_TRUE(ended(offline));
    EXPECT_EQ(offline.stepNumber(), end);
    // The case this seed stands for did happen.
    EXPECT_EQ(host.runsOnAfterStop > 0, GetParam().seemedToEndEarly);
    EXPECT_EQ(host.sampled.back().step >= end, GetParam().seemedToEndLate);
}

INSTANTIATE_TEST_SUITE_P(Predictions, RollbackEnd,
                         testing::Values(EndCase{1, false, false}, EndCase{3, true, false},
                                         EndCase{4, true, true}));

// One engine fed by hand, for what a peer may send beyond the rules.
class LoneEngine : public testing::Test
{
protected:
    toy::Race race;
    std::vector<Message> sent;
    RollbackSession<toy::Race> session{
        race, {1, 1, 0}, [this](const Message &message) { sent.push_back(message); }, 0};

    void tick(int count)
    {
        for (int i = 0; i < count; ++i)
            session.advance(m_now += 16, StepInput{});
    }

    void receiveInputs(std::int32_t raceNumber, StepNumber first, int count, StepNumber ack = 0)
    {
        InputsMessage message;
        message.race = raceNumber;
        message.first = first;
        message.inputs.assign(std::size_t(count), StepInput{InputUp});
        message.ack = ack;
        // A peer as far on as this side, so that nothing is held for the clocks.
        message.step = session.engine().currentStep();
        session.receive(m_now, message);
    }

    Milliseconds m_now = 0;
};

TEST_F(LoneEngine, InputsFarAheadAreTakenOnlyWithinTheRing)
{
    for (StepNumber first = 0; first < 640; first += MaxInputsPerMessage)
        receiveInputs(1, first, MaxInputsPerMessage);
    tick(200);
    const RollbackEngine &engine = session.engine();
    EXPECT_EQ(engine.confirmedStep(), RollbackEngine::Capacity / 2);
    EXPECT_EQ(engine.currentStep(), RollbackEngine::Capacity / 2 + RollbackEngine::MaxPrediction);
    EXPECT_TRUE(engine.waiting());
    // Sent again, they are taken.
    receiveInputs(1, 60, MaxInputsPerMessage);
    tick(1);
    EXPECT_EQ(engine.currentStep(), 73);
    EXPECT_EQ(engine.confirmedStep(), 73);
}

TEST_F(LoneEngine, InputsAfterAGapOrOfAnotherRaceAreLeftAlone)
{
    receiveInputs(1, 5, 10);
    receiveInputs(2, 0, 10);
    tick(20);
    EXPECT_EQ(session.engine().confirmedStep(), 0);
    EXPECT_EQ(session.engine().currentStep(), RollbackEngine::MaxPrediction);
    receiveInputs(1, 0, 10);
    tick(1);
    EXPECT_EQ(session.engine().confirmedStep(), 9);
}

TEST_F(LoneEngine, AnAcknowledgementBeyondWhatWasSentChangesNothing)
{
    tick(5);
    receiveInputs(1, 0, 5, 1000);
    sent.clear();
    tick(1);
    const auto *inputs = std::get_if<InputsMessage>(&sent.back());
    ASSERT_NE(inputs, nullptr);
    // Everything sent is still repeated: the peer cannot have seen what was never sent.
    EXPECT_EQ(inputs->first, 0);
    EXPECT_EQ(inputs->inputs.size(), 6u);
}

} // namespace
