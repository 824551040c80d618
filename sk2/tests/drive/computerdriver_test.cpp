// SPDX-License-Identifier: GPL-3.0-or-later
// A computer driver on its own: the racing line it builds from a course, and what it presses for what
// it sees, with the race played by a small car model here (each poll: gas, brakes and one direction
// step, then the car moves unless something holds it).
#include "core/sk2settings.h"
#include "drive/computerdriver.h"
#include "drive/racecomputer.h"
#include "drivescene.h"

#include <cmath>
#include <numbers>

namespace drivetest {
namespace {

const CellCodes Oval = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};

// The car a driver sees, moved by what the driver presses.
struct ModelCar
{
    CarView view;
    bool held = false; // a wall keeps it where it is

    void Apply(const Pedals &pedals)
    {
        if (pedals.up)
            view.speed = std::min(view.speed + 0.1, view.maxSpeed);
        else if (pedals.down)
            view.speed = std::max(view.speed - 1, 0.0);
        if (pedals.left)
            view.direction = (view.direction + 31) % 32;
        else if (pedals.right)
            view.direction = (view.direction + 1) % 32;
        if (held)
            return;
        const double angle = view.direction * std::numbers::pi / 16;
        // Four steps of the race between two polls.
        view.topLeft += QPointF(std::sin(angle), -std::cos(angle)) * view.speed * 4;
    }
};

class ComputerDriverTest : public ::testing::Test
{
protected:
    ComputerDriverTest()
    {
        car.view.size = QSizeF(24, 25);
    }
    std::unique_ptr<ComputerDriver> Driver(std::int32_t skill, const CellCodes &course = Oval)
    {
        return std::make_unique<ComputerDriver>(skill, course, TrackGeometry{}, [this] { return View(); });
    }
    DriverView View() const
    {
        DriverView view;
        view.now = now;
        view.car = car.view;
        view.coneCount = static_cast<int>(cones.size());
        std::copy(cones.begin(), cones.end(), view.cones.begin());
        return view;
    }
    // One poll as the race makes it: the queries in the race's order, then the car moves.
    Pedals Poll(ComputerDriver &driver)
    {
        Pedals pedals;
        pedals.up = driver.Up();
        pedals.down = !pedals.up && driver.Down();
        pedals.left = driver.Left();
        pedals.right = !pedals.left && driver.Right();
        car.Apply(pedals);
        now += 64;
        return pedals;
    }
    void Place(QPointF middle, int direction, double speed)
    {
        car.view.topLeft = middle - QPointF(12, 12.5);
        car.view.direction = direction;
        car.view.speed = speed;
    }

