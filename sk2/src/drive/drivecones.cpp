// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/drivecones.h"

#include "dgc/screen.h"
#include "dgc/spritemgr.h"
#include "drive/drivefields.h"
#include "drive/racerandom.h"

namespace sk2::race {

namespace {

bool LiesOffRoad(const RaceScene &scene, const dgc::TDGCSprite &cone)
{
    const dgc::TDGCSurface *image = cone.Image();
    return image && image->Overlaps(cone.X(), cone.Y(), scene.Screen.Back(), 0, 0, true);
}

} // namespace

void CheckCones(RaceScene &scene)
{
    for (int i = 1; i <= scene.Fields.ConeCount; ++i) {
        dgc::TDGCSprite *cone = scene.SpriteMgr1.Sprite(i);
        // Returns at the first cone still in play, so the stopped cones before it are hidden now
        // and the scatter only runs once every cone is stopped; with a ConeCount of 0 it scatters
        // on every call.
        if (!cone->Stopped)
            return;
        cone->Visible = false;
    }
    ScatterCones(scene);
}

void ScatterCones(RaceScene &scene)
{
    const int width = scene.Screen.Back().Width();
    const int height = scene.Screen.Back().Height();
    for (int i = 1; i <= scene.Fields.ConeCount; ++i) {
        dgc::TDGCSprite &cone = *scene.SpriteMgr1.Sprite(i);
        cone.Visible = true;
        int placements = 0;
        do {
            // The x draw gets its own statement so it always comes before the y draw; inside one
            // call's arguments the order of the two draws would be unspecified.
            const int x = scene.Random.Random(width);
            cone.MoveTo(x, scene.Random.Random(height));
            ++placements;
        } while (placements < MaxConePlacements && LiesOffRoad(scene, cone));
        // Resets the cone to the in-play state that FirstConeTouched checks: still, plain cone
        // animation, not stopped.
        cone.SetSpeed(0);
        cone.SetAnimation(Animation::Cone);
        cone.EdgeAction = dgc::EdgeBounce;
        cone.Stopped = false;
    }
}

void ParkSpunCone(RaceScene &scene, dgc::TDGCSprite &sprite)
{
    // Only IDs 1..ConeCount are cones: car 1 is ID 0 and the finish line is ConeCount + 1.
    if (sprite.ID < 1 || sprite.ID > scene.Fields.ConeCount)
        return;
    sprite.MoveTo(0, 0);
    sprite.Stopped = true;
    sprite.Visible = false;
    sprite.SetSpeed(0);
    sprite.SetAnimation(Animation::Cone);
    sprite.EdgeAction = dgc::EdgeBounce;
}

} // namespace sk2::race
