#include "racekeys.h"

#include "virtualkeys.h"

#include <vector>

namespace sk2::race {

namespace {
constexpr int KeyM = 'M';
constexpr int KeyF11 = win::VK_F1 + 10;
} // namespace

RaceKeys::RaceKeys(std::span<const std::int32_t> steeringKeys)
{
    for (const std::int32_t key : steeringKeys) {
        if (key >= 0 && key < std::int32_t(m_steering.size()))
            m_steering[std::size_t(key)] = true;
    }
}

RaceKeys RaceKeys::OfPlayers(const Settings &settings, std::int32_t device1, std::int32_t device2)
{
    std::vector<std::int32_t> keys;
    const std::int32_t devices[] = {device1, device2};
    for (int player = 1; player <= 2; ++player) {
        if (devices[player - 1] != DeviceKeyboard)
            continue;
        const SteeringKeyCodes codes = settings.ReadSteeringKeys(player, RaceDefaults::SteeringKeys(player));
        keys.insert(keys.end(), codes.begin(), codes.end());
    }
    return RaceKeys(keys);
}

bool RaceKeys::Steers(int virtualKey) const
{
    return virtualKey >= 0 && virtualKey < int(m_steering.size()) && m_steering[std::size_t(virtualKey)];
}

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
