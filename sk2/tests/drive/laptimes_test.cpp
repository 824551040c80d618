// SPDX-License-Identifier: GPL-3.0-or-later
// Lap times on the game's steps, and what the race-over screen shows of them.
#include "drive/laptimes.h"
#include "drive/raceflowscreens.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using namespace sk2::race;

// Checks LapTimer, which counts game steps and turns each change in a player's lap count into that
// player's list of lap durations in milliseconds. Each case replays its crossings by stepping the
// timer up to a crossing's step and then reporting that player's count. The two players' lists are
// compared at the end.
TEST(LapTimer, EachLapLastsFromTheCrossingBeforeAndATakenLapLosesItsEnd)
{
    // At each listed step the finish-line test leaves the player's lap count at laps.
    struct Crossing
    {
        int step;
        int player;
        std::int32_t laps;
    };
    // The times show 60 steps to a second, rounded to the millisecond, so one step gives 17 and
    // two give 33. In the taken-away case, lap 1 ends at step 100, loses that end at 130 and ends
    // again at 400, which is 400 steps or 6667 ms after the start.
    const struct
    {
        const char *what;
        std::vector<Crossing> crossings;
        std::vector<std::int32_t> times1;
        std::vector<std::int32_t> times2;
    } cases[] = {
        {"whole seconds", {{60, 1, 1}, {150, 1, 2}, {240, 1, 3}}, {1000, 1500, 1500}, {}},
        {"rounded to the millisecond", {{1, 1, 1}, {3, 1, 2}, {6, 1, 3}}, {17, 33, 50}, {}},
        {"each player their own", {{100, 2, 1}, {130, 1, 1}, {400, 2, 2}}, {2167}, {1667, 5000}},
        {"the lap taken away runs on to the next crossing",
         {{100, 1, 1}, {130, 1, 0}, {400, 1, 1}, {460, 1, 2}},
         {6667, 1000},
         {}},
        {"back below the start counts nothing", {{10, 1, 0}, {70, 1, 1}}, {1167}, {}},
        {"a count that stays adds no lap", {{60, 1, 1}, {70, 1, 1}, {120, 1, 2}}, {1000, 1000}, {}},
        {"an hour", {{216000, 1, 1}}, {3600000}, {}},
    };
    for (const auto &c : cases) {
        LapTimer timer;
        for (const Crossing &crossing : c.crossings) {
            // This loop only advances the timer, so a crossing listed before an earlier one would
            // be reported at the timer's current step.
            while (timer.Steps() < crossing.step)
                timer.Step();
            timer.LapsCounted(crossing.player, crossing.laps);
        }
        EXPECT_EQ(timer.LapTimes(1), c.times1) << c.what;
        EXPECT_EQ(timer.LapTimes(2), c.times2) << c.what;
    }
}

TEST(LapTimes, TheRaceOverScreenShowsTheLastTenLapsAndMarksTheFirstFastest)
{
    using Laps = std::vector<ShownLap>;
    // The marked lap is the first fastest over all the times, not only over the ten shown. With
    // 39000 before the last ten, no shown entry is marked. With two laps at 29000, only lap 2 is
    // marked.
    const struct
    {
        std::vector<std::int32_t> times;
        Laps shown;
        const char *heading;
    } cases[] = {
        {{}, {}, "Ada"},
        {{41270, 40980, 42000},
         {{1, 41270, false}, {2, 40980, true}, {3, 42000, false}},
         "Ada   best lap 0:40.98"},
        {{30000, 29000, 29000},
         {{1, 30000, false}, {2, 29000, true}, {3, 29000, false}},
         "Ada   best lap 0:29.00"},
        {{50000, 49000, 48000, 47000, 46000, 45000, 44000, 43000, 42000, 41000, 41500, 65430},
         {{3, 48000, false},
          {4, 47000, false},
          {5, 46000, false},
          {6, 45000, false},
          {7, 44000, false},
          {8, 43000, false},
          {9, 42000, false},
          {10, 41000, true},
          {11, 41500, false},
          {12, 65430, false}},
         "Ada   best lap 0:41.00"},
        // The best lap fell before the last ten: the heading still names it.
        {{39000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000, 50000},
         {{2, 50000, false},
          {3, 50000, false},
          {4, 50000, false},
          {5, 50000, false},
          {6, 50000, false},
          {7, 50000, false},
          {8, 50000, false},
          {9, 50000, false},
          {10, 50000, false},
          {11, 50000, false}},
         "Ada   best lap 0:39.00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ShownLaps(c.times), c.shown) << c.times.size() << " laps";
        // With no laps the heading is the bare name. Otherwise it adds the best time as minutes,
        // seconds and hundredths, so 40980 ms shows as 0:40.98.
        EXPECT_EQ(LapTimesHeading(QStringLiteral("Ada"), c.times), QLatin1String(c.heading));
    }
}

// One column per player, as many lines as fit: the heading, the last laps, and for a car that did not
// finish the laps it completed.
TEST(LapTimes, EachPlayersColumnEndsWithTheLapsItCompletedWhenItDidNotFinish)
{
    const std::vector<std::int32_t> six = {41000, 40000, 42000, 43000, 44000, 45000};
    const struct
    {
        const char *what;
        std::vector<std::int32_t> times;
        std::int32_t laps, raceLaps;
        // The rows include the heading. For the winner, 7 rows fit the heading and six laps, and 5
        // rows fit four. A car that did not finish also spends a row on its unfinished line, so 5
        // rows leave it three laps.
        int rows;
        std::vector<int> shown; // lap numbers
        const char *unfinished;
    } cases[] = {
        {"the winner, all laps fit", six, 6, 6, 7, {1, 2, 3, 4, 5, 6}, ""},
        {"the winner, the last four fit", six, 6, 6, 5, {3, 4, 5, 6}, ""},
        {"a car that did not finish", {41000, 40000}, 2, 3, 5, {1, 2}, "did not finish: 2 of 3 laps"},
        {"one that did not finish, the last three fit", six, 6, 8, 5, {4, 5, 6}, "did not finish: 6 of 8 laps"},
        {"one that completed no lap", {}, 0, 3, 5, {}, "did not finish: 0 of 3 laps"},
        {"never more than ten", std::vector<std::int32_t>(12, 40000), 12, 12, 20, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
         ""},
    };
    for (const auto &c : cases) {
        const LapColumn column = LapColumnOf(QStringLiteral("Ada"), c.times, c.laps, c.raceLaps, c.rows);
        std::vector<int> shown;
        for (const ShownLap &lap : column.laps)
            shown.push_back(lap.number);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(column.heading, LapTimesHeading(QStringLiteral("Ada"), c.times)) << c.what;
        EXPECT_EQ(column.unfinished, QLatin1String(c.unfinished)) << c.what;
    }
    // An entry gives the lap number, then its time in the same format as the heading's best lap.
    EXPECT_EQ(LapEntryText({7, 40980, true}), QStringLiteral("Lap 7   0:40.98"));
}

} // namespace
