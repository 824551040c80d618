// SPDX-License-Identifier: GPL-3.0-or-later
// What sk2 receives from the network: any bytes as one packet of a network match, and as a LAN answer.
// A packet the reader takes must be in range and written back to the very same bytes; the message then
// goes to a rollback session in the middle of a race, which must stay within its bounds whatever it
// is told.
#include "fuzzsupport.h"

#include "net/discovery.h"
#include "net/messages.h"
#include "net/rollbacksession.h"

#include <cstdint>

namespace {

// The smallest race the session can run: a counter mixed with both inputs.
struct CountingRace
{
    std::uint64_t state = 1;
    std::int32_t steps = 0;

    void step(const sk2::net::StepInputs &inputs)
    {
        state = state * 6364136223846793005ull + inputs.player1.bits * 64u + inputs.player2.bits + 1;
        ++steps;
    }
    std::int32_t stepNumber() const { return steps; }
    std::uint64_t stateHash() const { return state ^ std::uint64_t(steps); }
    CountingRace snapshot() const { return *this; }
    void restore(const CountingRace &other) { *this = other; }
};

void CheckMessage(const sk2::net::Message &message)
{
    using namespace sk2::net;
    if (const auto *inputs = std::get_if<InputsMessage>(&message)) {
        fuzz::Check(inputs->inputs.size() <= std::size_t(MaxInputsPerMessage), "too many inputs taken");
        for (const StepInput input : inputs->inputs)
            fuzz::Check((input.bits & ~InputBitsMask) == 0, "an input bit beyond the six");
    }
    if (const auto *setup = std::get_if<MatchSetupMessage>(&message))
        fuzz::Check(MatchSetupFault(setup->setup).isEmpty(), "a set-up taken that cannot be raced");
}

// A session that has run a while on inputs of its own, then hears the message between its ticks.
void Deliver(const sk2::net::Message &message)
{
    using namespace sk2::net;
    CountingRace race;
    RollbackSession<CountingRace> session(
        race, {2, 1, 2}, [](const Message &) {}, 0);
    InputsMessage known{1, 0, std::vector<StepInput>(20, StepInput{InputUp}), 0, 0, 0};
    session.receive(0, known);
    Milliseconds now = 0;
    for (int round = 0; round < 3; ++round) {
        for (int tick = 0; tick < 12; ++tick)
            session.advance(now += 16, StepInput{InputLeft});
        session.receive(now, message);
        const RollbackEngine &engine = session.engine();
        fuzz::Check(engine.confirmedStep() <= engine.currentStep(), "a step confirmed before it ran");
        fuzz::Check(engine.currentStep() <= engine.confirmedStep() + RollbackEngine::MaxPrediction + 1,
                    "more steps predicted than allowed");
        fuzz::Check(race.stepNumber() == engine.currentStep(),
                    "the race and the session disagree on the step");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt(fuzz::Qt::Core);
    const QByteArrayView packet(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (const std::optional<sk2::net::Message> message = sk2::net::ReadMessage(packet)) {
        fuzz::Check(sk2::net::WriteMessage(*message) == packet,
                    "a message taken is not written back as read");
        CheckMessage(*message);
        Deliver(*message);
    }
    if (const std::optional<sk2::net::LanAnswer> answer = sk2::net::ReadLanAnswer(packet))
        fuzz::Check(sk2::net::WriteLanAnswer(*answer) == packet,
                    "a LAN answer taken is not written back as read");
    return 0;
}
