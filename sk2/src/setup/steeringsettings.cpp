// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/steeringsettings.h"

namespace sk2 {

// Each value is read on its own, so one missing key falls back to its default while the others
// keep their file values.
PlayerSteering SteeringSettings::Read(int player) const
{
    PlayerSteering steering;
    // The default keys depend on the player, unlike the other defaults.
    steering.keys = m_settings.ReadSteeringKeys(player, SetupDefaults::SteeringKeys(player));
    steering.sensitivity = m_settings.ReadInteger(Keys::Sensitivity(player), SetupDefaults::Sensitivity);
    steering.topSpeed = m_settings.ReadInteger(Keys::TopSpeed(player), SetupDefaults::TopSpeed);
    steering.inputDevice = m_settings.ReadInteger(Keys::InputDevice(player), SetupDefaults::InputDevice);
    steering.skill = m_settings.ReadInteger(Keys::Skill(player), SetupDefaults::Skill);
    return steering;
}

// Stops at the first write that throws, leaving later keys as they were in the file. The skill is
// written only by WriteSkill.
void SteeringSettings::Write(int player, const PlayerSteering &steering) const
{
    m_settings.WriteSteeringKeys(player, steering.keys);
    m_settings.WriteInteger(Keys::Sensitivity(player), steering.sensitivity);
    m_settings.WriteInteger(Keys::TopSpeed(player), steering.topSpeed);
    m_settings.WriteInteger(Keys::InputDevice(player), steering.inputDevice);
}

void SteeringSettings::WriteSkill(int player, const PlayerSteering &steering) const
{
    // Writes whatever skill the steering holds, without clamping it to SkillEasy..SkillHard.
    m_settings.WriteInteger(Keys::Skill(player), steering.skill);
}

} // namespace sk2
