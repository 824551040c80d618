// SPDX-License-Identifier: GPL-3.0-or-later
// Comparing the two machines' hashes: whichever side's hash comes first waits for the other's, what is
// out of turn is left out, and the waiting hashes stay few.
#include "net/hashcheck.h"

#include <gtest/gtest.h>

namespace {

using sk2::net::HashCheck;

TEST(HashCheck, EachSidesHashMeetsTheOthersWhicheverComesFirst)
{
    // Each side's hashes come in the order of their steps (the reliable channel keeps it).
    HashCheck check;
    EXPECT_EQ(check.local(30, 1), std::nullopt);
    EXPECT_EQ(check.remote(30, 1), std::nullopt);
    EXPECT_EQ(check.lastAgreed(), 30);
    EXPECT_EQ(check.remote(60, 2), std::nullopt);
    EXPECT_EQ(check.local(60, 2), std::nullopt);
    EXPECT_EQ(check.lastAgreed(), 60);
    EXPECT_EQ(check.remote(90, 3), std::nullopt);
    EXPECT_EQ(check.local(90, 4), 90);
    EXPECT_EQ(check.lastAgreed(), 60);
}

TEST(HashCheck, HashesOutOfTurnAreLeftOut)
{
    HashCheck check;
    EXPECT_EQ(check.remote(0, 9), std::nullopt);   // before any step
    EXPECT_EQ(check.remote(45, 9), std::nullopt);  // between two compared steps
    EXPECT_EQ(check.remote(-30, 9), std::nullopt); // before the race
    EXPECT_EQ(check.remote(60, 5), std::nullopt);
    EXPECT_EQ(check.remote(30, 9), std::nullopt); // older than one already given
    EXPECT_EQ(check.local(30, 1), std::nullopt);
    EXPECT_EQ(check.local(60, 5), std::nullopt);
    EXPECT_EQ(check.lastAgreed(), 60);
}

TEST(HashCheck, ASideFarAheadLosesItsOldestWaitingHashes)
{
    HashCheck check;
    for (int n = 1; n <= HashCheck::Pending + 2; ++n)
        EXPECT_EQ(check.remote(30 * n, 100 + std::uint64_t(n)), std::nullopt);
    // The first two gave way; a wrong hash of theirs is no longer found out, the later ones are.
    EXPECT_EQ(check.local(30, 0), std::nullopt);
    EXPECT_EQ(check.local(60, 0), std::nullopt);
    EXPECT_EQ(check.lastAgreed(), 0);
    EXPECT_EQ(check.local(90, 103), std::nullopt);
    EXPECT_EQ(check.lastAgreed(), 90);
    EXPECT_EQ(check.local(120, 0), 120);
}

} // namespace
