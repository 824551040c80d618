// SPDX-License-Identifier: GPL-3.0-or-later
#include "race/racekeys.h"

#include "win/input/virtualkeys.h"

namespace sk2::race {

namespace {
constexpr int KeyM = 'M';
// Function-key codes run on from F1, so F1 plus ten is F11.
constexpr int KeyF11 = win::VK_F1 + 10;
} // namespace

// Codes outside the 256 slots are dropped rather than indexed. A key given twice only sets its
// flag again.
RaceKeys::RaceKeys(std::span<const int> steeringKeys)
{
    for (const int key : steeringKeys) {
        if (key >= 0 && key < int(m_steering.size()))
            m_steering[std::size_t(key)] = true;
    }
}

bool RaceKeys::Steers(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < int(m_steering.size()) && m_steering[std::size_t(virtualKey)];
}

// A steering key yields None before any command is checked, so M bound for steering never mutes.
// Alt+Enter switches only when none of the three Alt codes steers.
RaceCommand RaceKeys::CommandFor(int virtualKey, bool alt) const
{
    if (Steers(virtualKey))
        return RaceCommand::None;
    if (virtualKey == KeyF11)
        return RaceCommand::SwitchWindow;
    if (virtualKey == win::VK_RETURN && alt &&
        !(Steers(win::VK_MENU) || Steers(win::VK_LMENU) || Steers(win::VK_RMENU)))
        return RaceCommand::SwitchWindow;
    if (virtualKey == KeyM && !alt)
        return RaceCommand::SwitchMute;
    return RaceCommand::None;
}

} // namespace sk2::race
