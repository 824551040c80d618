// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/matchrules.h"

#include <algorithm>

namespace sk2::MatchRules {

int NextSlot(int slot)
{
    // Any slot at or past SlotCount wraps to 1, so 4 gives 1 and 2 gives 3.
    return slot >= SlotCount ? 1 : slot + 1;
}

int SlotsInPlay(int racesInMatch, bool cycleTracks)
{
    if (racesInMatch < 1)
        return 0;
    // A match of 6 cycling races takes 4 slots, and one of 2 races takes 2.
    return cycleTracks ? std::min(racesInMatch, SlotCount) : 1;
}

namespace {
int NumberOr(const QString &text, int replacement)
{
    const int value = text.trimmed().toInt();
    // toInt gives 0 for empty or non-numeric text, so "", "abc" and "0" all take the replacement;
    // negative numbers pass through unchanged.
    return value == 0 ? replacement : value;
}
} // namespace

int LapsFromText(const QString &text)
{
    return NumberOr(text, 3);
}

int RacesFromText(const QString &text)
{
    return NumberOr(text, 1);
}

int ClampTrackPick(int pick, int trackCount)
{
    // With no tracks at all, the pick drops to -1 here and std::max then lifts it to 0.
    if (pick >= trackCount)
        pick = trackCount - 1;
    return std::max(pick, 0);
}

Winner DecideWinner(int score1, int score2, int racesInMatch, int laps)
{
    // When neither player has a lap, nobody wins, even in a one-race match.
    if (score1 <= 0 && score2 <= 0)
        return Winner::Undecided;
    // For 5 races of 3 laps the threshold is (5 / 2) * 3 = 6, so a score of 7 wins outright.
    const long long threshold = static_cast<long long>(racesInMatch / 2) * laps;
    if (!(score1 > threshold || score2 > threshold || racesInMatch == 1))
        return Winner::Undecided;
    if (score1 > score2)
        return Winner::Player1;
    if (score2 > score1)
        return Winner::Player2;
    return Winner::Tied;
}

QString BonusText(int bonus)
{
    return QStringLiteral("%1").arg(bonus, 8);
}

} // namespace sk2::MatchRules
