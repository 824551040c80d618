// SPDX-License-Identifier: GPL-3.0-or-later
// Cones: hits and bonus points, the spin, parking and scattering on the road.
#include "drive/drivecar.h"
#include "drive/drivecones.h"
#include "drive/raceflowsound.h"
#include "drivescene.h"

namespace drivetest {
namespace {

// Exercises cones in a race under way. A car touching a cone in play earns 10 bonus points, plays
// the Cone sound and sets the cone spinning in the car's direction. When the spin ends the cone is
// parked hidden and stopped. Once every cone is parked, CheckCones scatters them all onto road
// pixels, drawing spots from the fixed-seed random sequence. The fixture parks both cars at x 200
// well above the cone row at y 500. PutCone brings a parked cone back into play at a chosen spot,
// and OnRoad counts a cone as on the road when its image overlaps nothing on the back buffer at
// its place.
class ConeTest : public DriveTest
{
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        SetUpRaceUnderWay();
        Place(1, 200, 60, 8, 0);
        Place(2, 200, 100, 8, 0);
    }
    // Moves a still cone onto the road in play.
    void PutCone(int i, int x, int y)
    {
        ParkSpunCone(scene, Cone(i));
        Cone(i).MoveTo(x, y);
        Cone(i).Visible = true;
        Cone(i).Stopped = false;
    }
    bool OnRoad(const dgc::TDGCSprite &cone)
    {
        return !cone.Image()->Overlaps(cone.X(), cone.Y(), screen.Back(), 0, 0, true);
    }
};

TEST_F(ConeTest, AConeHitSpinsAwayInTheCarsDirectionAtTheCarsSpeedPlusTwoCappedAtItsMaximumPlusOne)
{
    const struct
    {
        int player;
        double carSpeed, spinSpeed;
    } cases[] = {{1, 3, 5}, {1, 10, 11}, {2, 3, 5}, {2, 10, 11}};
    for (const auto &c : cases) {
        // The trace key packs the case as player times 100 plus speed, so player 2 at speed 10
        // shows as 210.
        SCOPED_TRACE(c.player * 100 + int(c.carSpeed));
        ClearCones();
        fields.BonusScore1 = fields.BonusScore2 = 0;
        sound.played.clear();
        Place(c.player, 200, 500, 8, c.carSpeed);
        // The car spans x 200 to 223, so a cone at x 226 is two pixels past its front and is
        // reached by this step's move even at speed 3.
        PutCone(3, 200 + CarWidth + 2, 505);
        PutCone(5, 200 + CarWidth + 2, 505); // touched as well, but only the first cone counts
        RunStep();
        const std::int32_t bonus = c.player == 1 ? fields.BonusScore1 : fields.BonusScore2;
        EXPECT_EQ(bonus, 10);
        EXPECT_EQ(Cone(3).Animation(), Animation::SpinCone);
        EXPECT_EQ(Cone(3).EdgeAction, dgc::EdgeStopOutside);
        EXPECT_EQ(Cone(3).Direction(), 8);
        EXPECT_DOUBLE_EQ(Cone(3).MaxSpeed(), 11);
        // Just after the hit the speed is not yet clipped: at car speed 10 it reads 12 while the
        // maximum is 11.
        EXPECT_DOUBLE_EQ(Cone(3).Speed(), c.carSpeed + 2);
        EXPECT_EQ(Cone(5).Animation(), Animation::Cone);
        EXPECT_EQ(sound.played, std::vector<int>{Sound::Cone});

        // Moving with manager 1 it keeps its speed, limited to its maximum.
        const int x = Cone(3).X();
        // The first move clips the speed to the maximum, so car speed 10 gives 11 and car speed 3
        // gives 5, and x grows by that much because direction 8 runs along +x.
        SpriteMgr1.MoveAll(clock.TickCount());
        EXPECT_DOUBLE_EQ(Cone(3).Speed(), c.spinSpeed);
        EXPECT_EQ(Cone(3).X(), x + int(c.spinSpeed));
        // Stops the car away from the cone row so that the next case starts clear.
        Place(c.player, 200, 60 + 40 * c.player, 8, 0);
    }
}

TEST_F(ConeTest, ASpunConeIsParkedAndOnceAllAreParkedTheNextFrameScattersEveryOneOnTheRoad)
{
    Place(1, 200, 500, 8, 4);
    PutCone(1, 200 + CarWidth + 2, 505);
    for (int i = 2; i <= 10; ++i) {
        // Parks the other nine cones, so that cone 1 ending its spin leaves every cone parked.
        ParkSpunCone(scene, Cone(i));
        EXPECT_TRUE(Cone(i).Stopped);
    }
    RunStep();
    ASSERT_EQ(Cone(1).Animation(), Animation::SpinCone);
    // The spin's seven frames take 60 ms each; the screen refreshes every 16 ms.
    for (int frame = 0; frame < 40 && !Cone(1).Stopped; ++frame) {
        // Re-placing the car at speed 0 each frame keeps it from catching the spinning cone again.
        Place(1, 200, 500, 8, 0);
        RunStep();
    }
    ASSERT_TRUE(Cone(1).Stopped);
    EXPECT_FALSE(Cone(1).Visible);
    EXPECT_EQ(Cone(1).X(), 0);
    EXPECT_EQ(Cone(1).Y(), 0);
    EXPECT_EQ(Cone(1).Animation(), Animation::Cone);
    EXPECT_EQ(Cone(1).EdgeAction, dgc::EdgeBounce);

    // Scattering tests the back buffer for road, so the track must be drawn there first.
    DrawTrack();
    CheckCones(scene);
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Cone(i).Visible);
        EXPECT_FALSE(Cone(i).Stopped);
        EXPECT_DOUBLE_EQ(Cone(i).Speed(), 0);
        EXPECT_TRUE(OnRoad(Cone(i)));
    }
}

