// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeps the list of connected pads current while the program runs, races or not: twice a second it
// lets the joystick services look for pads plugged in or out, and says when the list has changed.

#include "win/input/joystickapi.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace sk2::win {

class PadWatch : public QObject
{
    Q_OBJECT

public:
    static constexpr int LookIntervalMs = 500;

    // Looks once at once, then on the timer. The services must outlive the watch.
    explicit PadWatch(JoystickService &joysticks, QObject *parent = nullptr);

    // The pads' names by identifier, from the first ("Joystick 1") to the last one connected; an
    // identifier with no pad has an empty name.
    const QStringList &pads() const { return m_pads; }
    // The name of the pad under id, or empty when none is connected there.
    QString padName(UINT id) const;

    // Looks now, as the timer does.
    void look();

signals:
    void padsChanged(const QStringList &pads);

private:
    JoystickService &m_joysticks;
    QTimer m_timer;
    QStringList m_pads;
};

} // namespace sk2::win
