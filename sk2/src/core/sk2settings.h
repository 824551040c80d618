// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The settings file "Skarvel.ini": every section and key sk2 reads or writes, each reader's defaults,
// and Settings, the object through which the forms read and write them.
//
// A Settings object only records the file name; every read and write goes to the file at once (see
// sk2::win::TIniFile for the reading rules), so a value one form writes is what the next reader sees.
// A write that fails raises sk2::win::EIniFileException "Unable to write to Skarvel.ini".
//
// Players are numbered 1 and 2; race slots 1 to 4; the steering keys are ordered as SteeringKeyNames.

#include "win/inifile.h"
#include "win/profile.h"

#include <QString>

#include <array>
#include <cstdint>

namespace sk2 {

inline constexpr const char *SettingsFileName = "Skarvel.ini";

// A section and a key of the settings file.
struct SettingKey
{
    const char *Section;
    const char *Key;
};

inline constexpr int SteeringKeyCount = 6;
inline constexpr std::array<const char *, SteeringKeyCount> SteeringKeyNames = {
    "KeyLeft", "KeyRight", "KeyUp", "KeyDown", "KeyFire1", "KeyFire2",
};
using SteeringKeyCodes = std::array<std::int32_t, SteeringKeyCount>;

namespace Keys {
inline constexpr SettingKey LastPicked{"Track", "LastPicked"};
inline constexpr SettingKey Laps{"Laps", "Laps"};
inline constexpr SettingKey ScreenSize{"Trace", "ScreenSize"};
inline constexpr SettingKey Races{"Match", "Races"};
inline constexpr SettingKey CycleTracks{"Match", "CycleTracks"};
// Whether the race runs in an ordinary window (1) or takes the whole screen (0).
inline constexpr SettingKey Windowed{"Display", "Windowed"};
// The sound volume of the race, 0 to 100.
inline constexpr SettingKey Volume{"Sound", "Volume"};

// Track/Race1 .. Track/Race4.
SettingKey RaceTrack(int slot);
// Match/score1 and Match/score2.
SettingKey Score(int player);
// PlayerN/Name, PlayerN/InputDevice, PlayerN/Sensitivity, PlayerN/TopSpeed.
SettingKey Name(int player);
SettingKey InputDevice(int player);
SettingKey Sensitivity(int player);
SettingKey TopSpeed(int player);
// PlayerN/Skill: how well the computer drives when the player's device is the computer.
SettingKey Skill(int player);
// PlayerN/KeyLeft .. PlayerN/KeyFire2, action 0..5 in the order of SteeringKeyNames.
SettingKey SteeringKey(int player, int action);
} // namespace Keys

// InputDevice values: the keyboard, the mouse, the first and second pad in the system's order, and
// the computer.
inline constexpr std::int32_t DeviceKeyboard = 0;
inline constexpr std::int32_t DeviceMouse = 1;
inline constexpr std::int32_t DeviceJoystick1 = 2;
inline constexpr std::int32_t DeviceJoystick2 = 3;
inline constexpr std::int32_t DeviceComputer = 4;

// Skill values of a computer driver.
inline constexpr std::int32_t SkillEasy = 0;
inline constexpr std::int32_t SkillMedium = 1;
inline constexpr std::int32_t SkillHard = 2;

// ScreenSize values.
inline constexpr std::int32_t ScreenSize640x480 = 0;
inline constexpr std::int32_t ScreenSize800x600 = 1;

// What the race form takes when a key is missing.
namespace RaceDefaults {
inline constexpr std::int32_t LastPicked = 1;
inline constexpr std::int32_t Laps = 4;
inline constexpr std::int32_t InputDevice = 0;
inline constexpr std::int32_t Score = 0;
inline constexpr std::int32_t TopSpeed = 10;
inline constexpr std::int32_t Sensitivity = 25;
inline constexpr std::int32_t Skill = SkillMedium;
inline constexpr bool Windowed = false;
inline constexpr std::int32_t Volume = 80;
QString Name(int player); // "Green Car", "Red Car"
SteeringKeyCodes SteeringKeys(int player);
} // namespace RaceDefaults

// The name shown for a player wherever a name is shown (the race-over screen, the match's winner,
// the lap records): the name as kept, or "Player 1" / "Player 2" when it is blank. The name box and
// the settings keep what was typed.
QString ShownName(const QString &name, int player);

// What the race start-up form takes when a key is missing.
namespace StartDefaults {
inline constexpr std::int32_t Laps = 5;
inline constexpr std::int32_t ScreenSize = ScreenSize800x600;
inline constexpr std::int32_t Races = 1;
inline constexpr bool CycleTracks = false;
inline constexpr std::int32_t Score = 0;
inline constexpr std::int32_t InputDevice = 0;
inline constexpr bool Windowed = false;
inline constexpr std::int32_t Volume = 80;
std::int32_t RaceTrack(int slot); // slot - 1
QString Name();                   // empty
} // namespace StartDefaults

// What the steering setup form takes when a key is missing.
namespace SetupDefaults {
inline constexpr std::int32_t InputDevice = 0;
inline constexpr std::int32_t Sensitivity = 25;
inline constexpr std::int32_t TopSpeed = 10;
inline constexpr std::int32_t Skill = SkillMedium;
SteeringKeyCodes SteeringKeys(int player);
} // namespace SetupDefaults

class Settings
{
public:
    Settings();

    QString ReadString(SettingKey key, const QString &defaultValue) const;
    std::int32_t ReadInteger(SettingKey key, std::int32_t defaultValue) const;
    bool ReadBool(SettingKey key, bool defaultValue) const;

    void WriteString(SettingKey key, const QString &value) const;
    void WriteInteger(SettingKey key, std::int32_t value) const;
    void WriteBool(SettingKey key, bool value) const;

    // The six steering keys of a player, each with its default from defaults.
    SteeringKeyCodes ReadSteeringKeys(int player, const SteeringKeyCodes &defaults) const;
    void WriteSteeringKeys(int player, const SteeringKeyCodes &keys) const;

    const QString &FileName() const { return m_file.FileName(); }

private:
    win::TIniFile m_file;
};

// Values written together: kept in their order, then put in the settings file by commit() in one
// replacement that leaves the file as the same single writes one after another would, so that another
// program never sees half of them. A refused commit raises "Unable to write to Skarvel.ini" and writes
// none of them.
class SettingsBatch
{
public:
    explicit SettingsBatch(const Settings &settings);

    void writeString(SettingKey key, const QString &value);
    void writeInteger(SettingKey key, std::int32_t value);
    void writeBool(SettingKey key, bool value);

    void commit();

private:
    QString m_fileName;
    QList<win::ProfileEntry> m_entries;
};

} // namespace sk2
