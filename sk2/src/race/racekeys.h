// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The keys the race window answers besides steering and Escape: F11 and Alt+Enter switch between a
// window and the full screen, M mutes and unmutes the sound. Each acts only while no keyboard player
// steers with it (for Alt+Enter: neither with Enter nor with an Alt key), so that a key never does two
// things at once; players on other devices bind no keys.

#include <array>
#include <span>

namespace sk2::race {

enum class RaceCommand { None, SwitchWindow, SwitchMute };

class RaceKeys
{
public:
    // No steering keys: every command key acts.
    RaceKeys() = default;
    // The given virtual keys steer (SteeringKeysInUse); codes outside 0..255 name no key.
    explicit RaceKeys(std::span<const int> steeringKeys);

    bool Steers(int virtualKey) const;
    // What pressing virtualKey (with Alt held or not) asks of the race window.
    RaceCommand CommandFor(int virtualKey, bool alt) const;

private:
    std::array<bool, 256> m_steering{};
};

} // namespace sk2::race
