// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/joystickinput.h"
#include "scriptedservices.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace sk2 {
namespace {

using win::DWORD;

// Makes TJoyStick devices directly on the scripted joysticks; Hold writes the X axis, Y axis and
// button bits that the stick's next poll reads.
class JoystickInputTest : public ScriptedServices
{
protected:
    std::unique_ptr<TJoyStick> Stick(std::uint32_t id, int sensitivity)
    {
        return std::make_unique<TJoyStick>(id, sensitivity, Services());
    }

    void Hold(std::uint32_t id, DWORD x, DWORD y, DWORD buttons = 0)
    {
        joysticks.Stick(id).reading.axes[0] = x;
        joysticks.Stick(id).reading.axes[1] = y;
        joysticks.Stick(id).reading.buttons = buttons;
    }
};

// Worked from the table: the centre is (max - min) / 2 and each side of the zone reaches (max -
// min) × 10 / sensitivity from it; at 25 that is 32767 ± 26214, giving 6553..58981 and width
// 52428, and at 20 the half-width 32767.5 puts the ends at -1 and 65534. Sensitivities under 10
// count as 10.
TEST_F(JoystickInputTest, DeadZonesFollowTheSensitivity)
{
    struct Case
    {
        int sensitivity;
        win::UINT min, max;
        std::int32_t deadMin, deadMax, width;
    };
    // The last case spans the whole 32-bit range: the ends and the width stop at the int32 limits
    // instead of wrapping.
    const Case cases[] = {
        {5, 0, 65535, -32768, 98302, 131070},  // counts as 10
        {10, 0, 65535, -32768, 98302, 131070}, // twice the axis
        {20, 0, 65535, -1, 65534, 65535},      // only full deflection to the high end
        {25, 0, 65535, 6553, 58981, 52428},    // four fifths
        {150, 0, 65535, 28398, 37136, 8738},   // two fifteenths
        {25, 1000, 65535, 6453, 58081, 51628}, // centred on half the range from zero, not from the minimum
        {10, 0, std::numeric_limits<win::UINT>::max(), std::numeric_limits<std::int32_t>::min(),
         std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensitivity << " over " << c.min << ".." << c.max);
        // The stick is connected and its capabilities set before the device is made, because the
        // zones are worked out when the device is constructed.
        win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID1);
        stick.caps.wXmin = stick.caps.wYmin = c.min;
        stick.caps.wXmax = stick.caps.wYmax = c.max;
        auto device = Stick(win::JOYSTICKID1, c.sensitivity);
        ASSERT_TRUE(device->Available);
        EXPECT_EQ(device->DeadMinX, c.deadMin);
        EXPECT_EQ(device->DeadMaxX, c.deadMax);
        EXPECT_EQ(device->DeadMinY, c.deadMin);
        EXPECT_EQ(device->DeadMaxY, c.deadMax);
        EXPECT_EQ(device->DeadWidth, c.width);
    }
}

// X keeps 0..65535 while Y is 0..1000: Y's zone is 500 ± 400, so 100..900, and DeadWidth holds
// that 800, the width of the Y axis rather than the X one.
TEST_F(JoystickInputTest, EachAxisHasItsOwnZoneAndDeadWidthEndsWithY)
{
    win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID2);
    stick.caps.wYmax = 1000;
    auto device = Stick(win::JOYSTICKID2, 25);
    EXPECT_EQ(device->DeadMaxX, 58981);
    EXPECT_EQ(device->DeadMaxY, 900);
    EXPECT_EQ(device->DeadMinY, 100);
    EXPECT_EQ(device->DeadWidth, 800);
}

// A reading counts only strictly beyond the zone: at 25, 58982 is right and 6552 up, but 58981 and
// 6553 are not. Low Y is up and low X is left. At 20 only 65535 passes the high end and nothing
// passes -1; at 10 and 5 no reading on 0..65535 leaves the zone.
TEST_F(JoystickInputTest, DirectionsBeyondTheDeadZone)
{
    struct Case
    {
        int sensitivity;
        DWORD x, y;
        bool up, down, left, right;
    };
    const Case cases[] = {
        {25, 32767, 32767, false, false, false, false}, {25, 58982, 6552, true, false, false, true},
        {25, 58981, 6553, false, false, false, false},  {25, 6552, 58982, false, true, true, false},
        {20, 65535, 65535, false, true, false, true},   {20, 65534, 0, false, false, false, false},
        {10, 0, 65535, false, false, false, false},     {5, 65535, 0, false, false, false, false},
        {150, 28397, 37137, false, true, true, false},  {150, 37136, 28398, false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensitivity << " at (" << c.x << ", " << c.y << ")");
        joysticks.Connect(win::JOYSTICKID1);
        auto device = Stick(win::JOYSTICKID1, c.sensitivity);
        Hold(win::JOYSTICKID1, c.x, c.y);
        EXPECT_EQ(device->Up(), c.up);
        EXPECT_EQ(device->Down(), c.down);
        EXPECT_EQ(device->Left(), c.left);
        EXPECT_EQ(device->Right(), c.right);
    }
}

