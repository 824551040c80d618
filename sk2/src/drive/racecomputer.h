// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A computer driver in the race: what it sees of the race scene, and its making for a player whose
// device is the computer.

#include "drive/computerdriver.h"

#include <cstdint>
#include <memory>

namespace sk2::race {

struct RaceScene;

// Where the scene's screen draws the tile map and how large a tile is: the map fills the screen from
// (1, 1), five tiles across and four down.
TrackGeometry GeometryOf(const RaceScene &scene);

// The course of the map the scene's screen draws, as tile codes.
CellCodes CourseOf(const RaceScene &scene);

// What the player's (1 or 2) computer driver sees now: its car, the other car and the cones that lie
// still on the road.
DriverView ViewOfRace(const RaceScene &scene, int player);

// A computer driver for the player's car at the skill, looking at the scene each time it is polled.
// The scene must outlive it, and its map must be built.
std::unique_ptr<ComputerDriver> CreateComputerDriver(const RaceScene &scene, int player, std::int32_t skill);

} // namespace sk2::race
