// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/raceformrunner.h"

#include "race/libraryfiles.h"
#include "race/racecaru2.h"

#include <utility>

using sk2::race::LibraryFilePath;
using sk2::race::RacePlatform;
using sk2::race::Tskrace2game;

RaceFormRunner::RaceFormRunner(PlatformSource platform)
    : m_platform(std::move(platform))
{}

RaceRunner::Result RaceFormRunner::RunRace(const Order &order)
{
    Tskrace2game race(m_platform ? m_platform() : RacePlatform{}); // no owner: freed here whatever happens
    race.DGCSoundLib1.LoadFromFile(LibraryFilePath(QStringLiteral("sk2demo.sdl")));
    race.CurrentRaceNo = order.currentRaceNo;
    race.RacesInMatch = order.racesInMatch;
    if (order.smallScreen) {
        race.DGCScreen1.SetDisplayMode(sk2::dgc::dm640x480x8);
        race.DGCImageLibTrack.LoadFromFile(LibraryFilePath(QStringLiteral("track36.iml")));
    }
    race.ShowModal();
    // The modal showing ends when the race closes its form, or when the session ends and every event
    // loop is told to exit: then the form is still up, and the race ends here.
    const bool sessionEnded = race.State() != sk2::race::RaceState::Ended;
    if (sessionEnded)
        race.done(QDialog::Rejected);
    return {race.BonusScore1, race.BonusScore2, race.LapTimes.LapTimes(1), race.LapTimes.LapTimes(2),
            sessionEnded};
}
