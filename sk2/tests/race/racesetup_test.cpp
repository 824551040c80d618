// SPDX-License-Identifier: GPL-3.0-or-later
#include "racefixture.h"

#include "dgc/canvas.h"

using namespace racetest;

namespace {

// A west-east straight across the bottom row of an oval shifted up one row: row 3 is grass, so the
// start cell is column 2 of row 2.
TTrackRec RaisedOval()
{
    // Starting from DefaultTrack keeps every other field at its default, so only the name and
    // tiles differ.
    TTrackRec rec = DefaultTrack();
    SetTrackName(rec, QStringLiteral("Raised"));
    const std::int32_t tiles[TrackCells] = {3, 6, 6, 6, 4, 5,  12, 12, 12, 5,
                                            1, 6, 6, 6, 2, 12, 12, 12, 12, 11};
    for (int k = 0; k < TrackCells; ++k)
        SetTileCode(rec, k, tiles[k]);
    return rec;
}

} // namespace

// The start-up form writes the names as typed: an empty one races as the player's number, a name
// never written as the car's colour.
TEST_F(RaceTest, ANameLeftEmptyRacesAsThePlayersNumber)
{
    // Player1/Name is written empty while Player2 has no Name key at all, so one test covers both
    // fallbacks.
    Write("Track", "LastPicked", "0");
    Write("Player1", "Name", "");
    Tskrace2game &race = Form();
    // OpenScreen runs the set-up alone, without showing the form or fading in.
    race.OpenScreen();
    EXPECT_EQ(race.Name1, "Player 1");
    EXPECT_EQ(race.Name2, "Red Car");
}

