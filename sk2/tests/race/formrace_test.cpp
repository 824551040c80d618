// SPDX-License-Identifier: GPL-3.0-or-later
// Whole races on the real race form, headless: scripted devices, a manual clock, the game's own art.
#include "../race/racefixture.h"

#include "../drive/roaddriver.h"
#include "drive/raceflowscreens.h"
#include "win/input/scriptedinput.h"
#include "win/input/virtualkeys.h"
#include <QKeyEvent>
#include <QSet>
#include <QTest>

#include <numeric>

namespace {

using namespace racetest;
using drivetest::RoadDriver;

// Sound that opens and keeps playing every sound once started, until it is closed.
class EndlessSound : public dgc::DGCAudioOutput
{
public:
    bool Open(const std::vector<QByteArray> &) override { return true; }
    void Close() override { m_playing.clear(); }
    void Play(int sound, bool) override { m_playing.insert(sound); }
    bool IsPlaying(int sound) const override { return m_playing.contains(sound); }
    void Rewind(int) override {}
    void SetPan(int, int) override {}
    void SetPaused(bool) override {}

private:
    QSet<int> m_playing;
};

class FormRaceTest : public RaceTest
{
protected:
    void SetUp() override { MakeForm(std::make_unique<NoSound>()); }
    void MakeForm(std::unique_ptr<dgc::DGCAudioOutput> sound)
    {
        RaceTest::SetUp();
        Write("Track", "LastPicked", "0"); // the default oval
        NewForm(std::move(sound));
    }
    void NewForm(std::unique_ptr<dgc::DGCAudioOutput> sound)
    {
        form.reset();
        RacePlatform platform;
        platform.display = &display;
        platform.clock = &clock;
        platform.audio = std::move(sound);
        platform.input = &services;
        platform.showError = [this](const QString &message) { errors << message; };
        form = std::make_unique<Tskrace2game>(std::move(platform));
    }
    // Frames until the race is over or the budget is spent; the number of frames run.
    int RunFrames(int budget)
    {
        int frames = 0;
        while (frames < budget && form->DGCScreen1.StepFrame())
            ++frames;
        return frames;
    }

