// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/sdljoysticks.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sk2::win {

namespace {

// Shifts SDL's signed range -32768..32767 up by 32768 into 0..65535, so -32768 gives 0, 0 gives
// 32768 (centred) and 32767 gives 65535. Widening to int first keeps the sum from wrapping inside
// Sint16.
DWORD RawAxis(Sint16 value)
{
    return static_cast<DWORD>(static_cast<int>(value) + 32768);
}

// SDL reports a hat as direction bits; each of the eight directions becomes an angle, with each
// diagonal halfway between its neighbours (right-up is 4500, between forward and right). Any other
// value, a centred hat among them, reads as centred.
DWORD PovOfHat(Uint8 hat)
{
    switch (hat) {
    case SDL_HAT_UP:
        return JOY_POVFORWARD;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return JOY_POVRIGHT;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return JOY_POVBACKWARD;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return JOY_POVLEFT;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return JOY_POVCENTERED;
    }
}

JoystickReading ReadingOf(SDL_Joystick *stick)
{
    JoystickReading reading;
    // Only the first JoyAxisCount axes and JoyButtonCount buttons fit the reading. Further ones
    // are ignored, and axes the device lacks keep the reading's default value.
    const int axes = std::min(SDL_JoystickNumAxes(stick), JoyAxisCount);
    for (int axis = 0; axis < axes; ++axis)
        reading.axes[axis] = RawAxis(SDL_JoystickGetAxis(stick, axis));
    const int buttons = std::min(SDL_JoystickNumButtons(stick), JoyButtonCount);
    for (int button = 0; button < buttons; ++button) {
        if (SDL_JoystickGetButton(stick, button))
            reading.buttons |= DWORD{1} << button;
    }
    // Only hat 0 is read; a device without hats leaves pov at the reading's default.
    if (SDL_JoystickNumHats(stick) > 0)
        reading.pov = PovOfHat(SDL_JoystickGetHat(stick, 0));
    return reading;
}

// A pad as a two-axis, two-button joystick: the d-pad, when pressed, is the stick pushed all the way.
JoystickReading ReadingOf(SDL_GameController *pad)
{
    JoystickReading reading;
    reading.axes[0] = RawAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX));
    reading.axes[1] = RawAxis(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    const auto pressed = [pad](SDL_GameControllerButton button) {
        return SDL_GameControllerGetButton(pad, button) != 0;
    };
    // The d-pad overrides the analogue stick on its own axis only. Left wins over right and up
    // over down when both are held; up gives Y 0, the same direction a stick pushed up reports.
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_LEFT))
        reading.axes[0] = 0;
    else if (pressed(SDL_CONTROLLER_BUTTON_DPAD_RIGHT))
        reading.axes[0] = JoyAxisMax;
    if (pressed(SDL_CONTROLLER_BUTTON_DPAD_UP))
        reading.axes[1] = 0;
    else if (pressed(SDL_CONTROLLER_BUTTON_DPAD_DOWN))
        reading.axes[1] = JoyAxisMax;
    // A sets bit 0 and B bit 1; no other pad button is read.
    if (pressed(SDL_CONTROLLER_BUTTON_A))
        reading.buttons |= 1;
    if (pressed(SDL_CONTROLLER_BUTTON_B))
        reading.buttons |= 2;
    return reading;
}

// SDL gives a null name when it has none; that becomes the empty string, which padName replaces
// with a numbered name.
QString NameOf(const char *name)
{
    return QString::fromUtf8(name != nullptr ? name : "");
}

// Vendor and product come from the joystick either way. A pad reports only its controller name,
// matching the fixed layout ReadingOf gives it; a raw joystick reports its real counts, which can
// be larger than what ReadingOf fills in.
JoystickDescription DescriptionOf(SDL_Joystick *stick, SDL_GameController *pad)
{
    JoystickDescription description;
    description.vendor = SDL_JoystickGetVendor(stick);
    description.product = SDL_JoystickGetProduct(stick);
    if (pad != nullptr) {
        description.name = NameOf(SDL_GameControllerName(pad));
        return description; // two axes, two buttons
    }
    description.name = NameOf(SDL_JoystickName(stick));
    description.axisCount = SDL_JoystickNumAxes(stick);
    description.buttonCount = SDL_JoystickNumButtons(stick);
    description.hasPov = SDL_JoystickNumHats(stick) > 0;
    return description;
}

} // namespace

SdlJoysticks::SdlJoysticks()
{
    // SDL would otherwise take over Ctrl+C and the termination signal from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game window is Qt's, not SDL's: SDL must not think the joystick belongs to no one.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // While m_ready is false, every method answers as if there were no driver: no driver errors
    // from both polls, an empty padName, a failed rumble. The destructor then skips the quit, so
    // it only pairs with a successful init.
    m_ready = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_ready)
        return;
    // Nobody reads SDL's event queue: events left there would only pile up.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
}