TEST_F(RaceTest, SetUpTakesTheRaceFromTheSettingsFile)
{
    // Track 1 is written so that LastPicked 1 can be read; without it the read fails, as in the
    // last test.
    WriteTrack(1, RaisedOval());
    Write("Track", "LastPicked", "1");
    Write("Laps", "Laps", "7");
    Write("Player1", "Name", "Ann");
    Write("Player2", "Name", "Bo");
    Write("Match", "score1", "3");
    // The "$"-prefixed value is expected to read as 10, as MatchScore2 checks below, so the score
    // reader accepts that hexadecimal form.
    Write("Match", "score2", "$A");
    Write("Player1", "TopSpeed", "12");
    Write("Player2", "TopSpeed", "8");
    // Player 1 has no InputDevice entry and is expected to fall back to 0.
    Write("Player2", "InputDevice", "2");

    Tskrace2game &race = Form();
    race.OpenScreen();

    ASSERT_TRUE(errors.isEmpty()) << errors.join("; ").toStdString();
    EXPECT_EQ(race.TrackNo, 1);
    EXPECT_EQ(TrackName(race.Track), "Raised");
    EXPECT_EQ(race.RaceLaps, 7);
    EXPECT_EQ(race.Name1, "Ann");
    EXPECT_EQ(race.Name2, "Bo");
    EXPECT_EQ(race.MatchScore1, 3);
    EXPECT_EQ(race.MatchScore2, 10);
    EXPECT_EQ(race.InputDevice1, 0);
    EXPECT_EQ(race.InputDevice2, 2);
    EXPECT_EQ(race.ConeCount, 10);
    EXPECT_TRUE(race.StartPending);
    // A fresh race has no bonus, laps or poll yet; the sum checks the four counters in one
    // expectation.
    EXPECT_EQ(race.BonusScore1 + race.BonusScore2 + race.Laps1 + race.Laps2, 0);
    EXPECT_EQ(race.LastPoll, 0u);
    EXPECT_EQ(race.RoadColour, 0);

    // The start cell is one row up: the finish line and the cars stand one tile height higher.
    EXPECT_EQ(race.StartType, 5);
    EXPECT_EQ(race.StartX, 462);
    // Worked: the start on the default track is y = 485 and a tile is 150 high in 800×600, so the
    // raised start cell puts it at 335.
    EXPECT_EQ(race.StartY, 485 - 150);
    EXPECT_EQ(race.DGCScreen1.GetMapTile(2, 2), 5);
    EXPECT_EQ(race.DGCScreen1.GetMapTile(4, 3), 7) << "the pond";
    // Both players' grids start equal: the old start cell [2][3] is grass and NeverNeeded, and the
    // new one [2][2] waits to be visited.
    EXPECT_EQ(race.Visited1, race.Visited2);
    EXPECT_EQ(race.Visited1[2][3], NeverNeeded);
    EXPECT_EQ(race.Visited1[2][2], NotVisited);
    // The course runs east along row 2, so north up column 4 and south down column 0; row 3 is grass.
    EXPECT_EQ(race.HintGrid[5][16], +1);
    EXPECT_EQ(race.HintGrid[5][0], -1);
    EXPECT_EQ(race.HintGrid[17], SteeringHints::value_type{});

    ASSERT_NE(race.Car1, nullptr);
    ASSERT_NE(race.Car2, nullptr);
    // Each car stands 35 left of the start X and 20 (car 1) or 45 (car 2) below the start Y: 335 +
    // 20 = 355 and 335 + 45 = 380.
    const struct
    {
        dgc::TDGCRaceCar *car;
        int y;
        double top;
    } cars[] = {{race.Car1, 335 + 20, 12}, {race.Car2, 335 + 45, 8}};
    for (const auto &c : cars) {
        EXPECT_EQ(c.car->X(), 462 - 35);
        EXPECT_EQ(c.car->Y(), c.y);
        EXPECT_EQ(c.car->Direction(), 8);
        EXPECT_EQ(c.car->Speed(), 0);
        // MaxSpeed follows each player's stored TopSpeed, 12 and 8.
        EXPECT_EQ(c.car->MaxSpeed(), c.top);
        // Acceleration goes through the fixed-point round trip, so 0.1 is compared after the same
        // rounding the sprite applies.
        EXPECT_EQ(c.car->Acceleration(), dgc::FixedToDouble(dgc::DoubleToFixed(0.1)));
        EXPECT_EQ(c.car->Deceleration(), 1);
        EXPECT_EQ(c.car->TurnDelay, 50);
        EXPECT_EQ(c.car->EdgeAction, dgc::EdgeBounce);
        // Both cars have ID 0, each being sprite 0 of its own manager.
        EXPECT_EQ(c.car->ID, 0);
        EXPECT_EQ(c.car->Animation(), 0);
    }
    EXPECT_EQ(race.Car1->ImageNumber(), 9) << "car 1 pointing right";
    EXPECT_EQ(race.Car2->ImageNumber(), 41) << "car 2 pointing right";
}

