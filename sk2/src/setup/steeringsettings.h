// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/sk2settings.h"
#include "setup/usedkeys.h"

namespace sk2 {

static_assert(KeysPerPlayer == SteeringKeyCount);

// One player's steering as the setup form edits it and the settings file keeps it.
struct PlayerSteering
{
    // Left, Right, Gas (KeyUp), Brakes (KeyDown), Fire 1, Fire 2.
    SteeringKeyCodes keys{};
    int sensitivity = 0;
    int topSpeed = 0;
    int inputDevice = 0;
    // How well the computer drives, SkillEasy to SkillHard, when the device is the computer.
    int skill = SetupDefaults::Skill;

    bool operator==(const PlayerSteering &) const = default;
};

// The nine steering keys of a player in the settings file, read and written through at once.
class SteeringSettings
{
public:
    // player is 1 or 2; a missing key gives the setup's own default for that player.
    PlayerSteering Read(int player) const;
    // Writes the six key codes, then sensitivity, top speed and device. Throws
    // win::EIniFileException when the file refuses a write; the later keys are then not written.
    void Write(int player, const PlayerSteering &steering) const;
    // Writes the computer's skill, kept apart from the nine keys above so that it can follow both
    // players' keys; throws as Write does.
    void WriteSkill(int player, const PlayerSteering &steering) const;

private:
    Settings m_settings;
};

} // namespace sk2