TEST_F(ConeTest, CheckingHidesStoppedConesUpToTheFirstOneInPlay)
{
    for (int i = 1; i <= 10; ++i) {
        ParkSpunCone(scene, Cone(i));
        Cone(i).Visible = true;
    }
    // With one cone in play, the hidden stopped ones before it are hidden, but nothing is
    // scattered.
    Cone(4).Stopped = false;
    CheckCones(scene);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(Cone(i).Visible) << i;
    for (int i = 4; i <= 10; ++i)
        EXPECT_TRUE(Cone(i).Visible) << i;
    EXPECT_EQ(Cone(4).X(), 0); // nothing scattered
}

TEST_F(ConeTest, EveryRunOfTheProgramScattersTheConesOnTheSameSpots)
{
    DrawTrack();
    ScatterCones(scene);
    std::vector<std::pair<int, int>> first;
    for (int i = 1; i <= 10; ++i)
        first.emplace_back(Cone(i).X(), Cone(i).Y());

    // A fresh generator with the same seed replays the first scatter exactly.
    random = FixedSeedRandom();
    ScatterCones(scene);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(std::make_pair(Cone(i).X(), Cone(i).Y()), first[std::size_t(i - 1)]);
    ScatterCones(scene);
    EXPECT_NE(std::make_pair(Cone(1).X(), Cone(1).Y()), first[0]); // the sequence goes on
}

TEST_F(ConeTest, AConeFindingNoRoadIn499PlacementsStaysAtTheLast)
{
    // With only grass on the back buffer, no drawn spot is on the road, so each cone uses up every
    // placement.
    screen.Back().Erase(Grass);
    ScatterCones(scene);
    // Draws the same sequence as the scene's generator: for each cone, MaxConePlacements pairs of
    // x then y, with the last pair kept.
    FixedSeedRandom replay;
    for (int i = 1; i <= 10; ++i) {
        int x = 0, y = 0;
        for (int placement = 0; placement < MaxConePlacements; ++placement) {
            x = replay.Random(800);
            y = replay.Random(600);
        }
        EXPECT_EQ(Cone(i).X(), x) << i;
        EXPECT_EQ(Cone(i).Y(), y) << i;
        EXPECT_TRUE(Cone(i).Visible);
    }
}

// A cone scores when it is in play: the spinning cone a car follows at top speed scores once, however
// many frames the car keeps touching it, and a parked cone, hidden in the top-left corner, not at all.
TEST_F(ConeTest, OnlyAConeInPlayScoresAndItScoresOnce)
{
    for (int player = 1; player <= 2; ++player) {
        SCOPED_TRACE(player);
        ClearCones();
        fields.BonusScore1 = fields.BonusScore2 = 0;
        sound.played.clear();
        // The other player's car waits out of the way at y 100 or 140.
        Place(3 - player, 200, 60 + 40 * player, 8, 0);
        Place(player, 200, 500, 8, 10);
        PutCone(3, 200 + CarWidth + 2, 505);
        for (int frame = 0; frame < 12; ++frame)
            RunStep();
        ASSERT_EQ(Cone(3).Animation(), Animation::SpinCone) << "still spinning ahead of the car";
        // The car started at x 200; at speed 10 for 12 frames it stays behind the cone, touching
        // it on many frames.
        EXPECT_GT(Car(player).X(), 300);
        EXPECT_EQ(player == 1 ? fields.BonusScore1 : fields.BonusScore2, 10);
        EXPECT_EQ(sound.played, std::vector<int>{Sound::Cone});

        ParkSpunCone(scene, Cone(2));
        for (int frame = 0; frame < 3; ++frame) {
            // Holds the car still at (5, 5) over the corner where the parked cone lies hidden.
            Place(player, 5, 5, 24, 0);
            RunStep();
        }
        EXPECT_EQ(player == 1 ? fields.BonusScore1 : fields.BonusScore2, 10) << "the parked cone";
    }
}

} // namespace
} // namespace drivetest
