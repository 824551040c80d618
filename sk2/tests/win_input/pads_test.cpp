// SPDX-License-Identifier: GPL-3.0-or-later
// Pads and joysticks as SDL announces them (made by SDL's own virtual joystick driver, the way a
// driver would announce real ones), and the watch over the list of connected pads.
#include "win/input/padwatch.h"
#include "win/input/scriptedinput.h"
#include "win/input/sdljoysticks.h"

#include <QSignalSpy>
#include <QTest>

#include <SDL.h>

#include <gtest/gtest.h>

#include <vector>

namespace sk2::win {
namespace {

// SDL's controller button and axis numbers, which a virtual pad uses for its own buttons and axes.
constexpr int PadButtonCount = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
constexpr int PadAxisCount = SDL_CONTROLLER_AXIS_MAX;

// What a virtual device was asked to shake, as its two motors' strengths.
struct Motors
{
    // One entry per rumble request, in call order, as the low and high motor strengths.
    std::vector<std::pair<Uint16, Uint16>> shakes;
};

// Returning 0 tells SDL the rumble request succeeded.
int SDLCALL RecordRumble(void *userdata, Uint16 low, Uint16 high)
{
    static_cast<Motors *>(userdata)->shakes.emplace_back(low, high);
    return 0;
}

// Plugs in a virtual device; its index in SDL's list, or -1.
int Attach(const char *name, bool pad, Motors *motors = nullptr)
{
    // Zero-initialised, so every callback not set here stays null. A pad gets all controller axes
    // and buttons up to d-pad right; a plain stick gets 3 axes and 4 buttons, which the raw test
    // reads back.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = pad ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = pad ? PadAxisCount : 3;
    desc.nbuttons = pad ? PadButtonCount : 4;
    desc.name = name;
    desc.userdata = motors;
    // Only a device given a Motors has a rumble callback, so the other device has none to call.
    desc.Rumble = motors ? RecordRumble : nullptr;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Looks up by name among virtual devices only, because SDL's indices shift when a device is
// detached; -1 when nothing matches.
int IndexNamed(const char *name)
{
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickIsVirtual(index) && qstrcmp(SDL_JoystickNameForIndex(index), name) == 0)
            return index;
    }
    return -1;
}

// Asks for every field with the record's exact size, which the services require.
JOYINFOEX Poll(JoystickService &sticks, UINT id, MMRESULT &result)
{
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = JOY_RETURNALL;
    result = sticks.joyGetPosEx(id, &info);
    return info;
}

// Each test starts and ends with no virtual device plugged in.
class Pads : public testing::Test
{
protected:
    // Handles are closed before the devices go.
    void TearDown() override
    {
        for (SDL_Joystick *handle : handles)
            SDL_JoystickClose(handle);
        // Detaching runs from the last index down, because removing one shifts the indices of
        // those after it.
        for (int index = SDL_NumJoysticks() - 1; index >= 0; --index) {
            if (SDL_JoystickIsVirtual(index))
                SDL_JoystickDetachVirtual(index);
        }
    }

    // A handle of the test's own on the device at index, through which its state is set.
    SDL_Joystick *Handle(int index)
    {
        // Each handle opened here is kept so that TearDown can close it.
        SDL_Joystick *handle = SDL_JoystickOpen(index);
        handles.push_back(handle);
        return handle;
    }

    SdlJoysticks sticks; // first, so that SDL's joysticks are up for the devices
    // Declared after sticks, so it is built after SDL's joysticks are up.
    std::vector<SDL_Joystick *> handles;
};

} // namespace

