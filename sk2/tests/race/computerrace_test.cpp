// SPDX-License-Identifier: GPL-3.0-or-later
// Computer drivers racing on the real race form, headless with the manual clock and the game's own
// art: whole races on several courses at each skill, their pace against the tests' road-following
// driver, two computers against each other, a computer against a car that stands in its way, and a
// computer that has to get itself off a wall.
#include "../race/racefixture.h"

#include "../drive/roaddriver.h"
#include "core/coursereview.h"
#include "core/sk2settings.h"
#include "drive/computerdriver.h"
#include "drive/raceflowscreens.h"
#include "race/libraryfiles.h"

#include <QPoint>

namespace {

using namespace racetest;
using drivetest::RoadDriver;

// Courses as tile codes, row by row from the top left.
using Course = std::array<std::int32_t, TrackCells>;

// Out along the bottom, up column 4, back along the top and down column 0.
const Course DefaultOval = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};
// East from the start, a hairpin up on the right, west to a curve that turns north through the
// crossing (under its west-east road), round a tight loop and west through the crossing, then down
// the left-hand side and east back to the start.
const Course FigureOfEight = {12, 3, 4, 12, 12, 3, 7, 2, 12, 12, 5, 1, 6, 4, 12, 1, 6, 6, 2, 12};
// A long oval whose way back leaves the top row down through a crossing (under its west-east road,
// which runs into the grass on both sides) and turns west below it.
const Course Underpass = {12, 12, 3, 6, 4, 12, 12, 7, 12, 5, 3, 6, 2, 12, 5, 1, 6, 6, 6, 2};
// Starting on a curve, so the finish line stands one tile further on, and zigzagging back.
const Course Zigzag = {12, 3, 6, 4, 12, 12, 5, 12, 1, 4, 12, 1, 4, 12, 5, 12, 12, 1, 6, 2};

struct NamedCourse
{
    const char *name;
    const Course &course;
};
const NamedCourse Courses[] = {{"default oval", DefaultOval},
                               {"figure of eight", FigureOfEight},
                               {"underpass", Underpass},
                               {"zigzag", Zigzag}};

TTrackRec TrackOf(const Course &course)
{
    TTrackRec track{};
    track.Tiles = course;
    return track;
}

// The tests' road-following driver with the accelerator held down all the way: the pace the
// computer's best is measured against.
class AcceleratorHeld : public RoadDriver
{
public:
    using RoadDriver::RoadDriver;
    bool Up() override { return true; }
    bool Down() override { return false; }
};

class ComputerRaceTest : public RaceTest
{
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        Write("Laps", "Laps", "3");
    }

    // The form for a race on the course, the players' devices and skills written first; nobody
    // presses a key of player 2's keyboard, if that is its device.
    Tskrace2game &Race(const Course &course, std::int32_t device1, std::int32_t skill1, std::int32_t device2,
                       std::int32_t skill2, bool small = false)
    {
        const std::int32_t index = WriteTrack(TrackCount(), TrackOf(course));
        Write("Track", "LastPicked", QString::number(index));
        Write("Player1", "InputDevice", QString::number(device1));
        Write("Player1", "Skill", QString::number(skill1));
        Write("Player2", "InputDevice", QString::number(device2));
        Write("Player2", "Skill", QString::number(skill2));
        Tskrace2game &race = Form();
        if (small) {
            race.DGCScreen1.SetDisplayMode(dgc::dm640x480x8);
            race.DGCImageLibTrack.LoadFromFile(LibraryFilePath(QStringLiteral("track36.iml")));
        }
        OpenAndFadeIn(race); // frames count from the start signal
        return race;
    }
    // A computer racing alone: the other car waits off the road in the top left corner, which is
    // grass on every course.
    Tskrace2game &SoloRace(const Course &course, std::int32_t skill, bool small = false)
    {
        Tskrace2game &race = Race(course, DeviceComputer, skill, DeviceKeyboard, SkillMedium, small);
        race.Car2->MoveTo(0, 0);
        return race;
    }
    // Frames until the race is over, at most budget.
    int RunRace(Tskrace2game &race, int budget = 6000)
    {
        int frames = 0;
        while (frames < budget && race.DGCScreen1.StepFrame())
            ++frames;
        return frames;
    }
    int SoloRaceFrames(const Course &course, std::int32_t skill)
    {
        Tskrace2game &race = SoloRace(course, skill);
        const int frames = RunRace(race);
        EXPECT_EQ(race.Laps1, 3) << "skill " << skill << " after " << frames << " frames";
        form.reset();
        return frames;
    }
};

