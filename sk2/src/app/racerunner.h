// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

// Runs the races of a match for the start-up form. The game's runner shows one modal race form per
// race; tests run races of their own.
class RaceRunner
{
public:
    virtual ~RaceRunner() = default;

    struct Result
    {
        int bonusScore1 = 0;
        int bonusScore2 = 0;
        // Each player's completed laps in order, in milliseconds of race time.
        std::vector<std::int32_t> lapTimes1;
        std::vector<std::int32_t> lapTimes2;
        // The session ended (QCoreApplication::exit) while the race ran: the match stops here.
        bool sessionEnded = false;
    };

    // Which race of the match to run, and on which screen.
    struct Order
    {
        std::int32_t currentRaceNo = 1;
        std::int32_t racesInMatch = 1;
        bool smallScreen = false; // 640 x 480, otherwise 800 x 600
    };

    // Runs one race to its end, on the track and with the settings the settings file holds now.
    // Throws when the race cannot be run.
    virtual Result RunRace(const Order &order) = 0;
};
