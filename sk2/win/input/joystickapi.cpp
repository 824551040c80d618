// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/joystickapi.h"

#include <QByteArray>

#include <algorithm>
#include <bit>
#include <cstring>

namespace sk2::win {

bool IsJoyInfoRecord(const JOYINFOEX *info)
{
    // Refuses a null pointer or a record of another layout before any field is read.
    return info != nullptr && info->dwSize == sizeof(JOYINFOEX);
}

void FillJoyInfo(const JoystickReading &reading, JOYINFOEX &info)
{
    DWORD *const axisFields[JoyAxisCount] = {&info.dwXpos, &info.dwYpos, &info.dwZpos,
                                             &info.dwRpos, &info.dwUpos, &info.dwVpos};
    for (int axis = 0; axis < JoyAxisCount; ++axis) {
        // The axis flags are consecutive bits, so JOY_RETURNX shifted by the index is that axis's
        // flag: Z, index 2, tests 0x04.
        if (info.dwFlags & (JOY_RETURNX << axis))
            *axisFields[axis] = reading.axes[axis];
    }
    if (info.dwFlags & JOY_RETURNBUTTONS) {
        info.dwButtons = reading.buttons;
        // Counts the set bits: buttons 0b101 (buttons 1 and 3 down) gives 2.
        info.dwButtonNumber = static_cast<DWORD>(std::popcount(reading.buttons));
    }
    if (info.dwFlags & JOY_RETURNPOV)
        info.dwPOV = reading.pov;
}

void FillJoyCaps(const JoystickDescription &description, JOYCAPSA &caps)
{
    std::memset(&caps, 0, sizeof caps);
    caps.wMid = description.vendor;
    caps.wPid = description.product;
    // Taking at most 31 bytes leaves the zeroed last byte of szPname to end the string.
    const QByteArray name = description.name.toLatin1().left(MAXPNAMELEN - 1);
    std::memcpy(caps.szPname, name.constData(), static_cast<std::size_t>(name.size()));
    caps.wXmax = caps.wYmax = caps.wZmax = caps.wRmax = caps.wUmax = caps.wVmax = JoyAxisMax;
    // A description claiming 40 buttons reports 32; a negative count reports 0.
    caps.wNumButtons = static_cast<UINT>(std::clamp(description.buttonCount, 0, JoyButtonCount));
    caps.wPeriodMin = 10;
    caps.wPeriodMax = 1000;
    caps.wMaxAxes = JoyAxisCount;
    caps.wNumAxes = static_cast<UINT>(std::clamp(description.axisCount, 0, JoyAxisCount));
    caps.wMaxButtons = JoyButtonCount;
    const UINT extraAxisFlags[] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    // X and Y need no flag; with 4 axes, indices 2 and 3 set JOYCAPS_HASZ and JOYCAPS_HASR.
    for (UINT axis = 2; axis < caps.wNumAxes; ++axis)
        caps.wCaps |= extraAxisFlags[axis - 2];
    if (description.hasPov)
        caps.wCaps |= JOYCAPS_HASPOV | JOYCAPS_POVCTS;
}

QString JoystickService::padName(UINT id)
{
    JOYINFOEX info{};
    info.dwSize = sizeof info;
    JOYCAPSA caps{};
    // A failed position poll means no joystick at id, so it gets no name, not even the fallback.
    if (joyGetPosEx(id, &info) != JOYERR_NOERROR)
        return QString();
    // A joystick that answers but does not say what it is still has a name to be chosen by.
    const QString unnamed = QStringLiteral("Joystick %1").arg(id + 1);
    if (joyGetDevCapsA(id, &caps, sizeof caps) != JOYERR_NOERROR)
        return unnamed;
    // The name stops at the first null byte, or after 32 bytes when there is none.
    const QString name =
        QString::fromLatin1(caps.szPname, qsizetype(qstrnlen(caps.szPname, sizeof caps.szPname)));
    return name.isEmpty() ? unnamed : name;
}

} // namespace sk2::win