TEST_F(RaceTest, SpritesAndAnimationsStandInTheirListOrder)
{
    Write("Track", "LastPicked", "0");
    Tskrace2game &race = Form();
    race.OpenScreen();

    // Manager 1 holds car 1, ten cones and the finish line, twelve in all; manager 2 holds car 2
    // alone.
    ASSERT_EQ(race.DGCSpriteMgr1.Count(), 12);
    ASSERT_EQ(race.DGCSpriteMgr2.Count(), 1);
    EXPECT_EQ(race.DGCSpriteMgr1.Sprite(0), race.Car1);
    EXPECT_EQ(race.DGCSpriteMgr2.Sprite(0), race.Car2);
    for (int id = 1; id <= 10; ++id) {
        const dgc::TDGCSprite *cone = race.DGCSpriteMgr1.Sprite(id);
        EXPECT_EQ(cone->ID, id);
        // Cones that have not been scattered wait stopped at (1000, 1000), beyond the 800×600
        // picture, until the first frame places them.
        EXPECT_EQ(QPoint(cone->X(), cone->Y()), QPoint(1000, 1000));
        EXPECT_TRUE(cone->Stopped);
        EXPECT_EQ(cone->Animation(), 1);
        EXPECT_EQ(cone->ImageNumber(), 65);
        EXPECT_EQ(cone->EdgeAction, dgc::EdgeBounce);
        EXPECT_EQ(cone->MaxSpeed() + cone->Speed() + cone->Acceleration() + cone->Deceleration(), 0);
    }
    const dgc::TDGCSprite *line = race.DGCSpriteMgr1.Sprite(11);
    EXPECT_EQ(QPoint(line->X(), line->Y()), QPoint(462, 485));
    EXPECT_EQ(line->ImageNumber(), 0);
    // Unlike the cars and cones, which bounce, the finish line has EdgeStopOutside.
    EXPECT_EQ(line->EdgeAction, dgc::EdgeStopOutside);

    const struct
    {
        const dgc::TDGCSpriteMgr &manager;
        QStringList names;
    } managers[] = {
        {race.DGCSpriteMgr1,
         {"car", "Cone", "SpinCone", "SpinCar", "finish", "car1hideup", "car1showup", "car1hidedown",
          "car1showdown"}},
        {race.DGCSpriteMgr2, {"car", "SpinCar"}},
    };
    // Animation indices are positions in these lists, which is why the frame tests can set
    // SpinCone as animation 2.
    for (const auto &m : managers) {
        QStringList names;
        for (int i = 0; i < m.manager.AnimationCount(); ++i)
            names << m.manager.AnimationAt(i)->Name;
        EXPECT_EQ(names, m.names);
    }
    const dgc::DGCAnimation *spin = race.DGCSpriteMgr1.AnimationAt(2);
    // SpinCone runs once at 60 ms a frame; the frame tests rely on this to time how long a spun
    // cone takes to park.
    EXPECT_FALSE(spin->Loops);
    EXPECT_EQ(spin->Delay, 60);
    EXPECT_EQ(spin->Frames[17], (std::vector<int>{65, 66, 67, 68, 65, 66, 67}));
    EXPECT_EQ(race.DGCSpriteMgr2.AnimationAt(1)->Frames[0], (std::vector<int>{37, 41, 45, 49, 53, 57, 61}));
    EXPECT_EQ(race.DGCSpriteMgr1.AnimationAt(8)->Frames[31], (std::vector<int>{78, 79, 80}));
}

TEST_F(RaceTest, ValuesThatDependOnTheDisplayMode)
{
    const struct
    {
        dgc::TDisplayMode mode;
        int width, height, hudTop, hudLeft1, hudLeft2, cellWidth, cellHeight, tileHeight, startX, startY;
        std::uint8_t marker;
    } cases[] = {
        {dgc::dm800x600x8, 800, 600, 575, 680, 20, 40, 30, 150, 462, 485, 31},
        {dgc::dm640x480x8, 640, 480, 465, 535, 5, 32, 24, 120, 390, 380, 245},
    };
    Write("Track", "LastPicked", "0");
    for (const auto &c : cases) {
        // Each mode needs a fresh form, because the display mode must be set before OpenScreen
        // derives the layout from it.
        form.reset();
        Tskrace2game &race = Form();
        race.MarkerColour = 0; // so that a set-up which leaves it alone shows
        race.DGCScreen1.SetDisplayMode(c.mode);
        race.OpenScreen();
        ASSERT_TRUE(errors.isEmpty());
        EXPECT_EQ(race.DGCScreen1.Width(), c.width);
        EXPECT_EQ(race.DGCScreen1.Height(), c.height);
        EXPECT_EQ(race.HudTop, c.hudTop);
        EXPECT_EQ(race.HudLeft1, c.hudLeft1);
        EXPECT_EQ(race.HudLeft2, c.hudLeft2);
        // Worked: the cell sizes are a twentieth of the screen, 800/20 = 40 and 600/20 = 30, or 32
        // and 24 in 640×480, and a tile is a quarter of the height, 150 or 120.
        EXPECT_EQ(race.CellWidth, c.cellWidth);
        EXPECT_EQ(race.CellHeight, c.cellHeight);
        EXPECT_EQ(race.TileHeight, c.tileHeight);
        // The default oval starts on a straight at the bottom: the finish line stays where it begins.
        EXPECT_EQ(race.StartX, c.startX);
        EXPECT_EQ(race.StartY, c.startY);
        EXPECT_EQ(race.MarkerColour, c.marker);
    }
}

