// SPDX-License-Identifier: GPL-3.0-or-later
// sk2's network match: the traffic of a race, per direction, and what a correction costs the rollback
// session itself.
//
// BM_MatchTrafficPerDirection runs two rollback sessions over real ENet transports on 127.0.0.1 for a
// few seconds of real time, each ticking at 60 Hz with inputs that change every few steps, and counts
// the bytes each side sent as UDP payload, ENet's headers, acknowledgements and pings included (the
// goal is at most 4 KB per second each way). The races are the tests' toy race: the traffic depends on
// the steps and inputs, not on what a step computes.
//
// BM_RollbackEightSteps times one tick whose prediction proved wrong eight steps back: restoring the
// snapshot and running the eight steps again, with the toy race, so it is the session's own share of
// the cost; the race's steps come on top of it.
#include "../sk2/tests/net/toyrace.h"

#include "net/rollbacksession.h"
#include "net/transport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using namespace sk2::net;

HelloMessage Hello(const QString &name)
{
    return {QStringLiteral("bench"), QStringLiteral("here"), {name, 0, 1, 10}};
}

bool ServiceUntil(const std::function<bool()> &condition, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

// One side of the match: its transport, its race and its session, wired together.
struct MatchSide
{
    MatchSide(int player, std::unique_ptr<Transport> link)
        : transport(std::move(link))
    {
        const RollbackOptions options{player, 1, 1};
        session = std::make_unique<RollbackSession<toy::Race>>(
            race, options, [this](const Message &message) { transport->send(message); }, clock.elapsed());
        QObject::connect(transport.get(), &Transport::received,
                         [this](const Message &message) { session->receive(clock.elapsed(), message); });
    }

    StepInput input(int tick) const
    {
        // A player changes keys every few steps; the two players differently.
        const int phase = tick / (transport->state() == Transport::State::Connected ? 5 : 7);
        return StepInput{static_cast<std::uint8_t>((phase * 13 + tick / 11) & InputBitsMask)};
    }

    QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    std::unique_ptr<Transport> transport;
    toy::Race race;
    std::unique_ptr<RollbackSession<toy::Race>> session;
};

void BM_MatchTrafficPerDirection(benchmark::State &state)
{
    constexpr int Steps = 180; // three seconds
    double hostSent = 0;
    double joinerSent = 0;
    for (auto _ : state) {
        auto hostLink = std::make_unique<Transport>(Hello(QStringLiteral("Anna")));
        auto joinerLink = std::make_unique<Transport>(Hello(QStringLiteral("Bo")));
        if (!hostLink->host(0, QStringLiteral("127.0.0.1"))) {
            state.SkipWithError("cannot host on 127.0.0.1");
            return;
        }
        joinerLink->join(QStringLiteral("127.0.0.1"), hostLink->port());
        if (!ServiceUntil(
                [&] {
                    return hostLink->state() == Transport::State::Connected &&
                           joinerLink->state() == Transport::State::Connected;
                },
                5000)) {
            state.SkipWithError("the transports did not connect");
            return;
        }
        MatchSide host(1, std::move(hostLink));
        MatchSide joiner(2, std::move(joinerLink));
        const Traffic hostBefore = host.transport->traffic();
        const Traffic joinerBefore = joiner.transport->traffic();
        // The ticks come from a precise timer on the event loop, as the race's frames do.
        QElapsedTimer elapsed;
        QEventLoop loop;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setSingleShot(true);
        int tick = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            host.session->advance(host.clock.elapsed(), host.input(tick));
            joiner.session->advance(joiner.clock.elapsed(), joiner.input(tick));
            if (++tick == Steps) {
                loop.quit();
                return;
            }
            ticker.start(int(std::max<qint64>(0, tick * 1000 / 60 - elapsed.elapsed())));
        });
        elapsed.start();
        ticker.start(0);
        loop.exec();
        const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
        hostSent = double(host.transport->traffic().sent - hostBefore.sent) / seconds;
        joinerSent = double(joiner.transport->traffic().sent - joinerBefore.sent) / seconds;
        if (host.session->engine().confirmedStep() < Steps / 2)
            state.SkipWithError("the match did not get under way");
    }
    state.counters["host_to_joiner_bytes_per_s"] = hostSent;
    state.counters["joiner_to_host_bytes_per_s"] = joinerSent;
}
BENCHMARK(BM_MatchTrafficPerDirection)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RollbackEightSteps(benchmark::State &state)
{
    toy::Race race;
    RollbackSession<toy::Race> session(
        race, {1, 1, 0}, [](const Message &) {}, 0);
    Milliseconds now = 0;
    StepNumber remoteKnown = 0;
    std::uint8_t remote = InputLeft;
    for (auto _ : state) {
        // Outside the timing: steps run on predictions until the session waits, eight steps ahead;
        // then the other side's real inputs for them arrive, each unlike the prediction.
        state.PauseTiming();
        while (session.advance(now += 16, StepInput{InputUp}) != Tick::Waiting) {
        }
        remote = static_cast<std::uint8_t>(remote == InputLeft ? InputRight : InputLeft);
        const StepNumber current = session.engine().currentStep();
        InputsMessage inputs{
            1, remoteKnown, std::vector<StepInput>(std::size_t(current - remoteKnown), StepInput{remote}),
            0, current,     0};
        session.receive(now, inputs);
        remoteKnown = current;
        state.ResumeTiming();
        // The tick that goes back and runs the eight steps again, and then its own.
        session.advance(now += 16, StepInput{InputUp});
    }
    benchmark::DoNotOptimize(race.stateHash());
    state.counters["steps_run_per_tick"] = benchmark::Counter(
        double(race.stepsRun - session.engine().currentStep()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RollbackEightSteps)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
