// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/padwatch.h"

namespace sk2::win {

PadWatch::PadWatch(JoystickService &joysticks, QObject *parent)
    : QObject(parent)
    , m_joysticks(joysticks)
{
    connect(&m_timer, &QTimer::timeout, this, &PadWatch::look);
    m_timer.start(LookIntervalMs);
    look();
}

QString PadWatch::padName(UINT id) const
{
    // value() gives an empty name for an id past the end of the trimmed list.
    return m_pads.value(static_cast<qsizetype>(id));
}

void PadWatch::look()
{
    m_joysticks.refresh();
    QStringList pads;
    for (UINT id = 0; id < JoystickIdCount; ++id)
        pads.append(m_joysticks.padName(id));
    // Trailing empty names are dropped, so the list ends at the last connected pad and is empty
    // when none is.
    while (!pads.isEmpty() && pads.constLast().isEmpty())
        pads.removeLast();
    if (pads == m_pads)
        return;
    m_pads = pads;
    emit padsChanged(m_pads);
}

} // namespace sk2::win