TEST_F(RaceTest, IntroFadesInWithTheRaceNumberCentred)
{
    Write("Track", "LastPicked", "0");
    Tskrace2game &race = Form();
    // Set before the screen opens, so the intro's last line reads "Race number : 2  of  5".
    race.RacesInMatch = 5;
    race.CurrentRaceNo = 2;
    OpenAndFadeIn(race);

    // Fade out in 2 steps, one flip, fade in in 101 steps; the palette ends at full brightness.
    EXPECT_EQ(display.PresentCount(), 104);
    EXPECT_EQ(race.DGCScreen1.FadeLevel(), 1.0);

    // The intro drawn again, line by line, on a blank surface must be exactly what is on show.
    dgc::TDGCSurface expected(800, 600, 0);
    dgc::DGCCanvas canvas(expected, race.DGCScreen1.Palette());
    canvas.SetBrushStyle(dgc::DGCCanvas::BrushStyle::Clear);
    canvas.SetFontName(QStringLiteral("Times New Roman"));
    const struct
    {
        int y, points;
        QColor colour;
        const char *text;
    } lines[] = {
        {100, 28, QColor(0, 128, 0), "SKARVEL"},
        {200, 20, QColor(255, 255, 0), "Start your engines"},
        {300, 20, QColor(255, 0, 0), "Press Escape to Quit race"},
        {400, 20, QColor(255, 255, 255), "Race number : 2  of  5"},
    };
    for (const auto &line : lines) {
        canvas.SetFontSize(line.points);
        canvas.SetFontColor(line.colour);
        const int width = canvas.TextWidth(line.text);
        // Each line is centred on x = 400, half the 800-pixel width, by subtracting half its
        // measured text width.
        canvas.TextOut(400 - width / 2, line.y, line.text);
    }
    EXPECT_EQ(race.DGCScreen1.Front(), expected);
    EXPECT_EQ(display.Shown().pixel(0, 0), race.DGCScreen1.Palette().Colour(0)) << "at full brightness";
    const int white = race.DGCScreen1.Palette().NearestIndex(qRgb(255, 255, 255));
    int whitePixels = 0;
    // Stops the comparison from passing with both pictures blank: the band of rows 400 to 439 must
    // hold white text.
    for (int y = 400; y < 440; ++y)
        for (int x = 0; x < 800; ++x)
            whitePixels += race.DGCScreen1.Front().GetPixel(x, y) == white;
    EXPECT_GT(whitePixels, 100) << "the race number line is drawn";
}

TEST_F(RaceTest, ATrackThatCannotBeReadShowsItsErrorAndClosesTheForm)
{
    // No settings: the race takes track 1, but the new track file holds only track 0.
    Tskrace2game &race = Form();
    // Showing runs the set-up through the event loop; the read error reaches the fixture's
    // showError and the form closes itself.
    race.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(errors, QStringList{QStringLiteral("Read beyond end of file")});
    EXPECT_FALSE(race.isVisible());
    EXPECT_EQ(race.result(), QDialog::Rejected);
    EXPECT_FALSE(display.IsOpen()) << "the display is given back";
    EXPECT_FALSE(race.DGCScreen1.StepFrame()) << "no frame runs";
    // The test writes no settings, so an empty file shows that the failed race wrote none either.
    EXPECT_TRUE(SettingsFile().isEmpty()) << "nothing written";
}