SdlJoysticks::~SdlJoysticks()
{
    if (!m_ready)
        return;
    // Every slot is closed before the subsystem quits; Close does nothing harmful on a slot never
    // opened.
    for (UINT id = 0; id < JoystickIdCount; ++id)
        Close(id);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

MMRESULT SdlJoysticks::joyGetPosEx(UINT id, JOYINFOEX *info)
{
    // The checks run in a fixed order: a bad record first, then an id out of range, then a missing
    // driver.
    if (!IsJoyInfoRecord(info))
        return MMSYSERR_INVALPARAM;
    if (id >= JoystickIdCount)
        return JOYERR_PARMS;
    if (!m_ready)
        return MMSYSERR_NODRIVER;
    // With SDL's events ignored, this update is what brings the state read below up to date;
    // without it the reading would stay stale.
    SDL_JoystickUpdate();
    const OpenStick *stick = Open(id);
    // A slot with nothing behind it reads as unplugged here, whereas joyGetDevCapsA answers
    // JOYERR_PARMS for the same case.
    if (stick == nullptr)
        return JOYERR_UNPLUGGED;
    FillJoyInfo(stick->pad != nullptr ? ReadingOf(stick->pad) : ReadingOf(stick->joystick), *info);
    return JOYERR_NOERROR;
}

MMRESULT SdlJoysticks::joyGetDevCapsA(UINT id, JOYCAPSA *caps, UINT size)
{
    // The size must be exactly that of JOYCAPSA; a smaller or larger one is refused.
    if (caps == nullptr || size != sizeof(JOYCAPSA))
        return MMSYSERR_INVALPARAM;
    if (id >= JoystickIdCount)
        return JOYERR_PARMS;
    if (!m_ready)
        return MMSYSERR_NODRIVER;
    const OpenStick *stick = Open(id);
    if (stick == nullptr)
        return JOYERR_PARMS;
    FillJoyCaps(DescriptionOf(stick->joystick, stick->pad), *caps);
    return JOYERR_NOERROR;
}

QString SdlJoysticks::padName(UINT id)
{
    // Works on SDL's device index without opening anything; an id past SDL's current count gives
    // an empty name.
    if (!m_ready || id >= JoystickIdCount || static_cast<int>(id) >= SDL_NumJoysticks())
        return QString();
    const int index = static_cast<int>(id);
    const QString name = NameOf(SDL_IsGameController(index) ? SDL_GameControllerNameForIndex(index)
                                                            : SDL_JoystickNameForIndex(index));
    // A nameless device is numbered from 1, so id 0 becomes "Joystick 1".
    return name.isEmpty() ? QStringLiteral("Joystick %1").arg(id + 1) : name;
}

bool SdlJoysticks::rumble(UINT id, double strength, int milliseconds)
{
    if (!m_ready || id >= JoystickIdCount)
        return false;
    const OpenStick *stick = Open(id);
    if (stick == nullptr)
        return false;
    // Strength is clamped to 0..1 and scaled to 0..65535 for both motors: 0.5 gives
    // lround(32767.5) = 32768. Negative durations become 0.
    const auto motor = static_cast<Uint16>(std::lround(std::clamp(strength, 0.0, 1.0) * 0xFFFF));
    const auto duration = static_cast<Uint32>(std::max(milliseconds, 0));
    if (stick->pad != nullptr)
        return SDL_GameControllerRumble(stick->pad, motor, motor, duration) == 0;
    return SDL_JoystickRumble(stick->joystick, motor, motor, duration) == 0;
}

void SdlJoysticks::refresh()
{
    if (m_ready)
        SDL_JoystickUpdate();
}

const SdlJoysticks::OpenStick *SdlJoysticks::Open(UINT id)
{
    const int index = static_cast<int>(id);
    // When the list has shrunk below this id, a handle held from before is dropped.
    if (index >= SDL_NumJoysticks()) {
        Close(id);
        return nullptr;
    }
    // The joystick at this place in the list may be another one than the one opened here before.
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
    OpenStick &stick = m_sticks[id];
    // A different device now at this index, or one no longer attached, is closed and opened anew
    // below.
    if (stick.joystick != nullptr && (stick.instance != instance || !SDL_JoystickGetAttached(stick.joystick)))
        Close(id);
    if (stick.joystick != nullptr)
        return &stick;
    // The controller layer is tried first; a pad that opens but yields no joystick is closed
    // again, and the raw open below takes over.
    if (SDL_IsGameController(index)) {
        stick.pad = SDL_GameControllerOpen(index);
        if (stick.pad != nullptr)
            stick.joystick = SDL_GameControllerGetJoystick(stick.pad);
        if (stick.pad != nullptr && stick.joystick == nullptr) {
            SDL_GameControllerClose(stick.pad);
            stick.pad = nullptr;
        }
    }
    if (stick.joystick == nullptr)
        stick.joystick = SDL_JoystickOpen(index);
    // On failure the slot stays cleared, with instance -1, so the next call tries to open it
    // again.
    if (stick.joystick == nullptr)
        return nullptr;
    // The instance is kept so that a later call notices when another device has taken this index.
    stick.instance = instance;
    return &stick;
}

void SdlJoysticks::Close(UINT id)
{
    OpenStick &stick = m_sticks[id];
    // The joystick obtained from a pad belongs to the pad, so closing the pad releases both.
    if (stick.pad != nullptr)
        SDL_GameControllerClose(stick.pad);
    else if (stick.joystick != nullptr)
        SDL_JoystickClose(stick.joystick);
    // Resetting the slot clears both handles and sets instance back to -1, so a second Close of
    // the same slot does nothing.
    stick = OpenStick{};
}

} // namespace sk2::win