    win::KeyStateTable keys;
    win::ScriptedPointer pointer;
    win::ScriptedJoysticks joysticks;
    win::InputServices services{keys, pointer, joysticks};
};

TEST_F(FormRaceTest, TwoKeyboardPlayersSteerTheirCarsThroughTheFormsFrames)
{
    Tskrace2game &race = *form;
    OpenAndFadeIn(race);
    ASSERT_TRUE(race.Input1 && race.Input1->Available);
    ASSERT_TRUE(race.Input2 && race.Input2->Available);
    keys.Press(win::VK_UP); // both players' default gas
    RunFrames(40);
    EXPECT_GT(race.Car1->Speed(), 0.5);
    EXPECT_GT(race.Car2->Speed(), 0.5);
    EXPECT_GT(race.Car1->X(), 427);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormRaceTest, ScriptedDriversRaceTheDefaultOvalToTheRaceOverScreenAndTheMatchScore)
{
    Write("Laps", "Laps", "2");
    Write("Match", "score1", "3");
    Write("Match", "score2", "1");
    Tskrace2game &race = *form;
    OpenAndFadeIn(race);
    race.Input1 = std::make_unique<RoadDriver>(*race.Car1, RoadDriver::DefaultOvalCorners(), 3.0);
    race.Input2 = std::make_unique<RoadDriver>(*race.Car2, RoadDriver::DefaultOvalCorners(), 2.0);

    const int frames = RunFrames(10000);
    ASSERT_TRUE(race.RaceIsOver) << "after " << frames << " frames, laps " << race.Laps1 << " and "
                                 << race.Laps2;
    EXPECT_EQ(race.Laps1, 2);
    EXPECT_LT(race.Laps2, 2);
    EXPECT_FALSE(race.DGCScreen1.FlippingEnabled());
    EXPECT_EQ(RaceOverTitle(race), QStringLiteral("Race Over  Green Car Won!!"));
    const QByteArray settings = SettingsFile();
    EXPECT_TRUE(settings.contains("score1=5")) << settings.constData();
    EXPECT_TRUE(settings.contains(QByteArray("score2=") + QByteArray::number(1 + race.Laps2)))
        << settings.constData();
    EXPECT_FALSE(race.DGCScreen1.StepFrame()); // no frame follows
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormRaceTest, TheLapTimesOfAScriptedRaceAddUpToItsGameStepsAndThePacesShowInThem)
{
    Write("Laps", "Laps", "3");
    Tskrace2game &race = *form;
    OpenAndFadeIn(race);
    race.Input1 = std::make_unique<RoadDriver>(*race.Car1, RoadDriver::DefaultOvalCorners(), 3.0);
    race.Input2 = std::make_unique<RoadDriver>(*race.Car2, RoadDriver::DefaultOvalCorners(), 2.0);
    RunFrames(20000);
    ASSERT_TRUE(race.RaceIsOver);

    const std::vector<std::int32_t> times1 = race.LapTimes.LapTimes(1);
    const std::vector<std::int32_t> times2 = race.LapTimes.LapTimes(2);
    ASSERT_EQ(times1.size(), 3u);
    EXPECT_EQ(std::ssize(times2), race.Laps2);
    ASSERT_FALSE(times2.empty());
    // The winner's laps end on the race's last step: together they last as long as the race, each
    // rounded to the millisecond.
    const double raceMilliseconds = double(race.LapTimes.Steps()) * 1000 / 60;
    EXPECT_NEAR(std::accumulate(times1.begin(), times1.end(), 0.0), raceMilliseconds, 2.0);
    // A lap of the oval at three pixels a frame takes some seconds; the slower car's laps take longer.
    for (const std::int32_t time : times1)
        EXPECT_GT(time, 5000);
    for (std::size_t lap = 0; lap < times2.size(); ++lap)
        EXPECT_GT(times2[lap], times1[lap]) << "lap " << lap + 1;
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FormRaceTest, APadRumblesBrieflyWhenItsCarHitsAWallAndLessWhenItHitsACone)
{
    Write("Player1", "InputDevice", "2");
    Write("Player2", "InputDevice", "3");
    for (win::UINT id : {win::JOYSTICKID1, win::JOYSTICKID2})
        joysticks.Connect(id).canRumble = true;
    Tskrace2game &race = *form;
    OpenAndFadeIn(race);
    ASSERT_TRUE(race.Input1 && race.Input1->Available);
    ASSERT_TRUE(race.Input2 && race.Input2->Available);
    RunFrames(1); // the cones are scattered

    // Car 1 runs into the roadside below the bottom straight and stays against it for a few frames;
    // car 2 meets a cone on the top straight.
    race.Car1->MoveTo(600, 546);
    race.Car1->SetDirection(16);
    race.Car1->SetSpeed(3);
    race.Car2->MoveTo(200, 60);
    race.Car2->SetDirection(8);
    race.Car2->SetSpeed(3);
    dgc::TDGCSprite &cone = *race.DGCSpriteMgr1.Sprite(1);
    cone.MoveTo(200 + race.Car2->Width() + 2, 65);
    RunFrames(4);
    ASSERT_GT(race.WallCount1, 1);
    ASSERT_EQ(race.BonusScore2, 10);

    using Shake = win::ScriptedStick::Shake;
    EXPECT_EQ(joysticks.Stick(win::JOYSTICKID1).rumbles, QList<Shake>{Shake({0.7, 180})});
    EXPECT_EQ(joysticks.Stick(win::JOYSTICKID2).rumbles, QList<Shake>{Shake({0.35, 90})});
    EXPECT_TRUE(errors.isEmpty());
}

class FormRaceSoundTest : public FormRaceTest
{
protected:
    void SetUp() override { MakeForm(std::make_unique<EndlessSound>()); }
};

TEST_F(FormRaceSoundTest, EscapeWhileTheStartSignalPlaysEndsTheWaitAndTheRaceWithoutAMatchScore)
{
    Tskrace2game &race = *form;
    race.DGCSoundLib1.Add(QByteArray("RIFF\x04\x00\x00\x00WAVE", 12));
    for (int n = 1; n < 6; ++n)
        race.DGCSoundLib1.Add(race.DGCSoundLib1.Sound(0));
    race.show(); // Escape closes a form that is on the screen
    OpenAndFadeIn(race);
    ASSERT_TRUE(race.DGCAudio1->SoundAvailable());
    // The first frame waits for the start signal, which never ends by itself; the key reaches the form
    // meanwhile.
    race.DGCScreen1.StepFrame();
    race.DGCScreen1.StepFrame();
    ASSERT_EQ(race.State(), RaceState::StartSignal);
    ASSERT_TRUE(race.StartPending);
    QCoreApplication::postEvent(&race, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    QCoreApplication::processEvents();
    EXPECT_FALSE(race.DGCScreen1.IsOpen());
    EXPECT_FALSE(race.StartPending);
    EXPECT_FALSE(race.DGCScreen1.StepFrame());
    EXPECT_FALSE(SettingsFile().contains("score"));
}

// The same race on displays of different refresh rates: the screen runs 60 passes per second of real
// time whatever the refresh, so after the same time every display has shown the same race.
class RacePaceTest : public FormRaceTest
{
protected:
    struct Seen
    {
        QPoint car1, car2;
        int direction1 = 0, direction2 = 0;
        double speed1 = 0, speed2 = 0;
        std::uint32_t frameTime = 0;
        int presents = 0;

        bool operator==(const Seen &other) const
        {
            return car1 == other.car1 && car2 == other.car2 && direction1 == other.direction1 &&
                   direction2 == other.direction2 && speed1 == other.speed1 && speed2 == other.speed2 &&
                   frameTime == other.frameTime;
        }
    };

    // Three seconds of a display refreshing hertz times a second, both players holding gas and left:
    // the intro's fade, then more than a second of racing.
    Seen RaceOn(int hertz)
    {
        NewForm(std::make_unique<NoSound>());
        display.AttachClock(nullptr, 0); // the test moves the clock, refresh by refresh
        const std::uint32_t start = 500000;
        clock.Set(start);
        form->OpenScreen();
        keys.Press(win::VK_UP);
        keys.Press(win::VK_LEFT);
        const int presentsBefore = display.PresentCount();
        for (int refresh = 0; refresh <= 3 * hertz; ++refresh) {
            clock.Set(start + std::uint32_t(refresh * 1000 / hertz));
            form->DGCScreen1.Refresh();
        }
        keys.Release(win::VK_UP);
        keys.Release(win::VK_LEFT);
        const Tskrace2game &race = *form;
        return {QPoint(race.Car1->X(), race.Car1->Y()),
                QPoint(race.Car2->X(), race.Car2->Y()),
                race.Car1->Direction(),
                race.Car2->Direction(),
                race.Car1->Speed(),
                race.Car2->Speed(),
                race.DGCScreen1.FrameTime() - start,
                display.PresentCount() - presentsBefore};
    }
};

TEST_F(RacePaceTest, EveryDisplayShowsTheSameRaceAfterTheSameTime)
{
    const Seen at60 = RaceOn(60);
    ASSERT_EQ(form->State(), RaceState::Racing);
    EXPECT_EQ(at60.frameTime, 1283u) << "77 frames after the intro's 104 passes";
    EXPECT_GT(at60.speed1, 0.5) << "the cars have been driving";
    EXPECT_NE(at60.direction1, 8) << "and turning";
    for (int hertz : {30, 75, 120, 144, 240}) {
        const Seen seen = RaceOn(hertz);
        EXPECT_TRUE(seen == at60) << hertz << " Hz: car 1 at " << seen.car1.x() << "," << seen.car1.y()
                                  << " against " << at60.car1.x() << "," << at60.car1.y();
        // Each refresh shows at most one picture, and a refresh with nothing new shows nothing.
        EXPECT_LE(seen.presents, std::min(3 * hertz + 1, 181)) << hertz << " Hz";
    }
}

// P and Pause pause and resume the race, unless a keyboard player steers with that key; a player on
// another device binds no keys.
TEST_F(FormRaceTest, ThePauseKeysActOnlyWhenNoPlayerSteersWithThem)
{
    const struct
    {
        const char *player, *key, *code, *device;
        bool pPauses, pausePauses;
    } cases[] = {
        {"", "", "", "", true, true},
        {"Player1", "KeyUp", "80", "0", false, true},    // P is player 1's gas
        {"Player2", "KeyFire2", "19", "0", true, false}, // Pause is player 2's second button
        {"Player1", "KeyUp", "80", "1", true, true},     // player 1 steers with the mouse
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.player) + c.key + "=" + c.code);
        if (*c.player) {
            Write(c.player, c.key, QString::fromLatin1(c.code));
            Write(c.player, "InputDevice", QString::fromLatin1(c.device));
        }
        NewForm(std::make_unique<NoSound>());
        Tskrace2game &race = *form;
        OpenAndFadeIn(race);
        race.DGCScreen1.StepFrame();
        ASSERT_EQ(race.State(), RaceState::Racing);
        for (const auto &[key, pauses] :
             {std::pair{Qt::Key_P, c.pPauses}, std::pair{Qt::Key_Pause, c.pausePauses}}) {
            QTest::keyClick(&race, key);
            EXPECT_EQ(race.State(), pauses ? RaceState::Paused : RaceState::Racing) << key;
            QTest::keyClick(&race, key);
            EXPECT_EQ(race.State(), RaceState::Racing) << key;
        }
        if (*c.player) {
            Write(c.player, c.key, QString());
            Write(c.player, "InputDevice", QStringLiteral("0"));
        }
    }
}

TEST_F(FormRaceTest, TheRacePausesWhenItsWindowLosesTheFocus)
{
    Tskrace2game &race = *form;
    race.show();
    OpenAndFadeIn(race);
    race.DGCScreen1.StepFrame();
    race.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&race));
    ASSERT_EQ(race.State(), RaceState::Racing);

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_EQ(race.State(), RaceState::Paused);
    race.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&race));
    EXPECT_EQ(race.State(), RaceState::Paused) << "until the player resumes it";
}

} // namespace
