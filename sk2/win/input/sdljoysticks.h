// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The joystick services on SDL. Identifier n is the n-th joystick SDL lists (0 for "Joystick 1"); it
// is opened the first time it is asked for, so a joystick plugged in any time before the race sets up
// its devices is found. A joystick unplugged during the race fails its polls; plugged in again it is
// opened anew. When the joysticks before it are unplugged, an identifier follows the list and opens
// the joystick that now stands at its place.
//
// A pad SDL knows the layout of (its game controller layer has a mapping for it) is read through that
// layer: the left stick and the d-pad are the X and Y axes, the south face button is the first button
// and the east one the second, so that every such pad steers alike. Any other joystick is read raw:
// axes -32768..32767 become 0..65535, the first six axes being X, Y, Z, R, U and V, and the first hat
// is the point-of-view control.
//
// SDL's joystick and pad events are switched off: the state is read on demand, and refresh() looks for
// pads plugged in or out.

#include "win/input/joystickapi.h"

#include <array>

struct _SDL_Joystick;
struct _SDL_GameController;

namespace sk2::win {

class SdlJoysticks final : public JoystickService
{
public:
    SdlJoysticks();
    ~SdlJoysticks() override;
    SdlJoysticks(const SdlJoysticks &) = delete;
    SdlJoysticks &operator=(const SdlJoysticks &) = delete;

    MMRESULT joyGetPosEx(UINT id, JOYINFOEX *info) override;
    MMRESULT joyGetDevCapsA(UINT id, JOYCAPSA *caps, UINT size) override;
    QString padName(UINT id) override;
    bool rumble(UINT id, double strength, int milliseconds) override;
    void refresh() override;

private:
    // One opened joystick, and its pad when the controller layer knows it.
    struct OpenStick
    {
        std::int32_t instance = -1;
        _SDL_Joystick *joystick = nullptr;
        _SDL_GameController *pad = nullptr;
    };

    // The open joystick under id, opening it when needed; nullptr when there is none.
    const OpenStick *Open(UINT id);
    void Close(UINT id);

    bool m_ready = false;
    std::array<OpenStick, JoystickIdCount> m_sticks{};
};

} // namespace sk2::win
