// SPDX-License-Identifier: GPL-3.0-or-later
// The players' devices in the race: how they are made from the settings and how their polls steer the
// cars.
#include "core/sk2settings.h"
#include "drive/driveinput.h"
#include "drivescene.h"
#include "win/input/scriptedinput.h"
#include "win/input/virtualkeys.h"

namespace drivetest {
namespace {

// Speeds are fixed-point numbers: 0.1 is 6554 / 65536.
constexpr double Step = 1.0 / 65536 * 4;

// Exercises the race's input devices: how CreateInputDevices builds them from the settings, and
// how polls change a car's speed and direction. The fixture sets up the default track with
// LastPoll at 0. It feeds scripted keys, pointer and joysticks through one InputServices bundle,
// so a test presses keys or moves a stick and then polls. PollInput applies one device to one car
// directly. PollFrame runs the race's timed step, PollInputs, at the clock's present tick with a
// 50 ms threshold, and then moves the clock on one 16 ms refresh. Step, a tolerance of four
// fixed-point units, absorbs the rounding of 0.1 per poll.
class DriveInputTest : public DriveTest
{
protected:
    void SetUp() override
    {
        DriveTest::SetUp();
        SetUpRace(DefaultTrack());
        fields.LastPoll = 0;
    }
    void WriteSetting(SettingKey key, std::int32_t value) { Settings().WriteInteger(key, value); }
    RaceInputs Devices() { return CreateInputDevices(Settings(), services); }
    // One frame's input step at the present time, then the clock moves on one 16 ms refresh.
    void PollFrame(RaceInputs &inputs)
    {
        // The 50 is the threshold: a poll happens only when more than 50 ms separate the tick from
        // LastPoll.
        PollInputs(fields, inputs.Input1.get(), inputs.Input2.get(), Car(1), Car(2), clock.TickCount(), 50);
        clock.Advance(16);
    }

