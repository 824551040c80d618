// SPDX-License-Identifier: GPL-3.0-or-later
#include "racefixture.h"

#include "dgc/window/screenview.h"

#include <QScreen>
#include <QTest>
#include <QTimer>

using namespace racetest;

class RaceFrameTest : public RaceTest
{
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        // Without this the race takes track 1, which the fresh track file lacks, and the form
        // closes with a read error, as the set-up tests show.
        Write("Track", "LastPicked", "0");
    }

    // The track alone, as DrawMap puts it on an empty screen.
    dgc::TDGCSurface TrackOnly()
    {
        // A zero-filled 800×600 surface, so any non-zero pixel afterwards came from DrawMap; the
        // tests use it both as the expected picture and as the road that cones are tested against.
        dgc::TDGCSurface track(800, 600, 0);
        Form().DGCScreen1.DrawMap(track, 0, 1, 1, true);
        return track;
    }
};

TEST_F(RaceFrameTest, FirstFrameDrawsTrackAndBoxesScattersTheConesOnRoadAndShowsTheCarsAtTheStart)
{
    Tskrace2game &race = Form();
    OpenAndFadeIn(race);
    // The intro's own presents are counted first, so exactly one more shows that the first race
    // frame is presented once.
    const int before = display.PresentCount();
    ASSERT_TRUE(race.DGCScreen1.StepFrame());
    EXPECT_EQ(display.PresentCount(), before + 1);

    const dgc::TDGCSurface &shown = race.DGCScreen1.Front();
    const dgc::TDGCSurface track = TrackOnly();
    EXPECT_EQ(shown.GetPixel(400, 75), track.GetPixel(400, 75)) << "the track is drawn";
    EXPECT_EQ(shown.GetPixel(0, 300), 0) << "the left column is not part of the map";

    // Heads-up boxes: silver inside, player 1 green on the right, player 2 red on the left.
    const dgc::DGCPalette &palette = race.DGCScreen1.Palette();
    // NearestIndex finds the palette entry closest to a colour, so the test does not depend on
    // where silver sits in the 8-bit palette.
    const int silver = palette.NearestIndex(qRgb(192, 192, 192));
    for (int left : {680, 20}) {
        EXPECT_EQ(shown.GetPixel(left + 2, 575 + 10), silver) << left;
        EXPECT_EQ(shown.GetPixel(left + 72, 575 + 10), silver) << left;
    }
    // Two rows above the top line, each box carries its player's colour 25 pixels in.
    EXPECT_EQ(shown.GetPixel(680 + 25, 575 - 2), palette.NearestIndex(qRgb(0, 128, 0)));
    EXPECT_EQ(shown.GetPixel(20 + 25, 575 - 2), palette.NearestIndex(qRgb(255, 0, 0)));

    // Sprites 1 to 10 of the first manager are the cones; sprite 0 is car 1 and sprite 11 the
    // finish line.
    for (int id = 1; id <= 10; ++id) {
        const dgc::TDGCSprite *cone = race.DGCSpriteMgr1.Sprite(id);
        EXPECT_TRUE(cone->Visible) << id;
        EXPECT_FALSE(cone->Stopped) << id;
        EXPECT_FALSE(cone->Image()->Overlaps(cone->X(), cone->Y(), track, 0, 0, true))
            << "cone " << id << " off road";
        EXPECT_LT(cone->Y() + cone->Height(), 575 - 2) << "cone " << id << " clear of the boxes' line";
    }

    // The cars stand still at the start; the finish line is drawn over car 1, car 2 over everything.
    EXPECT_EQ(QPoint(race.Car1->X(), race.Car1->Y()), QPoint(427, 505));
    EXPECT_EQ(QPoint(race.Car2->X(), race.Car2->Y()), QPoint(427, 530));
    const dgc::TDGCSurface &line = race.DGCScreen1.ImageSurface(0);
    // Each pixel of the finish line placed at (462, 485) maps into car 2's image by the offset
    // between the two: line pixel (x, y) is car 2 pixel (x + 35, y − 45), because car 2 stands at
    // (427, 530).
    for (int y = 0; y < line.Height(); ++y) {
        for (int x = 0; x < line.Width(); ++x) {
            const int car2 = race.Car2->Image()->GetPixel(x + 462 - 427, y + 485 - 530);
            // The screen must show the line only where the line pixel is non-zero and car 2's
            // image holds 0 or 254 there; elsewhere car 2 is drawn over it.
            if (line.GetPixel(x, y) != 0 && (car2 == 0 || car2 == 254)) {
                ASSERT_EQ(shown.GetPixel(462 + x, 485 + y), line.GetPixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(RaceFrameTest, TheCellUnderEachCarsReferencePointIsVisited)
{
    Tskrace2game &race = Form();
    OpenAndFadeIn(race);
    // Before the first frame the start cell is still unvisited, so the change checked next comes
    // from that frame alone.
    ASSERT_EQ(race.Visited1[2][3], NotVisited);
    race.DGCScreen1.StepFrame();
    // Car 1's reference point (437, 519) and car 2's (437, 544) lie in column 2 of row 3.
    EXPECT_EQ(race.Visited1[2][3], Visited);
    EXPECT_EQ(race.Visited2[2][3], Visited);
    // A cell no car has reached stays NotVisited, and a cell set to NeverNeeded at set-up keeps
    // that mark.
    EXPECT_EQ(race.Visited1[1][3], NotVisited);
    EXPECT_EQ(race.Visited1[1][1], NeverNeeded);

    // A car that drives onto the cell to its left marks that one too.
    race.Car1->SetSpeed(10);
    race.Car1->SetDirection(24);
    for (int frame = 0; frame < 15; ++frame)
        race.DGCScreen1.StepFrame();
    // Guards the premise: the reference point (X + 10) must lie left of x = 321, where the test
    // takes column 2 to begin.
    ASSERT_LT(race.Car1->X() + 10, 1 + 320);
    EXPECT_EQ(race.Visited1[1][3], Visited);
    // Each car has its own grid, so car 1's move leaves car 2's grid untouched.
    EXPECT_EQ(race.Visited2[1][3], NotVisited);
}

TEST_F(RaceFrameTest, ASpunConeIsParkedAndAllAreScatteredOnceEveryOneIsParked)
{
    Tskrace2game &race = Form();
    OpenAndFadeIn(race);
    // The first frame scatters the cones, so cone 4 starts out visible and moving.
    race.DGCScreen1.StepFrame();

    dgc::TDGCSprite *cone = race.DGCSpriteMgr1.Sprite(4);
    cone->SetMaxSpeed(5);
    cone->SetSpeed(3);
    // Animation 2 is SpinCone by list order, and it does not loop.
    cone->SetAnimation(2);
    cone->EdgeAction = dgc::EdgeStopOutside;
    // Seven animation frames of 60 ms of game time (four frames of the race each), then the end.
    for (int frame = 0; frame < 40; ++frame)
        race.DGCScreen1.StepFrame();
    // Worked: with 16 ms frames, one 60 ms animation frame takes four race frames, so seven take
    // 28; the 40 frames leave room for the end to be handled.
    EXPECT_EQ(QPoint(cone->X(), cone->Y()), QPoint(0, 0));
    EXPECT_TRUE(cone->Stopped);
    EXPECT_FALSE(cone->Visible);
    EXPECT_EQ(cone->Speed(), 0);
    // Parking puts the cone back to animation 1 and EdgeBounce, undoing what the test set above.
    EXPECT_EQ(cone->Animation(), 1);
    EXPECT_EQ(cone->EdgeAction, dgc::EdgeBounce);
    dgc::TDGCSprite *line = race.DGCSpriteMgr1.Sprite(11);
    EXPECT_EQ(QPoint(line->X(), line->Y()), QPoint(462, 485)) << "the finish line's end changes nothing";
    EXPECT_TRUE(line->Visible);

    // With every cone parked, the next frame scatters all ten again.
    for (int id = 1; id <= 10; ++id) {
        // Stopping each cone and moving it to (0, 0) by hand gives the state in which every cone
        // has parked, which triggers the new scatter.
        race.DGCSpriteMgr1.Sprite(id)->Stopped = true;
        race.DGCSpriteMgr1.Sprite(id)->MoveTo(0, 0);
    }
    race.DGCScreen1.StepFrame();
    const dgc::TDGCSurface track = TrackOnly();
    for (int id = 1; id <= 10; ++id) {
        const dgc::TDGCSprite *scattered = race.DGCSpriteMgr1.Sprite(id);
        EXPECT_TRUE(scattered->Visible && !scattered->Stopped) << id;
        EXPECT_FALSE(scattered->Image()->Overlaps(scattered->X(), scattered->Y(), track, 0, 0, true)) << id;
    }
}

TEST_F(RaceFrameTest, EscapeClosesTheFormAtAnyTimeAndWritesNothing)
{
    // The settings file is read before the form exists, so any write during the race shows as a
    // difference.
    const QByteArray settingsBefore = SettingsFile();
    Tskrace2game &race = Form();
    race.show();
    // Showing the form opens the display through the event loop, so events must be processed
    // before the display counts as open.
    QCoreApplication::processEvents();
    ASSERT_TRUE(display.IsOpen());
    race.DGCScreen1.StepFrame();

    QTest::keyClick(&race, Qt::Key_A);
    QTest::keyClick(&race, Qt::Key_Return);
    EXPECT_TRUE(race.isVisible()) << "other keys do nothing";

    QTest::keyClick(&race, Qt::Key_Escape);
    EXPECT_FALSE(race.isVisible());
    EXPECT_EQ(race.result(), QDialog::Rejected);
    EXPECT_FALSE(display.IsOpen()) << "the display is given back";
    // Once Escape has closed the display, StepFrame returns false and no frame runs.
    EXPECT_FALSE(race.DGCScreen1.StepFrame());
    EXPECT_EQ(SettingsFile(), settingsBefore);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RaceFrameTest, ShownModallyOnItsOwnScreenItRunsFramesUntilEscape)
{
    // No display or clock is given, so the form uses its own screen view and runs its frames
    // itself until Escape.
    RacePlatform platform;
    platform.audio = std::make_unique<NoSound>();
    platform.showError = [this](const QString &message) { errors << message; };
    Tskrace2game race(std::move(platform));
    EXPECT_TRUE(race.windowState() & Qt::WindowFullScreen) << "Display/Windowed is not set";
    EXPECT_EQ(race.windowTitle(), "skrace2game");
    auto *view = race.findChild<dgc::DGCScreenView *>();
    ASSERT_TRUE(view);
    QCursor::setPos(race.screen()->geometry().center()); // over the picture

    // Once the first frame has scattered the cones, Escape is pressed.
    bool sawBlankPointer = false;
    QTimer watch;
    // Every 5 ms the watch checks whether cones exist and cone 1 is no longer stopped, which marks
    // the first frame's scatter.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!race.isVisible() || race.DGCSpriteMgr1.Count() < 2 || race.DGCSpriteMgr1.Sprite(1)->Stopped)
            return;
        sawBlankPointer = view->cursor().shape() == Qt::BlankCursor;
        QTest::keyClick(&race, Qt::Key_Escape);
    });
    watch.start(5);
    QTimer::singleShot(20000, &race, [&] { race.done(QDialog::Accepted); }); // a safety net only

    // If the safety net fires, ShowModal returns Accepted and this check fails, so the test does
    // not hang.
    EXPECT_EQ(race.ShowModal(), QDialog::Rejected);
    EXPECT_TRUE(sawBlankPointer);
    EXPECT_NE(view->cursor().shape(), Qt::BlankCursor) << "the pointer is given back";
    EXPECT_NE(race.cursor().shape(), Qt::BlankCursor);
    // Before the form is shown its title is "skrace2game"; showing it changes the title.
    EXPECT_EQ(race.windowTitle(), "Skarvel II");
    EXPECT_TRUE(errors.isEmpty());
}
