// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/spritemgr.h"
#include "packfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace packtest;

TEST(FixedPoint, RoundsToTheNearestIntegerWithHalvesUpward)
{
    const struct
    {
        Fixed value;
        int expected;
    } cases[] = {
        {IntToFixed(3), 3},
        {IntToFixed(2) + FixedOne / 2, 3},
        {IntToFixed(2) + FixedOne / 2 - 1, 2},
        {IntToFixed(-3) + FixedOne / 2, -2}, // -2.5 rounds up to -2
        {IntToFixed(-3) + FixedOne / 2 - 1, -3},
        {-1, 0},
        {IntToFixed(-1000), -1000},
    };
    // Fixed has 65536 units per whole number: FixedOne / 2 is one half, and FixedToInt adds a half
    // and rounds down, so 2.5 gives 3, -2.5 gives -2 and the smallest negative value, -1, gives 0.
    for (const auto &c : cases)
        EXPECT_EQ(FixedToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(DoubleToFixed(0.1), 6554) << "0.1 x 65536 = 6553.6 rounds to 6554";
    EXPECT_EQ(DoubleToFixed(-0.5 / 65536), 0) << "a half unit rounds upward";
}

class SpriteTest : public ::testing::Test
{
protected:
    // Five images: 10 x 20 of index 1, 20 x 10 of index 2, and three 4 x 4 blocks of indexes 3 to
    // 5, which the spin animation shows as images 2 to 4.
    SpriteTest()
        : pack({Block(10, 20, 1), Block(20, 10, 2), Block(4, 4, 3), Block(4, 4, 4), Block(4, 4, 5)})
    {
        // The screen is opened before any sprite is added; members are built before this body
        // runs, so manager already holds the screen.
        pack.screen.Open();
        // Animation 0 "car": direction d shows image 0 for even d and 1 for odd d.
        DGCAnimation *car = manager.AnimationAt(manager.AddAnimation(QStringLiteral("car"), true, 100));
        // One frame per direction, 32 directions of 11.25 degrees each, so turning between even
        // and odd swaps between the tall and the wide image.
        for (int d = 0; d < 32; ++d)
            car->SetFrames(d, {d % 2});
        // Animation 1 "spin": images 2, 3, 4, not looping, 60 ms.
        manager.AnimationAt(manager.AddAnimation(QStringLiteral("spin"), false, 60))->SetAllFrames({2, 3, 4});
        // Every reported end is kept, in order, for the tests to count.
        manager.OnAnimationEnd = [this](TDGCSprite *sprite) { ended.push_back(sprite); };
    }

    // Declared before manager so the screen exists when manager is built with a pointer to it.
    OpenScreen pack;
    TDGCSpriteMgr manager{&pack.screen};
    std::vector<TDGCSprite *> ended;
};

TEST_F(SpriteTest, VelocityIsSpeedTimesSineAndMinusCosineRoundedPerComponent)
{
    TDGCRaceCar *car = manager.AddRaceCar(0, 100, 100, 0, 10, 0);
    // Rounds half upward on the 65536 scale, as DoubleToFixed does, so expected and actual values
    // agree exactly.
    auto fixed = [](double value) { return Fixed(std::floor(value * 65536 + 0.5)); };
    const struct
    {
        int direction;
        double speed;
    } cases[] = {{0, 1}, {8, 1}, {16, 2.5}, {24, 3}, {1, 10}, {5, 0.1}, {13, 7.3}, {31, 10}};
    for (const auto &c : cases) {
        car->SetDirection(c.direction);
        car->SetSpeed(c.speed);
        // Direction 0 points up and directions turn clockwise on a screen whose y grows downward,
        // so direction 8 is straight right and 16 straight down.
        const double angle = c.direction * 11.25 * M_PI / 180;
        // The car keeps its speed in fixed point, so the expectation starts from the same rounded
        // speed: 0.1 is held as 6554 / 65536.
        const double speed = FixedToDouble(DoubleToFixed(c.speed));
        EXPECT_EQ(car->VelocityX(), fixed(speed * std::sin(angle))) << c.direction;
        EXPECT_EQ(car->VelocityY(), fixed(-speed * std::cos(angle))) << c.direction;
    }
    car->SetSpeed(1);
    car->SetDirection(8);
    // cos of 90 degrees in doubles is about 6e-17 rather than 0, yet the rounded component is
    // exactly 0.
    EXPECT_EQ(car->VelocityY(), 0) << "straight right has no vertical drift";
    EXPECT_EQ(car->VelocityX(), FixedOne);
    car->SetDirection(16);
    EXPECT_EQ(car->VelocityX(), 0);
    EXPECT_EQ(car->VelocityY(), FixedOne);
}

TEST_F(SpriteTest, RaceCarStepsAreAHundredthOfItsMaximum)
{
    TDGCRaceCar *car = manager.AddRaceCar(0, 0, 0, 8, 10, 0);
    EXPECT_EQ(car->MaxSpeed(), 10);
    EXPECT_EQ(car->Acceleration(), FixedToDouble(DoubleToFixed(0.1)));
    EXPECT_EQ(car->Deceleration(), FixedToDouble(DoubleToFixed(0.1)));
    EXPECT_EQ(car->TurnDelay, 50);
    EXPECT_EQ(car->Speed(), 0);
}

TEST_F(SpriteTest, AccelerateReachesTheMaximumInAHundredStepsAndDecelerateStopsAtTheMinimum)
{
    TDGCRaceCar *car = manager.AddRaceCar(0, 0, 0, 8, 10, 0);
    int steps = 0;
    // The 1000-step cap ends the loop if acceleration never reaches the maximum.
    while (car->Speed() < 10 && steps < 1000) {
        car->Accelerate();
        ++steps;
    }
    // Each step adds 6554, so 99 steps reach 648846, short of 10 x 65536 = 655360, and the 100th
    // would reach 655400, which is cut to 655360.
    EXPECT_EQ(steps, 100);
    EXPECT_EQ(car->SpeedFixed(), IntToFixed(10)) << "the last step is cut to the maximum";
    car->Accelerate();
    EXPECT_EQ(car->Speed(), 10);

    car->SetDeceleration(1);
    steps = 0;
    while (car->Speed() > 0 && steps < 1000) {
        car->Decelerate();
        ++steps;
    }
    // With a step of 1, ten steps take 10 down to exactly 0.
    EXPECT_EQ(steps, 10);
    car->Decelerate();
    EXPECT_EQ(car->Speed(), 0) << "never below the minimum";

    car->SetSpeed(12); // setting the speed does not clamp it
    EXPECT_EQ(car->Speed(), 12);
    car->SetAcceleration(0);
    car->Accelerate();
    EXPECT_EQ(car->Speed(), 10) << "a zero step only limits the speed to the maximum";
}

TEST_F(SpriteTest, BounceMirrorsTheDirectionAtEachScreenEdge)
{
    // Cars standing still (speed 0), so only the bounce moves them; image 0 (10 x 20) shows for even
    // directions.
    const struct
    {
        int x, y, direction;
        int expectedX, expectedY, expectedDirection;
    } cases[] = {
        {-3, 100, 24, 0, 100, 8},     // off the left: x 0, left-right mirror
        {-3, 100, 0, 0, 100, 0},      // 0 stays 0
        {-3, 100, 16, 0, 100, 16},    // only a left-right mirror: 16 stays 16
        {795, 100, 8, 790, 100, 24},  // off the right while heading right
        {795, 100, 24, 795, 100, 24}, // past the right edge but heading left: left alone
        {100, -2, 0, 100, 0, 16},     // off the top: up-down mirror, d <= 16 gives 16 - d
        {100, -2, 30, 100, 0, 18},    // d above 16 gives 48 - d
        {100, 590, 16, 100, 580, 0},  // off the bottom while heading down
        {100, 590, 0, 100, 590, 0},   // heading up: left alone
        {-4, -4, 28, 0, 0, 12},       // a corner: left-right (28 -> 4), then up-down (4 -> 12)
    };
    // Each car stands still, so Move applies only the edge rule: the position is clamped so image
    // 0, 10 x 20, lies inside 800 x 600, hence 790 and 580; the left-right mirror is 32 - d taken
    // modulo 32, so 24 becomes 8 and 0 stays 0.
    for (const auto &c : cases) {
        TDGCRaceCar *car = manager.AddRaceCar(0, c.x, c.y, c.direction, 10, 0);
        car->EdgeAction = EdgeBounce;
        car->Move(0);
        EXPECT_EQ(car->X(), c.expectedX) << c.x << "," << c.y << " d" << c.direction;
        EXPECT_EQ(car->Y(), c.expectedY) << c.x << "," << c.y << " d" << c.direction;
        EXPECT_EQ(car->Direction(), c.expectedDirection) << c.x << "," << c.y << " d" << c.direction;
    }
}

TEST_F(SpriteTest, StopOutsideOnlyOnceTheSpriteIsWhollyOffTheScreen)
{
    const struct
    {
        int x, y, direction;
        bool stopped;
    } cases[] = {
        {-10, 100, 24, false}, // x + width = 0: still touching
        {-11, 100, 24, true},
        {801, 100, 8, true},
        {801, 100, 24, false}, // beyond the right edge but
                               // heading left
        {800, 100, 8, false},
        {100, -21, 0, true},
        {100, 601, 16, true},
        {100, 601, 0, false},
    };
    // Image 0, 10 x 20, shows for these even directions; a sprite stops at x -11 and 801 but not
    // at -10 and 800, at y -21 and 601, and only when heading further out.
    for (const auto &c : cases) {
        TDGCBouncer *cone = manager.AddBouncer(1, c.x, c.y, c.direction, 0);
        cone->EdgeAction = EdgeStopOutside;
        cone->Move(0);
        EXPECT_EQ(cone->Stopped, c.stopped) << c.x << "," << c.y << " d" << c.direction;
        EXPECT_EQ(cone->X(), c.x) << "stopping never moves the sprite";
    }
}

TEST_F(SpriteTest, NonLoopingAnimationEndsAfterItsLastFrameAndKeepsReportingIt)
{
    // Animations run on the screen's game time, which starts at the clock's time when it opens.
    pack.screen.Close();
    pack.clock.Set(1000);
    pack.screen.Open();
    // The last argument picks animation 1, spin, whose first image is 2.
    TDGCBouncer *cone = manager.AddBouncer(3, 50, 50, 0, 1);
    ASSERT_EQ(cone->ImageNumber(), 2);
    // Spin shows each image for 60 ms from 1000: image 3 at 1060 and image 4 at 1120; its end is
    // reported 60 ms after the last image shows, at 1180, and again at 1240.
    const std::uint32_t ticks[] = {1059, 1060, 1100, 1120, 1180, 1200, 1240};
    std::vector<int> images;
    std::vector<int> endsSeen;
    for (std::uint32_t tick : ticks) {
        manager.MoveAll(tick);
        images.push_back(cone->ImageNumber());
        endsSeen.push_back(int(ended.size()));
    }
    EXPECT_EQ(images, (std::vector<int>{2, 3, 3, 4, 4, 4, 4}));
    EXPECT_EQ(endsSeen, (std::vector<int>{0, 0, 0, 0, 1, 1, 2})) << "again each time the delay passes";
    EXPECT_EQ(ended.front(), cone);
}

TEST_F(SpriteTest, LoopingAnimationStartsAgainAndDirectionRestartsItWithItsSize)
{
    TDGCRaceCar *car = manager.AddRaceCar(0, 0, 0, 0, 10, 0);
    EXPECT_EQ(car->Width(), 10);
    EXPECT_EQ(car->Height(), 20);
    // Odd directions show image 1, so the sprite takes its 20 x 10 size at once.
    car->SetDirection(1);
    EXPECT_EQ(car->ImageNumber(), 1);
    EXPECT_EQ(car->Width(), 20);
    EXPECT_EQ(car->Height(), 10);
    // At 500 ms the looping one-frame animation still shows image 1 and reports no end.
    manager.MoveAll(500);
    EXPECT_EQ(car->ImageNumber(), 1);
    EXPECT_TRUE(ended.empty());

    // Switching to spin starts from its first image, 2, and takes its 4 x 4 size.
    car->SetAnimation(1);
    EXPECT_EQ(car->Direction(), 1) << "a new animation keeps the direction";
    EXPECT_EQ(car->ImageNumber(), 2);
    EXPECT_EQ(car->Width(), 4);
}

TEST_F(SpriteTest, MoveAllStepsEachKindOfSpriteItsOwnWay)
{
    TDGCRaceCar *car = manager.AddRaceCar(0, 100, 100, 8, 10, 0);
    car->SetSpeed(2);
    car->Stopped = true;
    TDGCBouncer *stopped = manager.AddBouncer(1, 200, 200, 16, 0);
    stopped->SetMaxSpeed(3);
    stopped->SetSpeed(5);
    stopped->Stopped = true;
    TDGCBouncer *rolling = manager.AddBouncer(2, 300, 300, 16, 0);
    rolling->SetMaxSpeed(3);
    rolling->SetSpeed(5);
    TDGCStatic *line = manager.AddStatic(0, 400, 400, 8, 0);
    line->SetSpeed(4);
    TDGCRaceCar *disabled = manager.AddRaceCar(0, 10, 10, 8, 10, 0);
    disabled->SetSpeed(5);
    disabled->Enabled = false;

    // One pass at time 0; each kind of sprite applies its own rule to Stopped, speed and position.
    manager.MoveAll(0);

    EXPECT_FALSE(car->Stopped) << "a race car clears Stopped";
    // Speed 2 to the right moves x from 100 to 102.
    EXPECT_EQ(car->X(), 102);
    EXPECT_EQ(stopped->Y(), 200) << "a stopped bouncer stays";
    EXPECT_EQ(stopped->Speed(), 3) << "but still accelerates, which limits it to its maximum";
    EXPECT_EQ(rolling->Y(), 303) << "limited first, then moved";
    // A static sprite is not moved by its speed.
    EXPECT_EQ(line->X(), 400);
    EXPECT_EQ(disabled->X(), 10);
}

TEST_F(SpriteTest, DrawAllDrawsVisibleSpritesInListOrderWithIndexZeroTransparent)
{
    pack.sprites.Clear();
    // A second screen with two 2 x 2 pictures, '.' being index 0.
    OpenScreen small({Picture({"11", "1."}), Picture({".2", "22"})});
    small.screen.Open();
    TDGCSpriteMgr sprites(&small.screen);
    sprites.AnimationAt(sprites.AddAnimation(QStringLiteral("a"), true, 0))->SetAllFrames({0});
    sprites.AnimationAt(sprites.AddAnimation(QStringLiteral("b"), true, 0))->SetAllFrames({1});
    // Both at (10, 10): the first covers (10, 10), (11, 10) and (10, 11), the second (11, 10),
    // (10, 11) and (11, 11).
    sprites.AddStatic(0, 10, 10, 0, 0);
    sprites.AddStatic(0, 10, 10, 0, 1);
    TDGCStatic *hidden = sprites.AddStatic(0, 20, 20, 0, 0);
    hidden->Visible = false;
    // Index 7 marks pixels no sprite drew.
    small.screen.Back().Erase(7);

    sprites.DrawAll();

    const TDGCSurface &back = small.screen.Back();
    EXPECT_EQ(back.GetPixel(10, 10), 1) << "second sprite's transparent pixel";
    EXPECT_EQ(back.GetPixel(11, 10), 2) << "drawn over the first";
    EXPECT_EQ(back.GetPixel(11, 11), 2) << "the first sprite's transparent pixel, covered by the second";
    EXPECT_EQ(back.GetPixel(12, 10), 7) << "beside both";
    EXPECT_EQ(back.GetPixel(20, 20), 7) << "hidden sprites are not drawn";
}

TEST_F(SpriteTest, SpritesOverlapIsPreciseAndNeedsBothEnabled)
{
    pack.sprites.Clear();
    OpenScreen small({Picture({"1.", ".."}), Picture({"..", ".2"})});
    small.screen.Open();
    TDGCSpriteMgr sprites(&small.screen);
    sprites.AnimationAt(sprites.AddAnimation(QStringLiteral("a"), true, 0))->SetAllFrames({0});
    sprites.AnimationAt(sprites.AddAnimation(QStringLiteral("b"), true, 0))->SetAllFrames({1});
    // The first has its only solid pixel at its top left, the second at its bottom right, so at
    // the same spot their boxes overlap but no pixels do.
    TDGCStatic *first = sprites.AddStatic(0, 10, 10, 0, 0);
    TDGCStatic *second = sprites.AddStatic(0, 10, 10, 0, 1);
    EXPECT_FALSE(sprites.SpritesOverlap(0, 1)) << "boxes overlap, pixels do not";
    // At (9, 9) the second's solid pixel lands on (10, 10), the first's solid pixel.
    second->MoveTo(9, 9);
    EXPECT_TRUE(sprites.SpritesOverlap(0, 1));
    first->Visible = false;
    EXPECT_TRUE(sprites.SpritesOverlap(0, 1)) << "visibility plays no part";
    first->Enabled = false;
    // Disabling the first ends the overlap even though the pixels still meet.
    EXPECT_FALSE(sprites.SpritesOverlap(0, 1));
    EXPECT_FALSE(sprites.SpritesOverlap(0, 5)) << "no such sprite";
}
