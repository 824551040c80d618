// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/drivefields.h"

#include "dgc/spritemgr.h"

namespace sk2::race {

PlayerFields PlayerFieldsOf(RaceFields &fields, int player)
{
    // The members are references into fields, so a step writing through the returned struct
    // changes RaceFields itself; any player other than 1 gets player 2's share.
    if (player == 1)
        return {1,
                fields.Laps1,
                fields.BonusScore1,
                fields.WallCount1,
                fields.OnLine1,
                fields.Hidden1,
                fields.Reappear1,
                fields.Visited1,
                fields.Step1,
                fields.StartImage1};
    return {2,
            fields.Laps2,
            fields.BonusScore2,
            fields.WallCount2,
            fields.OnLine2,
            fields.Hidden2,
            fields.Reappear2,
            fields.Visited2,
            fields.Step2,
            fields.StartImage2};
}

dgc::TDGCSpriteMgr &RaceScene::SpriteMgr(int player) const
{
    // Any value other than 1 selects manager 2.
    return player == 1 ? SpriteMgr1 : SpriteMgr2;
}

dgc::TDGCSprite &RaceScene::Car(int player) const
{
    // Each car is sprite 0 of its own manager.
    return *SpriteMgr(player).Sprite(0);
}

dgc::TDGCSprite &RaceScene::FinishLine() const
{
    return *SpriteMgr1.Sprite(FinishLineIndex());
}

} // namespace sk2::race
