// SPDX-License-Identifier: GPL-3.0-or-later
// The race's states on the screen's frame loop: the frames that wait for a signal, the end of the race
// while one waits, and the pause.
#include "core/sk2settings.h"
#include "drive/raceflowsound.h"
#include "drive/racesequence.h"
#include "drivescene.h"

namespace drivetest {
namespace {

class RaceSequenceTest : public DriveTest
{
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        SetUpRaceUnderWay();
        screen.OnFlip = [this] { sequence.Frame(); };
    }
    // Every road cell visited, so that the next crossing of the finish line counts.
    void VisitAll(VisitedFlags &visited)
    {
        for (auto &column : visited)
            for (std::uint8_t &flag : column)
                flag = flag == NotVisited ? std::uint8_t(Visited) : flag;
    }
    // Passes until the race leaves state, at most budget; the passes run.
    int PassesIn(RaceState state, int budget = 50)
    {
        int passes = 0;
        while (sequence.State() == state && passes < budget && screen.StepFrame())
            ++passes;
        return passes;
    }
    int YellowPixelsShown() const
    {
        int yellow = 0;
        for (int y = 250; y < 350; ++y)
            for (int x = 300; x < 500; ++x)
                yellow += display.Shown().pixel(x, y) == qRgb(255, 255, 0);
        return yellow;
    }

    RaceInputs inputs;
    RaceSequence sequence{scene, inputs.Input1, inputs.Input2};
};

TEST_F(RaceSequenceTest, TheFirstFrameShowsNothingWhileTheStartSignalPlaysThenTheRaceBegins)
{
    fields.StartPending = true;
    sound.pollsPerPlay = 3;
    screen.Back().Erase(Grass); // the intro
    screen.Flip();
    const int presents = display.PresentCount();
    const std::uint32_t time = screen.FrameTime();

    ASSERT_TRUE(screen.StepFrame());
    EXPECT_EQ(sequence.State(), RaceState::StartSignal);
    EXPECT_EQ(display.PresentCount(), presents) << "the intro stays on the screen";
    EXPECT_EQ(screen.Front().GetPixel(400, 500), Grass);
    EXPECT_EQ(screen.FrameTime(), time) << "the game's time waits too";

    // The signal answers "playing" three times: three passes show nothing, the fourth finishes the frame.
    EXPECT_EQ(1 + PassesIn(RaceState::StartSignal), 4);
    EXPECT_EQ(sequence.State(), RaceState::Racing);
    EXPECT_EQ(sound.played, (std::vector<int>{Sound::Signal, Sound::Start}));
    EXPECT_EQ(display.PresentCount(), presents + 1) << "the first frame, finished and flipped";
    EXPECT_EQ(screen.Front().GetPixel(400, 500), Road);
    EXPECT_EQ(screen.FrameTime(), time + 16);
}

// Ending the race while a frame waits for its signal finishes that frame: the start sequence without
// a match score, the final crossing with the race-over step and its match score.
TEST_F(RaceSequenceTest, EndingTheRaceWhileAFrameWaitsForItsSignalFinishesThatFrame)
{
    const struct
    {
        RaceState waiting;
        bool raceOver;
        std::int32_t score1; // Match/score1 afterwards; -1 when not written
    } cases[] = {{RaceState::StartSignal, false, -1}, {RaceState::FinalSignal, true, 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(RaceStateName(c.waiting).toStdString());
        RaceSequence race(scene, inputs.Input1, inputs.Input2);
        screen.OnFlip = [&race] { race.Frame(); };
        sound.pollsPerPlay = 1000;
        fields.MatchScore1 = 3;
        if (c.waiting == RaceState::StartSignal) {
            fields.StartPending = true;
        } else {
            fields.RaceLaps = 1;
            VisitAll(fields.Visited1);
            Place(1, fields.StartX - CarWidth - 1, fields.StartY + 20, 8, 4);
        }
        for (int pass = 0; pass < 5 && race.State() != c.waiting; ++pass)
            screen.StepFrame();
        ASSERT_EQ(race.State(), c.waiting);
        // The sprites are drawn only once the frame goes on.
        screen.Back().Erase(Grass);

        race.End();
        EXPECT_EQ(race.State(), RaceState::Ended);
        EXPECT_EQ(fields.Waiting, SignalWait::None);
        EXPECT_FALSE(fields.StartPending);
        EXPECT_EQ(fields.RaceIsOver, c.raceOver);
        EXPECT_EQ(Settings().ReadInteger(Keys::Score(1), -1), c.score1);
        EXPECT_EQ(screen.Back().GetPixel(Car(1).X() + 5, Car(1).Y() + 5), Car1Colour)
            << "the frame's sprites";
    }
}

TEST_F(RaceSequenceTest, PauseStopsTheCarsTheConesAndTheClockAndHoldsTheSounds)
{
    Place(1, 200, 500, 8, 4);
    Place(2, 200, 540, 8, 3);
    Cone(3).MoveTo(300, 300);
    Cone(3).Visible = true;
    Cone(3).SetMaxSpeed(5);
    Cone(3).SetSpeed(5);
    Cone(3).SetAnimation(Animation::SpinCone);
    Cone(3).EdgeAction = dgc::EdgeStopOutside;
    screen.StepFrame();
    screen.StepFrame();
    ASSERT_EQ(sequence.State(), RaceState::Racing);
    ASSERT_EQ(YellowPixelsShown(), 0);

    const auto where = [this] {
        return std::vector<int>{Car(1).X(),
                                Car(1).Y(),
                                Car(2).X(),
                                Car(2).Y(),
                                Cone(3).X(),
                                Cone(3).Y(),
                                Cone(3).ImageNumber(),
                                int(screen.FrameTime()),
                                int(screen.FramesRun())};
    };
    const std::vector<int> before = where();
    const int presents = display.PresentCount();
    sequence.SetPaused(true);
    EXPECT_EQ(sequence.State(), RaceState::Paused);
    EXPECT_TRUE(sound.paused);
    EXPECT_GT(YellowPixelsShown(), 20) << "\"Paused\" over the picture";
    for (int pass = 0; pass < 30; ++pass)
        ASSERT_TRUE(screen.StepFrame());
    EXPECT_EQ(where(), before);
    EXPECT_EQ(display.PresentCount(), presents + 1) << "only the paused picture";

    sequence.TogglePause();
    EXPECT_EQ(sequence.State(), RaceState::Racing);
    EXPECT_FALSE(sound.paused);
    EXPECT_EQ(YellowPixelsShown(), 0) << "the race's picture again";
    screen.StepFrame();
    EXPECT_EQ(Car(1).X(), before[0] + 4);
    EXPECT_EQ(Cone(3).Y(), before[5] - 5);
    EXPECT_GT(int(screen.FrameTime()), before[7]);
    EXPECT_EQ(int(screen.FramesRun()), before[8] + 1);
}

TEST_F(RaceSequenceTest, NeitherTheIntroNorTheRaceOverScreenIsPaused)
{
    sequence.SetPaused(true);
    EXPECT_EQ(sequence.State(), RaceState::Intro);

    fields.RaceLaps = 1;
    VisitAll(fields.Visited1);
    Place(1, fields.StartX - CarWidth - 1, fields.StartY + 20, 8, 4);
    for (int pass = 0; pass < 5 && sequence.State() != RaceState::RaceOver; ++pass)
        screen.StepFrame();
    ASSERT_EQ(sequence.State(), RaceState::RaceOver);
    sequence.SetPaused(true);
    EXPECT_EQ(sequence.State(), RaceState::RaceOver);
    EXPECT_FALSE(sound.paused);
}

} // namespace
} // namespace drivetest