TEST_F(ComputerRaceTest, DeviceFourInTheSettingsMakesAComputerDriverOfThePlayersSkill)
{
    struct Case
    {
        const char *skill; // as written; empty: no Skill key
        std::int32_t expected;
    };
    const Case cases[] = {{"0", SkillEasy}, {"2", SkillHard}, {"", RaceDefaults::Skill}, {"7", SkillHard}, {"-3", SkillEasy}};
    Write("Track", "LastPicked", QStringLiteral("0"));
    for (const Case &c : cases) {
        Write("Player2", "InputDevice", QStringLiteral("4"));
        Write("Player2", "Skill", QString::fromLatin1(c.skill));
        Tskrace2game &race = Form();
        race.OpenScreen();
        auto *computer = dynamic_cast<ComputerDriver *>(race.Input2.get());
        ASSERT_NE(computer, nullptr) << c.skill;
        EXPECT_TRUE(computer->Available);
        EXPECT_EQ(computer->skill(), c.expected) << c.skill;
        EXPECT_EQ(dynamic_cast<ComputerDriver *>(race.Input1.get()), nullptr); // player 1 keeps the keyboard
        form.reset();
    }
}

TEST_F(ComputerRaceTest, TheRacingLineLiesOnTheDrawnRoadOnBothScreens)
{
    // The racing line keeps the car's middle at least its margin from the road's edge: round that
    // middle the drawn road reaches 10 pixels every way. On a crossing the car passes over the
    // marker bars under the other road, so those points and the two either side are left out.
    for (bool small : {false, true}) {
        for (const NamedCourse &course : Courses) {
            Tskrace2game &race = SoloRace(course.course, SkillHard, small);
            race.DGCScreen1.DrawMap(race.DGCScreen1.Back(), 0, 1, 1, true);
            const auto &line = dynamic_cast<ComputerDriver &>(*race.Input1).line();
            ASSERT_FALSE(line.isEmpty());
            int offRoad = 0;
            int onCrossings = 0;
            for (int i = 0; i < line.count(); ++i) {
                if (line.at(i - 2).crossing || line.at(i).crossing || line.at(i + 2).crossing) {
                    ++onCrossings;
                    continue;
                }
                const QPointF p = line.at(i).racing;
                for (QPointF d : {QPointF(0, 0), QPointF(10, 0), QPointF(-10, 0), QPointF(0, 10), QPointF(0, -10)}) {
                    const QPoint pixel = (p + d).toPoint();
                    if (race.DGCScreen1.Back().GetPixel(pixel.x(), pixel.y()) != race.RoadColour)
                        ++offRoad;
                }
            }
            EXPECT_EQ(offRoad, 0) << course.name << (small ? " at 640 x 480" : "");
            EXPECT_LT(onCrossings, line.count() / 4) << course.name;
            form.reset();
        }
    }
}

TEST_F(ComputerRaceTest, EachSkillFinishesThreeLapsOnEveryCourseTheHarderTheSooner)
{
    for (const NamedCourse &course : Courses) {
        SCOPED_TRACE(course.name);
        const int easy = SoloRaceFrames(course.course, SkillEasy);
        const int medium = SoloRaceFrames(course.course, SkillMedium);
        const int hard = SoloRaceFrames(course.course, SkillHard);
        EXPECT_LT(hard, medium);
        EXPECT_LT(medium, easy);
    }
}

// Every course that "Start your engines" takes can be finished: laps count on the closed course
// alone, so road off it (a stray piece, the arm of a crossing) is never needed, and the finish line
// stands across the road from every start tile a closed course can have.
TEST_F(ComputerRaceTest, ACourseThatCanBeRacedIsFinishedWhateverItsStartAndRoadOffIt)
{
    struct Case
    {
        const char *what;
        Course course;
    };
    const Case cases[] = {
        {"stray road and a stray crossing inside the oval",
         {3, 6, 6, 6, 4, 5, 5, 1, 12, 5, 5, 12, 7, 12, 5, 1, 6, 6, 6, 2}},
        {"a north-west curve at the start", {12, 12, 12, 12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 1, 6, 2, 12, 12}},
        {"a crossing at the start, one row up", {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 1, 6, 7, 6, 2, 12, 12, 12, 12, 12}},
    };
    Write("Laps", "Laps", "2");
    for (const Case &c : cases) {
        ASSERT_TRUE(ReviewCourse(c.course).raceable()) << c.what;
        for (const bool small : {false, true}) {
            Tskrace2game &race = SoloRace(c.course, SkillHard, small);
            const int frames = RunRace(race);
            EXPECT_EQ(race.Laps1, 2) << c.what << (small ? " at 640 x 480" : "") << ": after " << frames
                                     << " frames";
            form.reset();
        }
    }
}

