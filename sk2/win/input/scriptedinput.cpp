// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/scriptedinput.h"

namespace sk2::win {

bool ScriptedPointer::GetCursorPos(QPoint &at)
{
    // readFails leaves at untouched, as the service promises for a failed read.
    if (readFails)
        return false;
    at = position;
    return true;
}

bool ScriptedPointer::SetCursorPos(int x, int y)
{
    position = QPoint(x, y);
    // Every move is recorded, even to the current position, so a test can check the exact
    // sequence.
    moves.append(position);
    return true;
}

MMRESULT ScriptedJoysticks::joyGetPosEx(UINT id, JOYINFOEX *info)
{
    if (!IsJoyInfoRecord(info))
        return MMSYSERR_INVALPARAM;
    if (id >= JoystickIdCount)
        return JOYERR_PARMS;
    ScriptedStick &stick = m_sticks[id];
    // Polls are counted before the connection checks, so unplugged and failing polls count too.
    ++stick.polls;
    if (!stick.connected)
        return JOYERR_UNPLUGGED;
    // A connected stick fails the next failingPolls polls in a row, then answers again.
    if (stick.failingPolls > 0) {
        --stick.failingPolls;
        return JOYERR_UNPLUGGED;
    }
    FillJoyInfo(stick.reading, *info);
    return JOYERR_NOERROR;
}

MMRESULT ScriptedJoysticks::joyGetDevCapsA(UINT id, JOYCAPSA *caps, UINT size)
{
    if (caps == nullptr || size != sizeof(JOYCAPSA))
        return MMSYSERR_INVALPARAM;
    // An unplugged stick fails the caps call with JOYERR_PARMS, unlike the position call's
    // JOYERR_UNPLUGGED.
    if (id >= JoystickIdCount || !m_sticks[id].connected || m_sticks[id].capsFail)
        return JOYERR_PARMS;
    *caps = m_sticks[id].caps;
    return JOYERR_NOERROR;
}

QString ScriptedJoysticks::padName(UINT id)
{
    // A scripted name wins; otherwise the default builds one from the caps.
    if (id < JoystickIdCount && m_sticks[id].connected && !m_sticks[id].name.isEmpty())
        return m_sticks[id].name;
    return JoystickService::padName(id);
}

bool ScriptedJoysticks::rumble(UINT id, double strength, int milliseconds)
{
    if (id >= JoystickIdCount || !m_sticks[id].connected || !m_sticks[id].canRumble)
        return false;
    m_sticks[id].rumbles.append({strength, milliseconds});
    return true;
}

ScriptedStick &ScriptedJoysticks::Connect(UINT id)
{
    ScriptedStick &stick = Stick(id);
    // Resetting first drops whatever an earlier Connect or test set on the stick, counters
    // included.
    stick = ScriptedStick{};
    stick.connected = true;
    JoystickDescription description;
    description.name = QStringLiteral("Scripted joystick %1").arg(id + 1);
    FillJoyCaps(description, stick.caps);
    return stick;
}

} // namespace sk2::win
