// SPDX-License-Identifier: GPL-3.0-or-later
// One frame of the race (DGCScreen1Flip): the race's states decide what a pass of the screen's frame
// loop does (racesequence.h); a frame draws the track and the heads-up boxes, updates the cones, runs
// the game step with the driving and the race flow, draws the sprites and polls the players' input.
#include "race/racecaru2.h"

namespace sk2::race {

void Tskrace2game::DGCScreen1Flip()
{
    m_sequence.Frame();
}

} // namespace sk2::race
