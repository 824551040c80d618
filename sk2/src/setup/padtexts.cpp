// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/padtexts.h"

#include "core/sk2settings.h"

#include <algorithm>

namespace sk2 {

namespace {

// The joystick number (1 or 2) of a device code, or 0 for a device that is no joystick.
int JoystickNumber(int device)
{
    // Joystick2 gives 2 - 1 + 1 = 2. Keyboard, Mouse, Computer and out-of-range codes give 0.
    return device == DeviceJoystick1 || device == DeviceJoystick2 ? device - DeviceJoystick1 + 1 : 0;
}

} // namespace

QString PadListText(const QStringList &pads)
{
    // Also true for an empty list, so a watch that reports no pads at all shows the hint.
    if (std::all_of(pads.begin(), pads.end(), [](const QString &name) { return name.isEmpty(); }))
        return QStringLiteral("No pad is connected: plug one in to steer with it.");
    QStringList entries;
    for (int number = 1; number <= 2; ++number) {
        // value() gives an empty name past the list's end, so a list of one name shows Joystick 2
        // as not connected.
        const QString name = pads.value(number - 1);
        entries.append(QStringLiteral("Joystick %1: %2")
                           .arg(number)
                           .arg(name.isEmpty() ? QStringLiteral("not connected") : name));
    }
    // Both entries on one line, separated by five spaces.
    return entries.join(QStringLiteral("     "));
}

QString PadStateText(int device, const QStringList &pads)
{
    const int number = JoystickNumber(device);
    if (number == 0)
        return QString();
    // Joystick 1 reads index 0 and Joystick 2 index 1.
    const QString name = pads.value(number - 1);
    return name.isEmpty() ? QStringLiteral("Joystick %1 is not connected").arg(number) : name;
}

bool IsMissingPad(int device, const QStringList &pads)
{
    const int number = JoystickNumber(device);
    return number != 0 && pads.value(number - 1).isEmpty();
}

} // namespace sk2
