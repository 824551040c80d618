// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/keyitemlook.h"
#include "setup/usedkeys.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk2;

// The list mixes a repeated code (37), both ends of the range 0 to 255, and codes outside it (-1,
// 256, 70000), so one call checks duplicates, bounds and rejection together.
TEST(UsedKeys, FlagsEachBoundCodeOnceAndIgnoresCodesOutsideTheList)
{
    const std::vector<int> codes{37, 39, 38, 40, 50, 51, 37, 0, 255, -1, 256, 70000};
    const UsedKeyFlags used = UsedKeysOf(codes);
    for (const int code : {0, 37, 38, 39, 40, 50, 51, 255})
        EXPECT_TRUE(used[code]) << code;
    EXPECT_FALSE(used[1]);
    EXPECT_FALSE(used[254]);
    // Eight, from 37, 38, 39, 40, 50, 51, 0 and 255: the second 37 adds nothing, and -1, 256 and
    // 70000 are never counted.
    EXPECT_EQ(DistinctKeyCount(used), 8);
    // An empty list flags nothing and counts zero.
    EXPECT_EQ(DistinctKeyCount(UsedKeysOf({})), 0);
}

TEST(UsedKeys, KeyboardConflictNeedsSixDistinctKeysPerKeyboardPlayer)
{
    struct Case
    {
        int device1, device2, distinct;
        bool conflict;
    };
    // By these cases, two keyboard players need 12 distinct keys, one keyboard player with any
    // other device needs 6, and with no keyboard player any count passes, even 0.
    const Case cases[] = {
        {DeviceKeyboard, DeviceKeyboard, 12, false},
        {DeviceKeyboard, DeviceKeyboard, 11, true},
        {DeviceKeyboard, DeviceKeyboard, 1, true},
        {DeviceMouse, DeviceKeyboard, 6, false},
        {DeviceMouse, DeviceKeyboard, 5, true},
        {DeviceKeyboard, DeviceJoystick2, 6, false},
        {DeviceKeyboard, DeviceJoystick1, 5, true},
        {DeviceMouse, DeviceJoystick1, 0, false},
        {DeviceJoystick2, DeviceJoystick1, 1, false},
        {7, DeviceKeyboard, 5, true}, // a device read from a bad file counts as not the keyboard
        {-1, 9, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsKeyboardConflict(c.device1, c.device2, c.distinct), c.conflict)
            << c.device1 << ' ' << c.device2 << ' ' << c.distinct;
}

// The first flag picks a bound look with a true second field, in green or white by the second
// flag. Otherwise only the exact text "*n/a*" gives yellow, and other names give black.
TEST(KeyItemLook, BoundKeysStandOutAndNamelessKeysAreYellow)
{
    const QRgb green = qRgb(0, 128, 0), white = qRgb(255, 255, 255), yellow = qRgb(255, 255, 0);
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(LookOfKeyItem(true, false, QStringLiteral("Up")), (KeyItemLook{green, true}));
    EXPECT_EQ(LookOfKeyItem(true, true, QStringLiteral("Up")), (KeyItemLook{white, true}));
    // Being bound wins over having no name.
    EXPECT_EQ(LookOfKeyItem(true, false, QStringLiteral("*n/a*")), (KeyItemLook{green, true}));
    EXPECT_EQ(LookOfKeyItem(false, false, QStringLiteral("*n/a*")), (KeyItemLook{yellow, false}));
    EXPECT_EQ(LookOfKeyItem(false, true, QStringLiteral("*n/a*")), (KeyItemLook{yellow, false}));
    EXPECT_EQ(LookOfKeyItem(false, true, QStringLiteral("Up")), (KeyItemLook{black, false}));
    // "N/A" is not the "*n/a*" text, so it gets the plain black look.
    EXPECT_EQ(LookOfKeyItem(false, false, QStringLiteral("N/A")), (KeyItemLook{black, false}));
}
