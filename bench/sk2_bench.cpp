// SPDX-License-Identifier: GPL-3.0-or-later
// One whole race frame of sk2 at 800 x 600, beside a plain copy of one 800 x 600 32-bit frame; the
// same frame shown in a 1920 x 1080 window, beside a plain copy of a 1920 x 1080 frame; and one step of
// a computer driver (what it sees of the race and what it decides), per car.
//
// The race frame is the real race form's frame on a headless screen: the track map, the four heads-up
// boxes, the cones in play, both cars driving with their track contact, all sprites drawn, the flip and
// the conversion of the 8-bit frame into the window's 32-bit pixels; then the two cars' off-road
// overlap tests against the back buffer. The scaled frame runs on the race form's own view, in a
// window of 1920 x 1080, and adds the view's painting: the picture scaled into the window, nearest
// neighbour, with black bars beside it (the goal is at most 2 ms for the whole of it).
#include "core/sk2settings.h"
#include "core/trackfile.h"
#include "dgc/headless.h"
#include "dgc/window/screenview.h"
#include "drive/racecomputer.h"
#include "race/racecaru2.h"
#include "win/profile.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using NoSound = sk2::dgc::NoAudioOutput;

void BM_RaceFrame800x600(benchmark::State &state)
{
    QTemporaryDir folder;
    sk2::win::SetWindowsDirectory(folder.path());
    sk2::SetTrackFolder(folder.path());
    sk2::OpenTrackFile();
    sk2::Settings().WriteInteger(sk2::Keys::LastPicked, 0);
    sk2::dgc::HeadlessDisplay display;
    sk2::race::RacePlatform platform;
    platform.display = &display;
    platform.audio = std::make_unique<NoSound>();
    sk2::race::Tskrace2game race(std::move(platform));
    race.OpenScreen();
    while (race.DGCScreen1.Fading()) // the intro
        race.DGCScreen1.StepFrame();
    // Both cars drive on by themselves (no devices steer them), touching the roadside now and then,
    // among the ten cones.
    race.Input1.reset();
    race.Input2.reset();
    const sk2::dgc::TDGCSurface &back = race.DGCScreen1.Back();
    for (auto _ : state) {
        for (sk2::dgc::TDGCRaceCar *car : {race.Car1, race.Car2}) {
            if (car->Speed() < 1)
                car->SetSpeed(4);
        }
        race.DGCScreen1.StepFrame();
        for (const sk2::dgc::TDGCRaceCar *car : {race.Car1, race.Car2})
            benchmark::DoNotOptimize(car->Image()->Overlaps(car->X(), car->Y(), back, 0, 0, true));
    }
    state.counters["presented"] = display.PresentCount();
    sk2::CloseTrackFile();
}
BENCHMARK(BM_RaceFrame800x600)->Unit(benchmark::kMicrosecond);

void BM_RaceFrameScaledTo1920x1080(benchmark::State &state)
{
    QTemporaryDir folder;
    sk2::win::SetWindowsDirectory(folder.path());
    sk2::SetTrackFolder(folder.path());
    sk2::OpenTrackFile();
    const sk2::Settings settings;
    settings.WriteInteger(sk2::Keys::LastPicked, 0);
    settings.WriteBool(sk2::Keys::Windowed, true);
    // A clock that stands still: the form's own frame loop runs no passes, the benchmark runs them.
    sk2::dgc::ManualClock clock;
    sk2::race::RacePlatform platform;
    platform.clock = &clock;
    platform.audio = std::make_unique<NoSound>();
    sk2::race::Tskrace2game race(std::move(platform));
    race.show();
    race.resize(1920, 1080);
    QCoreApplication::processEvents();
    race.OpenScreen();
    while (race.DGCScreen1.Fading())
        race.DGCScreen1.StepFrame();
    auto *view = race.findChild<sk2::dgc::DGCScreenView *>();
    if (!view || view->size() != QSize(1920, 1080)) {
        state.SkipWithError("the race's view is not 1920 x 1080");
        sk2::CloseTrackFile();
        return;
    }
    race.Input1.reset();
    race.Input2.reset();
    QImage window(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        for (sk2::dgc::TDGCRaceCar *car : {race.Car1, race.Car2}) {
            if (car->Speed() < 1)
                car->SetSpeed(4);
        }
        race.DGCScreen1.StepFrame();
        view->render(&window);
        benchmark::DoNotOptimize(window.constBits());
    }
    state.counters["racing"] = race.State() == sk2::race::RaceState::Racing;
    state.counters["frames"] = double(race.DGCScreen1.FramesRun());
    sk2::CloseTrackFile();
}
BENCHMARK(BM_RaceFrameScaledTo1920x1080)->Unit(benchmark::kMicrosecond);

// Two computer drivers race the default oval for a lap and a half while car 1's view of each frame is
// kept; then a third driver of the best skill looks at those views one after the other and decides,
// as a driver does when the race polls it (views made from the race and decisions timed): the goal
// is at most 20 microseconds per car and frame.
void BM_ComputerDriverStep(benchmark::State &state)
{
    QTemporaryDir folder;
    sk2::win::SetWindowsDirectory(folder.path());
    sk2::SetTrackFolder(folder.path());
    sk2::OpenTrackFile();
    sk2::Settings settings;
    settings.WriteInteger(sk2::Keys::LastPicked, 0);
    settings.WriteInteger(sk2::Keys::Laps, 99);
    for (int player : {1, 2}) {
        settings.WriteInteger(sk2::Keys::InputDevice(player), sk2::DeviceComputer);
        settings.WriteInteger(sk2::Keys::Skill(player), sk2::SkillHard);
    }
    // The race's clock moves on one refresh per frame, so that the drivers are polled as in a race.
    sk2::dgc::HeadlessDisplay display;
    sk2::dgc::ManualClock clock;
    display.AttachClock(&clock, 16);
    clock.Set(100000);
    sk2::race::RacePlatform platform;
    platform.display = &display;
    platform.clock = &clock;
    platform.audio = std::make_unique<NoSound>();
    sk2::race::Tskrace2game race(std::move(platform));
    race.OpenScreen();
    sk2::race::FixedSeedRandom random;
    const sk2::race::RaceScene scene{race.DGCScreen1, race.DGCSpriteMgr1, race.DGCSpriteMgr2, *race.DGCAudio1,
                                     race, random};
    std::vector<sk2::race::DriverView> views;
    for (int frame = 0; frame < 900; ++frame) {
        race.DGCScreen1.StepFrame();
        views.push_back(sk2::race::ViewOfRace(scene, 1));
    }
    state.counters["laps"] = race.Laps1;
    sk2::race::ComputerDriver probe(sk2::SkillHard, sk2::race::CourseOf(scene), sk2::race::GeometryOf(scene), {});
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(probe.drive(views[next]));
        next = (next + 1) % views.size();
    }
    sk2::CloseTrackFile();
}
BENCHMARK(BM_ComputerDriverStep)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

void BM_PlainCopy800x600x32(benchmark::State &state)
{
    std::vector<std::uint32_t> from(800 * 600, 0x00336699u);
    std::vector<std::uint32_t> to(800 * 600);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy800x600x32)->Unit(benchmark::kMicrosecond);

void BM_PlainCopy1920x1080x32(benchmark::State &state)
{
    std::vector<std::uint32_t> from(1920 * 1080, 0x00336699u);
    std::vector<std::uint32_t> to(1920 * 1080);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainCopy1920x1080x32)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
