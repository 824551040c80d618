// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The set-up of a network match: what the host chooses on its start-up form and both machines race
// with. The host sends it; the joiner shows it read-only and builds every race from it, so that both
// run the same races. Each player's own settings (name, device kind, skill, top speed) come from the
// machine that player sits at.

#include "core/sk2settings.h"
#include "core/trackrecord.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace sk2::net {

// The ranges of the start-up form and the steering setup, which the set-up keeps to.
inline constexpr std::int32_t MinLaps = 1;
inline constexpr std::int32_t MaxLaps = 50;
inline constexpr std::int32_t MinRaces = 1;
inline constexpr std::int32_t MaxRaces = 20;
inline constexpr std::int32_t MinTopSpeed = 0;
inline constexpr std::int32_t MaxTopSpeed = 25;
inline constexpr int MaxTrackSlots = 4;
inline constexpr std::int32_t MaxInputDelay = 4;
// The input delay the "Network…" form offers first: a step on the LAN, two across the Internet.
inline constexpr std::int32_t LanInputDelay = 1;
inline constexpr std::int32_t RemoteInputDelay = 2;
// A player's name on the network, in bytes of UTF-8.
inline constexpr int MaxPlayerNameBytes = 255;

// One player as set on the machine that player sits at.
struct PlayerSetup
{
    QString name;
    std::int32_t deviceKind = DeviceKeyboard; // DeviceKeyboard .. DeviceComputer
    std::int32_t skill = SkillMedium;         // of the computer, when it drives
    std::int32_t topSpeed = 10;

    friend bool operator==(const PlayerSetup &, const PlayerSetup &) = default;
};

struct MatchSetup
{
    // The records of the host's race slots, slot 1 first: the slots in play and, for the previews,
    // any after them.
    std::vector<TTrackRec> tracks;
    std::int32_t laps = 5;
    std::int32_t races = 1;
    bool cycleTracks = false;
    std::int32_t screenSize = ScreenSize800x600;
    std::array<PlayerSetup, 2> players; // player 1 (the host's car), player 2 (the joiner's)
    std::uint64_t seed = 0;
    std::int32_t inputDelay = LanInputDelay;
};

bool operator==(const MatchSetup &a, const MatchSetup &b);

// How many slots, from slot 1 on, the races of the match take their tracks from.
int SlotsInPlay(const MatchSetup &setup);

// What is wrong with a player's settings, or empty when they are in range and the name is plain text
// that fits.
QString PlayerSetupFault(const PlayerSetup &player);
// What is wrong with a set-up, or empty when it can be raced: every number in range, both players
// sound, between 1 and 4 tracks, and each track of a slot in play a closed course, as "Start your
// engines" demands of the tracks in the track file.
QString MatchSetupFault(const MatchSetup &setup);

} // namespace sk2::net
