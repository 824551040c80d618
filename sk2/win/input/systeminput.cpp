// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/systeminput.h"

namespace sk2::win {

// m_keys is declared before m_feeder, so it already exists when the feeder is given it.
SystemInput::SystemInput(QObject *window)
    : m_feeder(m_keys)
{
    m_feeder.Watch(window);
}

InputServices SystemInput::Services()
{
    return InputServices{m_keys, m_pointer, m_joysticks};
}

} // namespace sk2::win
