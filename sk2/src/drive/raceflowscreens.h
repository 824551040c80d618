// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the race draws besides the track and the sprites: the intro screen, the heads-up boxes of bonus
// points and laps, and the race-over screen with the match score and each player's lap times. Everything is
// drawn into the back buffer with its canvas, in the palette colours nearest to the colours asked for.

#include "dgc/surface.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace sk2::race {

struct RaceFields;
struct RaceScene;

// The intro: the game's name, the start call, how to quit, and which race of the match this is.
void ShowIntro(RaceScene &scene, std::int32_t currentRaceNo, std::int32_t racesInMatch);
QString RaceNumberText(std::int32_t currentRaceNo, std::int32_t racesInMatch);

// Player 1's boxes stand on the right (HudLeft1, green), player 2's on the left (HudLeft2, red).
void DrawScoreBox(RaceScene &scene, std::int32_t value, int player);
void DrawLapBox(RaceScene &scene, std::int32_t value, int player);
// Both players' score boxes, then both lap boxes.
void DrawHeadsUp(RaceScene &scene);
// At least six digits, zero-padded.
QString ScoreBoxText(std::int32_t value);
// At least two digits, zero-padded; a negative count shows as 0.
QString LapBoxText(std::int32_t value);

// The race-over lines, each drawn twice (the second pass 2 pixels right and 1 down).
void DrawRaceOverScreen(RaceScene &scene);
// "Race Over  <winner> Won!!": player 1 when its laps reached RaceLaps, otherwise player 2.
QString RaceOverTitle(const RaceFields &fields);
QString MatchScoreLine(const RaceFields &fields);

// Under the match score, player 1's lap times on the left half and player 2's on the right: a heading
// with the player's best lap, then the last laps in two columns of five, the best one in yellow.
void DrawLapTimes(RaceScene &scene);
inline constexpr int ShownLapCount = 10;
struct ShownLap
{
    int number;
    std::int32_t milliseconds;
    bool best; // the first of the race's fastest laps
    bool operator==(const ShownLap &) const = default;
};
// The last ShownLapCount laps of times, oldest first.
std::vector<ShownLap> ShownLaps(const std::vector<std::int32_t> &times);
// "<name>   best lap 0:40.98", or the name alone before any lap is complete.
QString LapTimesHeading(const QString &name, const std::vector<std::int32_t> &times);

// The picture on show with "Paused" across its middle.
dgc::TDGCSurface PausedPicture(const RaceScene &scene);

} // namespace sk2::race
