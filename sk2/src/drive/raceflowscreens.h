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

// Under the match score, in the screen's 16-point type, one column for each player: player 1 on the
// left half, player 2 on the right. Each column holds the player's name with the best lap, the last
// laps that fit above "Press Esc To Exit" (the best in yellow), and for the car that did not finish how
// many laps it completed.
void DrawLapTimes(RaceScene &scene);
inline constexpr int ShownLapCount = 10;
struct ShownLap
{
    int number;
    std::int32_t milliseconds;
    bool best; // the first of the race's fastest laps
    bool operator==(const ShownLap &) const = default;
};
// The last `count` laps of times, oldest first.
std::vector<ShownLap> ShownLaps(const std::vector<std::int32_t> &times, int count = ShownLapCount);
// "<name>   best lap 0:40.98", or the name alone before any lap is complete.
QString LapTimesHeading(const QString &name, const std::vector<std::int32_t> &times);
// "Lap 3   0:40.98".
QString LapEntryText(const ShownLap &lap);
// "did not finish: 2 of 3 laps" for a car short of the race's laps; empty for one that finished.
QString UnfinishedText(std::int32_t laps, std::int32_t raceLaps);

// One player's column as it is drawn, in lines of `rows` at most.
struct LapColumn
{
    QString heading;
    std::vector<ShownLap> laps;
    QString unfinished;
};
LapColumn LapColumnOf(const QString &name, const std::vector<std::int32_t> &times, std::int32_t laps,
                      std::int32_t raceLaps, int rows);

// The picture on show with "Paused" across its middle.
dgc::TDGCSurface PausedPicture(const RaceScene &scene);

} // namespace sk2::race
