// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackdeletion.h"

#include "win/profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sk2;

// The cases show how one stored pick changes when a track is deleted. A pick above the deleted
// index drops by one, as 3 after deleting 2 becomes 2. A pick equal to it also drops, as 2 becomes
// 1, but at index 0 the pick 0 stays 0. Picks below it are unchanged, as 0 after deleting 2 stays
// 0 and -4 after deleting 0 stays -4.
TEST(TrackDeletion, PicksAtOrAfterTheDeletedTrackMoveDownOne)
{
    const struct
    {
        std::int32_t pick, deleted, after;
    } cases[] = {
        {0, 2, 0}, {1, 2, 1}, {2, 2, 1}, {3, 2, 2}, {9, 2, 8}, {0, 0, 0}, {1, 0, 0}, {-4, 0, -4},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PickAfterDeletion(c.pick, c.deleted), c.after) << c.pick << " after deleting " << c.deleted;
}

TEST(TrackDeletion, TheStoredPicksFollowAndMissingOnesStayMissing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Settings are read and written under the temporary folder, set as the Windows directory; the
    // test clears it again at the end so later tests do not use this folder.
    win::SetWindowsDirectory(folder.path());
    const Settings settings;
    settings.WriteInteger(Keys::RaceTrack(1), 0);
    settings.WriteInteger(Keys::RaceTrack(2), 3);
    // A pick stored as the text "0x5" reads back as 4 after deleting 3, so the hexadecimal text is
    // taken as pick 5 and moved down.
    settings.WriteString(Keys::RaceTrack(3), QStringLiteral("0x5"));
    settings.WriteInteger(Keys::LastPicked, 4);
    settings.WriteInteger(Keys::Laps, 7);

    MovePicksAfterDeletion(settings, 3);

    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(1), -1), 0);
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(2), -1), 2);
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(3), -1), 4);
    // A pick that was never stored stays missing and is not created by the move.
    EXPECT_EQ(settings.ReadString(Keys::RaceTrack(4), QStringLiteral("missing")), QStringLiteral("missing"));
    EXPECT_EQ(settings.ReadInteger(Keys::LastPicked, -1), 3);
    // Laps is not a pick, so its 7 stays untouched.
    EXPECT_EQ(settings.ReadInteger(Keys::Laps, -1), 7);
    win::SetWindowsDirectory(QString());
}
