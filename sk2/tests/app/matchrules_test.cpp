// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/matchrules.h"

#include <gtest/gtest.h>

using namespace sk2::MatchRules;

TEST(MatchRules, SlotsCycleOneToFour)
{
    // Starting at 1, five steps give 2, 3, 4, then back to 1 and 2.
    int slot = 1;
    std::vector<int> seen;
    for (int race = 0; race < 5; ++race) {
        slot = NextSlot(slot);
        seen.push_back(slot);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
}

TEST(MatchRules, OnlyTheSlotsAMatchRacesOnAreInPlay)
{
    // races in the match, cycling, slots in play
    const int cases[][3] = {{1, 0, 1}, {20, 0, 1}, {1, 1, 1}, {3, 1, 3}, {4, 1, 4}, {5, 1, 4}, {0, 1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(SlotsInPlay(c[0], c[1] != 0), c[2]) << c[0] << " races, cycling " << c[1];
}

TEST(MatchRules, EditTextsBecomeLapsAndRaces)
{
    EXPECT_EQ(LapsFromText(QStringLiteral("7")), 7);
    // Zero and text that is not a number both give 3 laps. An empty text does the same.
    EXPECT_EQ(LapsFromText(QStringLiteral("0")), 3);
    EXPECT_EQ(LapsFromText(QStringLiteral("x")), 3);
    EXPECT_EQ(LapsFromText(QString()), 3);
    EXPECT_EQ(RacesFromText(QStringLiteral("12")), 12);
    // Zero or unreadable race counts give one race.
    EXPECT_EQ(RacesFromText(QStringLiteral("0")), 1);
    EXPECT_EQ(RacesFromText(QStringLiteral("?")), 1);
}

TEST(MatchRules, TrackPicksAreKeptOnTheFile)
{
    // A pick at or past the count lands on the last index, count - 1. A negative pick lands on 0.
    EXPECT_EQ(ClampTrackPick(2, 2), 1);
    EXPECT_EQ(ClampTrackPick(3, 2), 1);
    EXPECT_EQ(ClampTrackPick(1, 2), 1);
    EXPECT_EQ(ClampTrackPick(-4, 2), 0);
}

TEST(MatchRules, WinnerRules)
{
    struct Case
    {
        int score1, score2, races, laps;
        Winner winner;
    };
    // With more than one race the threshold is (races div 2) x laps, and a winner must pass it.
    // For 4 races of 3 laps it is 6: 7:6 wins and 6:6 is undecided. 7:7 is a tie, as both pass it.
    // A one-race match goes to the higher score, and 0:0 is still undecided.
    const Case cases[] = {
        {2, 1, 1, 3, Winner::Player1}, // a one-race match is always decided
        {1, 2, 1, 3, Winner::Player2},   {6, 6, 4, 3, Winner::Undecided}, // threshold 6, neither exceeds it
        {7, 6, 4, 3, Winner::Player1},   {6, 7, 4, 3, Winner::Player2},
        {7, 7, 4, 3, Winner::Tied},      {0, 0, 1, 3, Winner::Undecided},
        {0, 0, 5, 3, Winner::Undecided}, {4, 0, 3, 3, Winner::Player1}, // threshold (3 div 2) x 3 = 3
        {3, 0, 3, 3, Winner::Undecided},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecideWinner(c.score1, c.score2, c.races, c.laps), c.winner)
            << c.score1 << ":" << c.score2 << " over " << c.races << " races of " << c.laps;
}

TEST(MatchRules, BonusTotalsAreRightAlignedInEightCharacters)
{
    // Padded on the left with spaces to eight characters. A nine-digit total is kept whole, not
    // cut.
    EXPECT_EQ(BonusText(15), QStringLiteral("      15"));
    EXPECT_EQ(BonusText(0), QStringLiteral("       0"));
    EXPECT_EQ(BonusText(123456789), QStringLiteral("123456789"));
}
