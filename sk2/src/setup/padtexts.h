// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the steering setup says about the pads: which are connected, and whether a player's pad is.
// pads holds the pads' names by identifier (Joystick 1 first), an empty name where none is connected.

#include <QString>
#include <QStringList>

namespace sk2 {

// "Joystick 1: <name>   Joystick 2: not connected", or a hint to plug one in when there is none.
QString PadListText(const QStringList &pads);

// For a player whose device is a joystick: its name, or that it is not connected. Empty for any other
// device.
QString PadStateText(int device, const QStringList &pads);

// The player's device is a joystick that is not connected.
bool IsMissingPad(int device, const QStringList &pads);

} // namespace sk2