    win::KeyStateTable keys;
    win::ScriptedPointer pointer;
    win::ScriptedJoysticks joysticks;
    win::InputServices services{keys, pointer, joysticks};
};

TEST_F(DriveInputTest, GasTakesACarFromStandstillToTenInAHundredPollsAndBrakesStopItInTen)
{
    RaceInputs inputs = Devices();
    ASSERT_TRUE(inputs.Input1 && inputs.Input1->Available);
    keys.Press(win::VK_UP);
    int polls = 0;
    // Gas adds 0.1 per poll, so 100 polls reach 10, and the 200 cap keeps a failure from looping
    // for ever.
    while (Car(1).Speed() < 10 && polls < 200) {
        PollInput(*inputs.Input1, Car(1));
        ++polls;
    }
    EXPECT_EQ(polls, 100);
    // One more poll at 10 leaves the speed at 10, the top speed.
    PollInput(*inputs.Input1, Car(1));
    EXPECT_DOUBLE_EQ(Car(1).Speed(), 10);

    keys.Release(win::VK_UP);
    keys.Press(win::VK_DOWN);
    // Braking takes 1 off per poll, so speed 10 reaches 0 in 10 polls.
    for (polls = 0; Car(1).Speed() > 0 && polls < 50;)
        PollInput(*inputs.Input1, Car(1)), ++polls;
    EXPECT_EQ(polls, 10);
    PollInput(*inputs.Input1, Car(1));
    EXPECT_DOUBLE_EQ(Car(1).Speed(), 0); // cars never reverse
}

TEST_F(DriveInputTest, TurningStepsOneDirectionAndWrapsBetweenZeroAndThirtyOne)
{
    RaceInputs inputs = Devices();
    const struct
    {
        int from;
        std::vector<int> held;
        int to;
    } cases[] = {{0, {win::VK_LEFT}, 31},
                 {31, {win::VK_RIGHT}, 0},
                 {8, {win::VK_RIGHT}, 9},
                 {8, {win::VK_LEFT, win::VK_RIGHT}, 7},
                 {8, {}, 8}};
    for (const auto &c : cases) {
        keys.ReleaseAll();
        for (int key : c.held)
            keys.Press(key);
        Car(1).SetDirection(c.from);
        PollInput(*inputs.Input1, Car(1));
        EXPECT_EQ(Car(1).Direction(), c.to) << c.from;
    }
    keys.ReleaseAll();
    keys.Press(win::VK_UP);
    keys.Press(win::VK_DOWN);
    PollInput(*inputs.Input1, Car(1));
    EXPECT_NEAR(Car(1).Speed(), 0.1, Step); // gas wins over brakes
}

TEST_F(DriveInputTest, DevicesArePolledOnlyWhenMoreThanFiftyMillisecondsHavePassed)
{
    RaceInputs inputs = Devices();
    keys.Press(win::VK_UP);
    clock.Set(1000);
    for (int frame = 0; frame < 12; ++frame)
        PollFrame(inputs); // at 1000, 1016, ... 1176: polls at 1000, 1064, 1128
    EXPECT_NEAR(Car(1).Speed(), 0.3, Step);
    // LastPoll holds the tick of the last poll that happened.
    EXPECT_EQ(fields.LastPoll, 1128u);

    // Across the wrap of the tick count.
    fields.LastPoll = 0xFFFFFFF0u;
    // The gap is counted across the wrap: 0x10 up to zero plus 0x20 makes 48, which is not over
    // 50, so no poll happens.
    clock.Set(0x20); // 48 ms later
    PollFrame(inputs);
    EXPECT_EQ(fields.LastPoll, 0xFFFFFFF0u);
    clock.Set(0x40); // 80 ms later
    PollFrame(inputs);
    EXPECT_EQ(fields.LastPoll, 0x40u);
}

TEST_F(DriveInputTest, TwoKeyboardPlayersOnOneKeyboardBothReactToASharedKey)
{
    // Player 2 steers with W A S D and shares player 1's Up arrow as its gas.
    const SteeringKeyCodes player2 = {'A', 'D', win::VK_UP, 'S', 'F', 'G'};
    // The codes run left, right, gas, brake, then two more keys.
    Settings().WriteSteeringKeys(2, player2);
    RaceInputs inputs = Devices();
    keys.Press(win::VK_UP);
    keys.Press('A');
    clock.Set(1000);
    PollFrame(inputs);
    EXPECT_NEAR(Car(1).Speed(), 0.1, Step);
    EXPECT_NEAR(Car(2).Speed(), 0.1, Step);
    EXPECT_EQ(Car(1).Direction(), 8);
    // Car 1 goes straight on from 8, and car 2 turns left on 'A' from 8 to 7.
    EXPECT_EQ(Car(2).Direction(), 7);
}

TEST_F(DriveInputTest, AMissingJoystickOrAnUnknownDeviceCodeLeavesThatCarStandingAndTheOtherRacing)
{
    for (std::int32_t code : {2, 3, 7, -1}) {
        WriteSetting(Keys::InputDevice(2), code);
        RaceInputs inputs = Devices();
        EXPECT_TRUE(!inputs.Input2 || !inputs.Input2->Available) << code;
        keys.Press(win::VK_UP);
        // Both speeds are reset each pass, because Up stays pressed from the pass before.
        Car(1).SetSpeed(0);
        Car(2).SetSpeed(0);
        // Moving the clock on 100 ms ensures this frame's poll is due.
        clock.Advance(100);
        PollFrame(inputs);
        EXPECT_NEAR(Car(1).Speed(), 0.1, Step) << code;
        EXPECT_DOUBLE_EQ(Car(2).Speed(), 0) << code;
    }
}

TEST_F(DriveInputTest, TheDeviceCodesReadAtTheSetUpChooseTheDevices)
{
    // The last two arguments give the device codes in place of those the settings file holds.
    const RaceInputs inputs = CreateInputDevices(Settings(), services, 7, 1);
    EXPECT_FALSE(inputs.Input1);
    ASSERT_TRUE(inputs.Input2);
    EXPECT_TRUE(inputs.Input2->Available); // the mouse, though the settings file names none
    EXPECT_TRUE(pointer.moves.isEmpty());
}

TEST_F(DriveInputTest, AJoystickPluggedInSteersItsPlayersCar)
{
    // Device code 3 is the joystick choice, used here with stick 1 connected.
    WriteSetting(Keys::InputDevice(2), 3);
    win::ScriptedStick &stick = joysticks.Connect(1);
    RaceInputs inputs = Devices();
    ASSERT_TRUE(inputs.Input2 && inputs.Input2->Available);
    stick.reading.axes[1] = 0; // pushed forward and right all the way
    stick.reading.axes[0] = 65535;
    clock.Set(1000);
    PollFrame(inputs);
    EXPECT_NEAR(Car(2).Speed(), 0.1, Step);
    // Full right on axis 0 turns the car one step, from 8 to 9.
    EXPECT_EQ(Car(2).Direction(), 9);
}

TEST_F(DriveInputTest, OnlyPlayer1sMouseMovesThePointerToItsStartingPoint)
{
    // Code 1 is the mouse. Given to player 2 alone, it leaves the pointer where it is.
    WriteSetting(Keys::InputDevice(2), 1);
    RaceInputs inputs = Devices();
    EXPECT_TRUE(pointer.moves.isEmpty());

    WriteSetting(Keys::InputDevice(1), 1);
    inputs = Devices();
    EXPECT_TRUE(inputs.Input1 && inputs.Input1->Available);
    // Player 1's mouse starts the pointer at (520, 480) in the 800x600 mode.
    EXPECT_EQ(pointer.moves.value(0), QPoint(520, 480));
}

} // namespace
} // namespace drivetest
