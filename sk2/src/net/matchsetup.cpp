// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/matchsetup.h"

#include "core/coursewalk.h"
#include "net/wire.h"

#include <algorithm>
#include <cstring>

namespace sk2::net {

namespace {

bool InRange(std::int32_t value, std::int32_t low, std::int32_t high)
{
    // Both ends are included.
    return value >= low && value <= high;
}

bool SameRecord(const TTrackRec &a, const TTrackRec &b)
{
    // Records are compared byte for byte, as they are written into a match set-up message.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

bool operator==(const MatchSetup &a, const MatchSetup &b)
{
    // The four-iterator form of std::equal also requires both lists of tracks to have the same
    // length.
    return std::equal(a.tracks.begin(), a.tracks.end(), b.tracks.begin(), b.tracks.end(), SameRecord) &&
           a.laps == b.laps && a.races == b.races && a.cycleTracks == b.cycleTracks &&
           a.screenSize == b.screenSize && a.players == b.players && a.seed == b.seed &&
           a.inputDelay == b.inputDelay;
}

int SlotsInPlay(const MatchSetup &setup)
{
    // Only when cycling does each race take its own slot: 6 races use 4 slots, 3 races use 3, and
    // without cycling only slot 1 is used.
    return setup.cycleTracks ? std::clamp(setup.races, 1, MaxTrackSlots) : 1;
}

QString PlayerSetupFault(const PlayerSetup &player)
{
    // The limit is on UTF-8 bytes, not characters: 200 two-byte letters make 400 bytes and fail.
    if (player.name.toUtf8().size() > MaxPlayerNameBytes || !IsPlainText(player.name))
        return QStringLiteral("a player's name is too long or holds control characters");
    if (!InRange(player.deviceKind, DeviceKeyboard, DeviceComputer))
        return QStringLiteral("a player's device %1 is not one of the game's").arg(player.deviceKind);
    if (!InRange(player.skill, SkillEasy, SkillHard))
        return QStringLiteral("a player's skill %1 is not one of the game's").arg(player.skill);
    if (!InRange(player.topSpeed, MinTopSpeed, MaxTopSpeed))
        return QStringLiteral("a player's top speed %1 is beyond %2 to %3")
            .arg(player.topSpeed)
            .arg(MinTopSpeed)
            .arg(MaxTopSpeed);
    // An empty string means the player is sound.
    return {};
}

QString MatchSetupFault(const MatchSetup &setup)
{
    // The checks run in a fixed order, and only the first fault found is returned.
    if (!InRange(setup.laps, MinLaps, MaxLaps))
        return QStringLiteral("%1 laps is beyond %2 to %3").arg(setup.laps).arg(MinLaps).arg(MaxLaps);
    if (!InRange(setup.races, MinRaces, MaxRaces))
        return QStringLiteral("%1 races is beyond %2 to %3").arg(setup.races).arg(MinRaces).arg(MaxRaces);
    if (setup.screenSize != ScreenSize640x480 && setup.screenSize != ScreenSize800x600)
        return QStringLiteral("the screen size %1 is not one of the game's").arg(setup.screenSize);
    if (!InRange(setup.inputDelay, 0, MaxInputDelay))
        return QStringLiteral("an input delay of %1 steps is beyond 0 to %2")
            .arg(setup.inputDelay)
            .arg(MaxInputDelay);
    // The players are checked before the tracks, so a bad player is reported even when the tracks
    // are also wrong.
    for (const PlayerSetup &player : setup.players) {
        if (const QString fault = PlayerSetupFault(player); !fault.isEmpty())
            return fault;
    }
    const int slotsInPlay = SlotsInPlay(setup);
    const auto trackCount = static_cast<int>(setup.tracks.size());
    // Tracks beyond the slots in play are allowed, up to MaxTrackSlots; cycling with 2 races needs
    // at least 2 tracks, so a single track fails.
    if (trackCount < slotsInPlay || trackCount > MaxTrackSlots)
        return QStringLiteral("%1 tracks for %2 race slots in play").arg(trackCount).arg(slotsInPlay);
    // Only the slots in play must be closed courses; the extra slots kept for the previews are not
    // checked.
    for (int slot = 1; slot <= slotsInPlay; ++slot) {
        const TTrackRec &track = setup.tracks[static_cast<std::size_t>(slot - 1)];
        if (!IsClosedCourse(track))
            return QStringLiteral("the track \"%1\" of race slot %2 is not a closed course")
                .arg(TrackName(track))
                .arg(slot);
    }
    return {};
}

} // namespace sk2::net