// Stick values from -32768 to 32767 read 0 to 65535 by adding 32768, so centre reads 32768. A
// pressed d-pad overrides the stick with 0 or 65535 on its axis. South is button bit 0 (value 1),
// east is bit 1 (value 2), and the caps show only these 2 buttons and 2 axes.
TEST_F(Pads, AKnownPadSteersWithItsLeftStickOrDPadAndItsSouthAndEastButtons)
{
    ASSERT_EQ(Attach("Test pad", true), 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(0));
    SDL_Joystick *pad = Handle(0);
    struct Case
    {
        const char *what;
        Sint16 stickX, stickY;
        std::vector<int> pressed; // SDL controller buttons
        DWORD x, y, buttons;
    };
    const Case cases[] = {
        {"untouched", 0, 0, {}, 32768, 32768, 0},
        {"stick full left", -32768, 0, {}, 0, 32768, 0},
        {"stick full down", 0, 32767, {}, 32768, 65535, 0},
        {"d-pad left", 0, 0, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 0, 32768, 0},
        {"d-pad right and up",
         0,
         0,
         {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_UP},
         65535,
         0,
         0},
        {"d-pad over the stick", -32768, 32767, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, 65535, 65535, 0},
        {"south button", 0, 0, {SDL_CONTROLLER_BUTTON_A}, 32768, 32768, 1},
        {"east button", 0, 0, {SDL_CONTROLLER_BUTTON_B}, 32768, 32768, 2},
        {"both", 0, 0, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}, 32768, 32768, 3},
        {"west and north buttons count for nothing",
         0,
         0,
         {SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y},
         32768,
         32768,
         0},
    };
    // Each case starts with every button released, so presses from the case before cannot carry
    // over.
    for (const Case &c : cases) {
        for (int button = 0; button < PadButtonCount; ++button)
            SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED);
        for (const int button : c.pressed)
            SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.stickX);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.stickY);
        MMRESULT result = 0;
        const JOYINFOEX info = Poll(sticks, JOYSTICKID1, result);
        ASSERT_EQ(result, JOYERR_NOERROR) << c.what;
        EXPECT_EQ(info.dwXpos, c.x) << c.what;
        EXPECT_EQ(info.dwYpos, c.y) << c.what;
        EXPECT_EQ(info.dwButtons, c.buttons) << c.what;
    }
    JOYCAPSA caps;
    ASSERT_EQ(sticks.joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wNumAxes, 2u);
    EXPECT_EQ(caps.wNumButtons, 2u);
    EXPECT_EQ(caps.wXmax, 65535u);
}

// Without a layout, axes and buttons pass through by index. Axis 0 at -32768 reads 0, untouched
// axis 1 reads 32768, axis 2 at 32767 is Z at 65535, and button 3 is bit 0b1000. The caps report
// the device's own 3 axes and 4 buttons.
TEST_F(Pads, AJoystickWithoutALayoutIsReadRaw)
{
    ASSERT_EQ(Attach("Test stick", false), 0) << SDL_GetError();
    ASSERT_FALSE(SDL_IsGameController(0));
    SDL_Joystick *stick = Handle(0);
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick, 2, 32767);
    SDL_JoystickSetVirtualButton(stick, 3, SDL_PRESSED);
    MMRESULT result = 0;
    const JOYINFOEX info = Poll(sticks, JOYSTICKID1, result);
    ASSERT_EQ(result, JOYERR_NOERROR);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 32768u);
    EXPECT_EQ(info.dwZpos, 65535u);
    EXPECT_EQ(info.dwButtons, 0b1000u);
    JOYCAPSA caps;
    ASSERT_EQ(sticks.joyGetDevCapsA(JOYSTICKID1, &caps, sizeof caps), JOYERR_NOERROR);
    EXPECT_EQ(caps.wNumAxes, 3u);
    EXPECT_EQ(caps.wNumButtons, 4u);
}