    ModelCar car;
    std::vector<QPointF> cones;
    std::uint32_t now = 100000;
};

TEST_F(ComputerDriverTest, TheLineFollowsTheOvalRoundInTheCoursesDirectionWithinTheRoad)
{
    const CourseLine line(Oval, TrackGeometry{}, 18);
    ASSERT_FALSE(line.isEmpty());
    // The lap's length: four quarter ellipses of 80 x 75 and ten tile lengths of straight.
    const double quarter = std::numbers::pi / 4 * (80 + 75);
    EXPECT_NEAR(line.count() * line.spacing(), 4 * quarter + 6 * 160 + 4 * 150, 40);
    // Out east along the bottom row from the start cell, then north up column 4.
    EXPECT_NEAR(line.at(0).middle.x(), 321, 1);
    EXPECT_NEAR(line.at(0).middle.y(), 526, 1);
    EXPECT_GT(line.at(10).middle.x(), line.at(0).middle.x());
    const int upColumn4 = line.nearest(QPointF(721, 300), QPointF(0, -1));
    EXPECT_LT(line.at(upColumn4).ahead.y(), -0.99);
    for (int i = 0; i < line.count(); ++i) {
        const CourseLine::Point &p = line.at(i);
        ASSERT_LE(std::abs(line.offset(i, p.racing)), p.room + 0.5) << i;
        ASSERT_LE(p.room, 42 - 18 + 0.01);
    }
    // Round the bends the line cuts in to the inside: at the middle of the bottom right bend the
    // inside is up and to the left.
    const int bend = line.nearest(QPointF(641 + 80 * (1 - std::cos(0.8)), 451 + 75 * std::sin(0.8)), QPointF(1, -1));
    EXPECT_LT(line.offset(bend, line.at(bend).racing), -15);
}

TEST_F(ComputerDriverTest, ACourseWithNoRoadAtTheStartLeavesTheDriverUnavailable)
{
    CellCodes grass;
    grass.fill(12);
    const auto driver = Driver(SkillHard, grass);
    EXPECT_FALSE(driver->Available);
    EXPECT_TRUE(driver->line().isEmpty());
    EXPECT_FALSE(driver->Up());
    EXPECT_FALSE(driver->Left());
    EXPECT_FALSE(driver->Right());
}

TEST_F(ComputerDriverTest, ACarPointingOffTheRoadTurnsBackTheShortWayAndSlowsToDoSo)
{
    struct Case
    {
        int direction;
        bool left;
    };
    // On the bottom straight, where the road runs east (direction 8).
    for (const Case &c : {Case{12, true}, Case{14, true}, Case{4, false}, Case{1, false}}) {
        const auto driver = Driver(SkillHard);
        Place(QPointF(450, 526), c.direction, 6);
        const Pedals pedals = Poll(*driver);
        EXPECT_EQ(pedals.left, c.left) << c.direction;
        EXPECT_EQ(pedals.right, !c.left) << c.direction;
    }
    // Pointing north, more than five steps off: it brakes while it turns.
    const auto driver = Driver(SkillHard);
    Place(QPointF(450, 526), 0, 6);
    EXPECT_TRUE(Poll(*driver).down);
}

TEST_F(ComputerDriverTest, UnderACrossingTheCarIsCarriedThroughWithoutSteering)
{
    const auto driver = Driver(SkillHard);
    Place(QPointF(450, 526), 12, 6);
    car.view.hidden = true;
    const Pedals pedals = Poll(*driver);
    EXPECT_FALSE(pedals.left);
    EXPECT_FALSE(pedals.right);
}

TEST_F(ComputerDriverTest, EachSkillKeepsToItsTopSpeedOnAStraight)
{
    struct Case
    {
        std::int32_t skill;
        double top; // of a car whose top speed is 10
    };
    for (const Case &c : {Case{SkillEasy, 4.2}, Case{SkillMedium, 7.5}, Case{SkillHard, 10}}) {
        for (double start : {c.top - 0.35, c.top + 1.5, c.top + 0.3}) {
            const auto driver = Driver(c.skill);
            Place(QPointF(330, 550), 8, start);
            for (int poll = 0; poll < 5; ++poll)
                Poll(*driver);
            // Gas adds 0.1 at a time; brakes take 1 off, so it lets a speed up to 0.6 over run on.
            EXPECT_GE(car.view.speed, c.top - 0.15) << c.skill << " from " << start;
            EXPECT_LE(car.view.speed, c.top + 0.65) << c.skill << " from " << start;
        }
    }
}

TEST_F(ComputerDriverTest, ACarTooFastForTheBendAheadBrakes)
{
    // Top speed 20: the bend at the end of the bottom straight cannot be taken like that.
    const auto driver = Driver(SkillHard);
    Place(QPointF(560, 545), 8, 20);
    car.view.maxSpeed = 20;
    EXPECT_TRUE(Poll(*driver).down);
    // Just past the start it is far enough from the bend to go on.
    const auto early = Driver(SkillHard);
    Place(QPointF(330, 550), 8, 8);
    EXPECT_TRUE(Poll(*early).up);
}

TEST_F(ComputerDriverTest, ItSteersForAConeNearItsLineAndNotForOneAcrossTheRoad)
{
    // On its line down the bottom straight, heading east a little faster than walking pace; the line
    // runs along the outer (lower) side of the road here, so the road lies to its left.
    const auto lineDriver = Driver(SkillHard);
    const CourseLine &line = lineDriver->line();
    const int here = line.nearest(QPointF(380, 540), QPointF(1, 0));
    const QPointF onLine = line.at(here).racing;
    struct Case
    {
        const char *what;
        QPointF cone; // from the car's middle
        bool steersLeft;
    };
    const Case cases[] = {
        {"no cone", {}, false},
        {"a cone ahead and a little to the left", {100, -25}, true},
        {"a cone ahead across the road", {100, -62}, false},
        {"a cone behind and to the left", {-60, -25}, false},
    };
    for (const Case &c : cases) {
        cones.clear();
        if (!c.cone.isNull())
            cones.push_back(onLine + c.cone);
        const auto driver = Driver(SkillHard);
        Place(onLine, 8, 3);
        const Pedals pedals = Poll(*driver);
        EXPECT_EQ(pedals.left, c.steersLeft) << c.what;
        EXPECT_FALSE(pedals.right) << c.what;
    }
}

TEST_F(ComputerDriverTest, ACarAWallHoldsStopsTurnsTowardTheRoadAndSetsOffAgain)
{
    // Nose on the kerb of the bottom straight, pointing off the road, held there whatever it does.
    const auto driver = Driver(SkillMedium);
    Place(QPointF(570, 557), 16, 2);
    car.held = true;
    int firstBrake = -1;
    int stoodFrom = -1;
    int setOff = -1;
    for (int poll = 0; poll < 100 && setOff < 0; ++poll) {
        const Pedals pedals = Poll(*driver);
        if (pedals.down && firstBrake < 0)
            firstBrake = poll;
        if (car.view.speed == 0 && stoodFrom < 0 && firstBrake >= 0)
            stoodFrom = poll;
        if (stoodFrom >= 0 && pedals.up)
            setOff = poll;
    }
    ASSERT_GE(firstBrake, 0) << "never noticed it was getting nowhere";
    ASSERT_GE(setOff, 0) << "never set off again";
    // It turned on the spot from the kerb to the way along the road (east, or toward the bend ahead)
    // before it set off.
    EXPECT_GE(car.view.direction, 4);
    EXPECT_LE(car.view.direction, 10);
    // Let go, it gets back into the race: no more brakes once it is rolling along the road.
    car.held = false;
    for (int poll = 0; poll < 40; ++poll)
        EXPECT_FALSE(Poll(*driver).down) << poll;
    EXPECT_GT(car.view.topLeft.x(), 650);
}

} // namespace
} // namespace drivetest
