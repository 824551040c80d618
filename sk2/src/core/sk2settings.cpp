// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sk2settings.h"

namespace sk2 {

namespace {

// Asserted in debug builds only; otherwise any player other than 2 reads Player1.
const char *PlayerSection(int player)
{
    Q_ASSERT(player == 1 || player == 2);
    return player == 2 ? "Player2" : "Player1";
}

QString Text(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

namespace Keys {

// qBound keeps release builds inside the array even when slot is bad: slot 0 reads Race1 and slot
// 7 reads Race4.
SettingKey RaceTrack(int slot)
{
    static constexpr std::array<const char *, 4> names = {"Race1", "Race2", "Race3", "Race4"};
    Q_ASSERT(slot >= 1 && slot <= 4);
    return {"Track", names[qBound(1, slot, 4) - 1]};
}

// Does not go through PlayerSection, so nothing is asserted; any player other than 2 gets score1.
SettingKey Score(int player)
{
    return {"Match", player == 2 ? "score2" : "score1"};
}

SettingKey Name(int player)
{
    return {PlayerSection(player), "Name"};
}

SettingKey InputDevice(int player)
{
    return {PlayerSection(player), "InputDevice"};
}

SettingKey Sensitivity(int player)
{
    return {PlayerSection(player), "Sensitivity"};
}

SettingKey TopSpeed(int player)
{
    return {PlayerSection(player), "TopSpeed"};
}

SettingKey Skill(int player)
{
    return {PlayerSection(player), "Skill"};
}

SettingKey SteeringKey(int player, int action)
{
    Q_ASSERT(action >= 0 && action < SteeringKeyCount);
    // The action is clamped to 0..5 like the slot in RaceTrack.
    return {PlayerSection(player), SteeringKeyNames[qBound(0, action, SteeringKeyCount - 1)]};
}

} // namespace Keys

namespace RaceDefaults {

QString Name(int player)
{
    return player == 2 ? QStringLiteral("Red Car") : QStringLiteral("Green Car");
}

// Until the setup form is confirmed once both players steer with the arrow keys.
SteeringKeyCodes SteeringKeys(int player)
{
    // The two players' defaults differ only in the last code; player 1 has the same code for both
    // fire keys.
    if (player == 2)
        return {37, 39, 38, 40, 50, 51};
    return {37, 39, 38, 40, 50, 50};
}

} // namespace RaceDefaults

QString ShownName(const QString &name, int player)
{
    const QString trimmed = name.trimmed();
    // The trimmed text is also what is shown, so " Red Car " is shown as "Red Car"; a blank or
    // all-space name for player 2 becomes "Player 2".
    return trimmed.isEmpty() ? QStringLiteral("Player %1").arg(player) : trimmed;
}

namespace StartDefaults {

std::int32_t RaceTrack(int slot)
{
    // Slot 1 defaults to track 0 and slot 4 to track 3.
    return slot - 1;
}

QString Name()
{
    return QString();
}

} // namespace StartDefaults

namespace SetupDefaults {

// Player 2 is offered D, F, A, S, Z and X.
SteeringKeyCodes SteeringKeys(int player)
{
    if (player == 2)
        return {68, 70, 65, 83, 90, 88};
    return {37, 39, 38, 40, 50, 51};
}

} // namespace SetupDefaults

Settings::Settings()
    : m_file(Text(SettingsFileName))
{}

// Each read and write passes the section and key through Text to the ini file.
QString Settings::ReadString(SettingKey key, const QString &defaultValue) const
{
    return m_file.ReadString(Text(key.Section), Text(key.Key), defaultValue);
}

std::int32_t Settings::ReadInteger(SettingKey key, std::int32_t defaultValue) const
{
    return m_file.ReadInteger(Text(key.Section), Text(key.Key), defaultValue);
}

bool Settings::ReadBool(SettingKey key, bool defaultValue) const
{
    return m_file.ReadBool(Text(key.Section), Text(key.Key), defaultValue);
}

void Settings::WriteString(SettingKey key, const QString &value) const
{
    m_file.WriteString(Text(key.Section), Text(key.Key), value);
}

void Settings::WriteInteger(SettingKey key, std::int32_t value) const
{
    m_file.WriteInteger(Text(key.Section), Text(key.Key), value);
}

void Settings::WriteBool(SettingKey key, bool value) const
{
    m_file.WriteBool(Text(key.Section), Text(key.Key), value);
}

SteeringKeyCodes Settings::ReadSteeringKeys(int player, const SteeringKeyCodes &defaults) const
{
    // Zeroed first; every missing key then takes defaults at the same index.
    SteeringKeyCodes keys{};
    for (int action = 0; action < SteeringKeyCount; ++action)
        keys[action] = ReadInteger(Keys::SteeringKey(player, action), defaults[action]);
    return keys;
}

void Settings::WriteSteeringKeys(int player, const SteeringKeyCodes &keys) const
{
    // Six separate writes: if one throws, the keys before it are already in the file.
    // SettingsBatch avoids this.
    for (int action = 0; action < SteeringKeyCount; ++action)
        WriteInteger(Keys::SteeringKey(player, action), keys[action]);
}

// Only the file name is copied, so the batch does not depend on settings after construction.
SettingsBatch::SettingsBatch(const Settings &settings)
    : m_fileName(settings.FileName())
{}

void SettingsBatch::writeString(SettingKey key, const QString &value)
{
    // Entries are kept in order, repeats included, so the later value of a key is the one left.
    m_entries.append({Text(key.Section), Text(key.Key), value});
}

void SettingsBatch::writeInteger(SettingKey key, std::int32_t value)
{
    // Integers go in as decimal text and bools, below, as "1" or "0".
    writeString(key, QString::number(value));
}

void SettingsBatch::writeBool(SettingKey key, bool value)
{
    writeString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsBatch::commit()
{
    if (!win::WritePrivateProfileStrings(m_entries, m_fileName))
        throw win::UnableToWrite(m_fileName);
    // Cleared only after success, so a failed commit keeps its entries and can be tried again;
    // after success the batch can be reused.
    m_entries.clear();
}

} // namespace sk2