// Identifiers follow plug order once refresh() runs, and padName is empty for a free identifier.
// Stick B, on the second identifier, reads 65535 from its axis 0 at 32767, while the untouched Pad
// A stays at 32768.
TEST_F(Pads, PadsArePickedUpAsTheyArePluggedInAndOutAndKeepTheirOrder)
{
    EXPECT_EQ(sticks.padName(JOYSTICKID1), QString());
    ASSERT_GE(Attach("Pad A", true), 0);
    ASSERT_GE(Attach("Stick B", false), 0);
    sticks.refresh();
    EXPECT_EQ(sticks.padName(JOYSTICKID1), QStringLiteral("Pad A"));
    EXPECT_EQ(sticks.padName(JOYSTICKID2), QStringLiteral("Stick B"));
    SDL_JoystickSetVirtualAxis(Handle(IndexNamed("Stick B")), 0, 32767);
    MMRESULT result = 0;
    EXPECT_EQ(Poll(sticks, JOYSTICKID1, result).dwXpos, 32768u);
    EXPECT_EQ(Poll(sticks, JOYSTICKID2, result).dwXpos, 65535u);

    // With the first one gone, the second is "Joystick 1", and "Joystick 2" is missing.
    ASSERT_EQ(SDL_JoystickDetachVirtual(IndexNamed("Pad A")), 0);
    sticks.refresh();
    EXPECT_EQ(sticks.padName(JOYSTICKID1), QStringLiteral("Stick B"));
    EXPECT_EQ(sticks.padName(JOYSTICKID2), QString());
    EXPECT_EQ(Poll(sticks, JOYSTICKID1, result).dwXpos, 65535u);
    EXPECT_EQ(result, JOYERR_NOERROR);
    // The freed identifier is still in range, so it answers JOYERR_UNPLUGGED rather than
    // JOYERR_PARMS.
    Poll(sticks, JOYSTICKID2, result);
    EXPECT_EQ(result, JOYERR_UNPLUGGED);

    // Plugged in again, a pad takes the free place.
    ASSERT_GE(Attach("Pad C", true), 0);
    // Pad C takes the second identifier, the first free one, while Stick B keeps the first.
    sticks.refresh();
    EXPECT_EQ(sticks.padName(JOYSTICKID2), QStringLiteral("Pad C"));
    Poll(sticks, JOYSTICKID2, result);
    EXPECT_EQ(result, JOYERR_NOERROR);
}

// Strength is a fraction of full: 0.5 × 65535 gives 32768 on both motors, and 7.0 is held to 1.0,
// giving 65535. A device without a rumble callback and an empty identifier both return false.
TEST_F(Pads, APadThatCanRumbleIsAskedToAndOthersSayTheyCannot)
{
    Motors motors;
    ASSERT_GE(Attach("Shaking pad", true, &motors), 0);
    ASSERT_GE(Attach("Still stick", false), 0);
    EXPECT_TRUE(sticks.rumble(JOYSTICKID1, 0.5, 200));
    EXPECT_TRUE(sticks.rumble(JOYSTICKID1, 7.0, 100)) << "held to full strength";
    EXPECT_EQ(motors.shakes, (std::vector<std::pair<Uint16, Uint16>>{{32768, 32768}, {65535, 65535}}));
    EXPECT_FALSE(sticks.rumble(JOYSTICKID2, 1.0, 200));
    EXPECT_FALSE(sticks.rumble(JoystickIdCount - 1, 1.0, 200)) << "no joystick there";
}

// The watch looks once on construction. Its list has one entry per identifier, with empty names
// for free identifiers before the last connected one. It signals only when the list changes, and
// its timer looks again every LookIntervalMs.
TEST(PadWatch, SaysWhenPadsComeAndGoAndLooksOnItsOwn)
{
    ScriptedJoysticks joysticks;
    PadWatch watch(joysticks);
    QSignalSpy changes(&watch, &PadWatch::padsChanged);
    EXPECT_TRUE(watch.pads().isEmpty());
    EXPECT_EQ(joysticks.refreshes, 1) << "it looks as soon as it is made";

    joysticks.Connect(JOYSTICKID2).name =
        QStringLiteral("A pad whose name is longer than thirty-one letters");
    watch.look();
    // The full name is kept, not cut to 31 characters as in a caps record, and the free first
    // identifier shows as an empty entry.
    EXPECT_EQ(watch.pads(),
              (QStringList{QString(), QStringLiteral("A pad whose name is longer than thirty-one letters")}));
    joysticks.Connect(JOYSTICKID1);
    watch.look();
    watch.look();
    EXPECT_EQ(watch.padName(JOYSTICKID1), QStringLiteral("Scripted joystick 1"));
    // The two signals are for the two connections; the repeated look finds nothing new and stays
    // silent.
    EXPECT_EQ(changes.count(), 2) << "once for each change, not for each look";

    // Unplugged, with nobody calling look(): the timer notices.
    joysticks.Stick(JOYSTICKID1).connected = false;
    joysticks.Stick(JOYSTICKID2).connected = false;
    // Waits up to three intervals for the timer's own look.
    ASSERT_TRUE(changes.wait(3 * PadWatch::LookIntervalMs));
    EXPECT_TRUE(watch.pads().isEmpty());
    // The signal carries the new list, and with nothing connected the list is empty rather than a
    // row of empty names.
    EXPECT_EQ(changes.last().value(0).toStringList(), QStringList());
}

} // namespace sk2::win
