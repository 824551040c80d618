// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/racecomputer.h"

#include "core/tracksetup.h"
#include "dgc/screen.h"
#include "dgc/spritemgr.h"
#include "drive/drivefields.h"

namespace sk2::race {

namespace {

// Takes the sprite's top-left corner, size, direction, speed and maximum speed as they are at the
// call; the hidden flag comes from the race fields.
CarView viewOfCar(const dgc::TDGCSprite &car, bool hidden)
{
    CarView view;
    view.topLeft = QPointF(car.X(), car.Y());
    view.size = QSizeF(car.Width(), car.Height());
    view.direction = car.Direction();
    view.speed = car.Speed();
    view.maxSpeed = car.MaxSpeed();
    view.hidden = hidden;
    return view;
}

// The tile code a map value is drawn from.
int codeOfMapValue(int value)
{
    // Values below FirstOffRoadValue shift by one and the rest by four, so with F as
    // FirstOffRoadValue the codes F + 1 to F + 3 are never produced.
    return value < FirstOffRoadValue ? value + 1 : value + 4;
}

} // namespace

TrackGeometry GeometryOf(const RaceScene &scene)
{
    TrackGeometry geometry;
    geometry.origin = QPointF(1, 1);
    // The screen is split evenly into tiles: a 640 by 480 screen over five columns and four rows
    // gives tiles of 128 by 120.
    geometry.tile = QSizeF(double(scene.Screen.Width()) / TrackColumns, double(scene.Screen.Height()) / TrackRows);
    return geometry;
}

CellCodes CourseOf(const RaceScene &scene)
{
    CellCodes codes{};
    // Cells are row-major: cell % TrackColumns is the column and cell / TrackColumns is the row.
    for (int cell = 0; cell < TrackCells; ++cell)
        codes[static_cast<std::size_t>(cell)] =
            codeOfMapValue(scene.Screen.GetMapTile(cell % TrackColumns, cell / TrackColumns));
    return codes;
}

DriverView ViewOfRace(const RaceScene &scene, int player)
{
    const RaceFields &fields = scene.Fields;
    DriverView view;
    // The game's time, which stands still while the race is paused.
    view.now = scene.Screen.FrameTime();
    view.car = viewOfCar(scene.Car(player), player == 1 ? fields.Hidden1 : fields.Hidden2);
    view.hasOther = true;
    // 3 - player picks the other car (1 gives 2, 2 gives 1); there are always two cars, so
    // hasOther is set unconditionally.
    view.other = viewOfCar(scene.Car(3 - player), player == 1 ? fields.Hidden2 : fields.Hidden1);
    // Cones are SpriteMgr1's sprites 1 to ConeCount, stored as centre points. Collection stops at
    // MaxCones even if more cones qualify.
    for (int i = 1; i <= fields.ConeCount && view.coneCount < DriverView::MaxCones; ++i) {
        const dgc::TDGCSprite *cone = scene.SpriteMgr1.Sprite(i);
        // A hit cone spins away and a parked one waits hidden for the next scatter.
        if (!cone || !cone->Visible || cone->Stopped || cone->Animation() != Animation::Cone)
            continue;
        view.cones[static_cast<std::size_t>(view.coneCount++)] =
            QPointF(cone->X() + cone->Width() / 2.0, cone->Y() + cone->Height() / 2.0);
    }
    return view;
}

std::unique_ptr<ComputerDriver> CreateComputerDriver(const RaceScene &scene, int player, std::int32_t skill)
{
    // The course and geometry are computed once here, while the lambda holds the scene by
    // reference and rebuilds the view on every poll.
    return std::make_unique<ComputerDriver>(skill, CourseOf(scene), GeometryOf(scene),
                                            [&scene, player] { return ViewOfRace(scene, player); });
}

} // namespace sk2::race