TEST_F(ComputerRaceTest, TheBestKeepsWithinATenthOfTheAcceleratorHeldAndTheEasiestTakesHalfAsLongAgain)
{
    Tskrace2game &reference = SoloRace(DefaultOval, SkillMedium);
    reference.Input1 = std::make_unique<AcceleratorHeld>(*reference.Car1, RoadDriver::DefaultOvalCorners(), 10.0);
    const int held = RunRace(reference);
    ASSERT_EQ(reference.Laps1, 3);
    form.reset();

    const int hard = SoloRaceFrames(DefaultOval, SkillHard);
    const int easy = SoloRaceFrames(DefaultOval, SkillEasy);
    RecordProperty("AcceleratorHeldFrames", held);
    RecordProperty("HardFrames", hard);
    RecordProperty("EasyFrames", easy);
    EXPECT_LE(hard * 10, held * 11) << "hard " << hard << " frames, held accelerator " << held;
    EXPECT_GE(easy * 2, held * 3) << "easy " << easy << " frames, held accelerator " << held;
}

TEST_F(ComputerRaceTest, TwoComputersRaceEachOtherAndTheBetterOneWinsWithoutHoldingEachOtherUp)
{
    // Side by side at the start and wheel to wheel when one laps the other: the race may take
    // longer than one computer alone, but not twice as long.
    const int alone = SoloRaceFrames(DefaultOval, SkillHard);
    struct Case
    {
        std::int32_t skill1, skill2;
        const char *winner; // empty: either
    };
    for (const Case &c : {Case{SkillEasy, SkillHard, "Red Car"}, Case{SkillHard, SkillEasy, "Green Car"},
                          Case{SkillHard, SkillHard, ""}}) {
        Tskrace2game &race = Race(DefaultOval, DeviceComputer, c.skill1, DeviceComputer, c.skill2);
        const int frames = RunRace(race);
        ASSERT_TRUE(race.RaceIsOver) << c.skill1 << " against " << c.skill2 << ": after " << frames
                                     << " frames, laps " << race.Laps1 << " and " << race.Laps2;
        EXPECT_LE(frames, alone * 2) << c.skill1 << " against " << c.skill2;
        EXPECT_GE(std::min(race.Laps1, race.Laps2), 1) << c.skill1 << " against " << c.skill2;
        if (*c.winner) {
            EXPECT_EQ(RaceOverTitle(race), QStringLiteral("Race Over  %1 Won!!").arg(QLatin1String(c.winner)));
        }
        form.reset();
    }
}

TEST_F(ComputerRaceTest, AComputerGetsPastAPlayerWhoStandsOnTheRoad)
{
    // The person's car stands where it started, on the computer's line round the last bend; the
    // computer is either player.
    for (int computer : {1, 2}) {
        Tskrace2game &race = computer == 1 ? Race(DefaultOval, DeviceComputer, SkillHard, DeviceKeyboard, SkillEasy)
                                           : Race(DefaultOval, DeviceKeyboard, SkillEasy, DeviceComputer, SkillHard);
        const int frames = RunRace(race);
        EXPECT_EQ(computer == 1 ? race.Laps1 : race.Laps2, 3) << "player " << computer << " after " << frames;
        form.reset();
    }
}

TEST_F(ComputerRaceTest, AComputerFacingAWallGetsFreeAndFinishesItsLap)
{
    struct Case
    {
        const char *where;
        const Course &course;
        QPoint at;
        int direction;
    };
    const Case cases[] = {
        // Nose on the outer kerb of the bottom straight, pointing off the road.
        {"bottom straight", DefaultOval, {560, 545}, 16},
        // Wedged into the outside of the bottom right bend, pointing at its corner.
        {"outside of a bend", DefaultOval, {732, 535}, 12},
        // In the west arm of a crossing that runs into the grass, facing the dead end: too narrow to
        // turn round without stopping.
        {"dead end", Underpass, {325, 202}, 24},
    };
    for (const Case &c : cases) {
        Write("Laps", "Laps", "1");
        Tskrace2game &race = SoloRace(c.course, SkillMedium);
        race.Car1->MoveTo(c.at.x(), c.at.y());
        race.Car1->SetDirection(c.direction);
        const int frames = RunRace(race, 4000);
        EXPECT_EQ(race.Laps1, 1) << c.where << ": after " << frames << " frames at " << race.Car1->X() << ", "
                                 << race.Car1->Y();
        form.reset();
    }
}

} // namespace