TEST_F(JoystickInputTest, ButtonsFireByTheReportedButtonNumber)
{
    joysticks.Connect(win::JOYSTICKID1);
    auto device = Stick(win::JOYSTICKID1, 25);
    struct Case
    {
        DWORD buttons; // the service reports how many are down as the button number
        bool fire1, fire2;
    };
    // 0b100 has one button down, so like 0b1 it fires Fire1; 0b11 has two and fires Fire2; three
    // down match neither.
    const Case cases[] = {{0b0, false, false},
                          {0b1, true, false},
                          {0b100, true, false},
                          {0b11, false, true},
                          {0b111, false, false}};
    for (const Case &c : cases) {
        Hold(win::JOYSTICKID1, 32767, 32767, c.buttons);
        EXPECT_EQ(device->Fire1(), c.fire1) << c.buttons;
        EXPECT_EQ(device->Fire2(), c.fire2) << c.buttons;
    }
}

// No reading is kept between queries, so the second Up sees the stick centred again.
TEST_F(JoystickInputTest, EveryQueryReadsTheStickAfresh)
{
    win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID1);
    auto device = Stick(win::JOYSTICKID1, 25);
    Hold(win::JOYSTICKID1, 32767, 0);
    EXPECT_TRUE(device->Up());
    Hold(win::JOYSTICKID1, 32767, 32767);
    EXPECT_FALSE(device->Up());
    EXPECT_EQ(stick.polls, 3) << "the probe and one poll per query";
}

TEST_F(JoystickInputTest, AFailedPollAnswersFalseAndTheNextOneTriesAgain)
{
    win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID1);
    auto device = Stick(win::JOYSTICKID1, 25);
    Hold(win::JOYSTICKID1, 65535, 0, 0b1);
    // Only the next poll fails: that Up answers false without marking the device unavailable, and
    // the following queries read the held up-right position and button 1.
    stick.failingPolls = 1;
    EXPECT_FALSE(device->Up());
    EXPECT_TRUE(device->Available);
    EXPECT_TRUE(device->Up());
    EXPECT_TRUE(device->Right());
    EXPECT_TRUE(device->Fire1());
}

TEST_F(JoystickInputTest, AMissingJoystickIsUnavailableAndNeverAsked)
{
    joysticks.Connect(win::JOYSTICKID1);
    // Stick 2 is asked for while only stick 1 is connected; JoyId still becomes 1 and the trace
    // names it as joystick 1.
    auto device = Stick(win::JOYSTICKID2, 25);
    EXPECT_FALSE(device->Available);
    EXPECT_FALSE(device->Connected);
    EXPECT_EQ(device->JoyId, 1u);
    EXPECT_EQ(trace, QStringList{"No joystick 1"});
    joysticks.Connect(win::JOYSTICKID2); // plugged in too late for this race
    Hold(win::JOYSTICKID2, 0, 0, 0b1);
    EXPECT_FALSE(device->Up());
    EXPECT_FALSE(device->Left());
    EXPECT_FALSE(device->Fire1());
    // Once found missing at construction the device never polls, even after the stick is
    // connected.
    EXPECT_EQ(joysticks.Stick(win::JOYSTICKID2).polls, 0);
}

TEST_F(JoystickInputTest, InitTracesTheCapabilitiesAndZones)
{
    win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID1);
    // Y spans 100..1100, yet its zone is 100..900: centred at half the range, 500, not at 600,
    // with half-width 1000 × 10 / 25 = 400.
    stick.caps.wYmin = 100;
    stick.caps.wYmax = 1100;
    auto device = Stick(win::JOYSTICKID1, 25);
    EXPECT_TRUE(device->Connected);
    // Lines come in the order max, min, dead max, dead min, X before Y.
    EXPECT_EQ(trace, QStringList({
                         "joystick  max X 65535",
                         "joystick  min X 0",
                         "joystick dead max X 58981",
                         "joystick dead min X 6553",
                         "joystick  max y 1100",
                         "joystick  min y 100",
                         "joystick dead max Y 900",
                         "joystick dead min Y 100",
                     }));
}

TEST_F(JoystickInputTest, UnreadableCapabilitiesMeanTheUsualAxes)
{
    win::ScriptedStick &stick = joysticks.Connect(win::JOYSTICKID1);
    // When the capabilities cannot be read the device still counts as available and uses 0..65535
    // on both axes, the same zones as the defaults.
    stick.capsFail = true;
    auto device = Stick(win::JOYSTICKID1, 25);
    EXPECT_TRUE(device->Available);
    EXPECT_EQ(device->DeadMaxX, 58981);
    EXPECT_EQ(device->DeadMinY, 6553);
    Hold(win::JOYSTICKID1, 32767, 32767);
    EXPECT_FALSE(device->Down());
    EXPECT_FALSE(device->Right());
}

TEST_F(JoystickInputTest, ARumbleReachesTheJoystickOnlyWhenItWasThereAtTheStart)
{
    win::ScriptedStick &shaking = joysticks.Connect(win::JOYSTICKID1);
    shaking.canRumble = true;
    auto first = Stick(win::JOYSTICKID1, 25);
    // Strength and duration reach the stick unchanged.
    first->Rumble(0.8, 150);
    EXPECT_EQ(shaking.rumbles, (QList<win::ScriptedStick::Shake>{{0.8, 150}}));

    // Plugged in after the race set up its devices, a joystick stays without input, and still.
    auto second = Stick(win::JOYSTICKID2, 25);
    ASSERT_FALSE(second->Available);
    win::ScriptedStick &late = joysticks.Connect(win::JOYSTICKID2);
    late.canRumble = true;
    // The second device stays unavailable after its stick is connected, so its rumble is dropped.
    second->Rumble(1.0, 100);
    EXPECT_TRUE(late.rumbles.isEmpty());
}

} // namespace
} // namespace sk2
