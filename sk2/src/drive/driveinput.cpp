// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/driveinput.h"

#include "core/sk2settings.h"
#include "dgc/sprite.h"
#include "drive/drivefields.h"
#include "drive/racecomputer.h"
#include "input/inputfactory.h"

namespace sk2::race {

namespace {

// Where the pointer starts when player 1 steers with the mouse.
constexpr int MouseStartX = 520;
constexpr int MouseStartY = 480;

// A computer device code gets a driver here; every other code goes to the input factory with the
// player's stored input settings. The computer driver's skill is read per player, falling back to
// RaceDefaults::Skill.
std::unique_ptr<TInputDevice> CreatePlayerDevice(const Settings &settings, const win::InputServices &services,
                                                 int player, std::int32_t device, const RaceScene *scene)
{
    if (device == DeviceComputer) {
        // A computer driver has nothing to look at without a scene, so the player's slot in
        // RaceInputs stays empty and that car gets no input.
        if (!scene)
            return nullptr;
        return CreateComputerDriver(*scene, player, settings.ReadInteger(Keys::Skill(player), RaceDefaults::Skill));
    }
    PlayerInput input = ReadPlayerInput(settings, player);
    // The passed code replaces the one read from the settings, so the caller's choice wins over
    // the settings file.
    input.InputDevice = device;
    return CreateInputDevice(input, services);
}

// A null pointer or an unavailable device leaves the car as it was for this poll: same speed, same
// direction.
void PollIfAvailable(TInputDevice *device, dgc::TDGCSprite &car)
{
    if (device && device->Available)
        PollInput(*device, car);
}

} // namespace

RaceInputs CreateInputDevices(const Settings &settings, const win::InputServices &services,
                               std::int32_t device1, std::int32_t device2, const RaceScene *scene)
{
    RaceInputs inputs;
    inputs.Input1 = CreatePlayerDevice(settings, services, 1, device1, scene);
    // Only player 1's device is checked for the mouse, and the pointer moves before player 2's
    // device is created.
    if (device1 == MouseDevice)
        services.pointer.SetCursorPos(MouseStartX, MouseStartY);
    inputs.Input2 = CreatePlayerDevice(settings, services, 2, device2, scene);
    return inputs;
}

RaceInputs CreateInputDevices(const Settings &settings, const win::InputServices &services)
{
    return CreateInputDevices(settings, services,
                              settings.ReadInteger(Keys::InputDevice(1), RaceDefaults::InputDevice),
                              settings.ReadInteger(Keys::InputDevice(2), RaceDefaults::InputDevice));
}

std::vector<int> SteeringKeysInUse(const Settings &settings, std::int32_t device1, std::int32_t device2)
{
    std::vector<int> keys;
    // The array is indexed by player - 1, so player 1's keys come first. Duplicates are kept: a
    // key both keyboard players bind appears twice.
    const std::int32_t devices[] = {device1, device2};
    for (int player = 1; player <= 2; ++player) {
        if (devices[player - 1] != KeyboardDevice)
            continue;
        const SteeringKeyCodes codes = ReadPlayerInput(settings, player).Keys;
        keys.insert(keys.end(), codes.begin(), codes.end());
    }
    return keys;
}

void PollInput(TInputDevice &device, dgc::TDGCSprite &car)
{
    // Up wins over Down when both are held, and Left wins over Right below.
    if (device.Up())
        car.Accelerate();
    else if (device.Down())
        car.Decelerate();
    if (device.Left())
        car.SetDirection(car.Direction() == 0 ? 31 : car.Direction() - 1);
    else if (device.Right())
        car.SetDirection(car.Direction() == 31 ? 0 : car.Direction() + 1);
    device.Fire1();
    device.Fire2();
}

// A poll happens only when the gap exceeds turnDelay. With turnDelay 50 and LastPoll 1000, now
// 1050 returns and now 1051 polls. With LastPoll 0xFFFFFFF0 and now 5, the unsigned gap is 21, so
// it still waits.
void PollInputs(RaceFields &fields, TInputDevice *input1, TInputDevice *input2, dgc::TDGCSprite &car1,
                dgc::TDGCSprite &car2, std::uint32_t now, int turnDelay)
{
    // Unsigned difference: right across the tick count's wrap.
    if (std::uint32_t(now - fields.LastPoll) <= std::uint32_t(turnDelay))
        return;
    // LastPoll moves even when neither device is available, so the next poll again waits a full
    // turnDelay.
    fields.LastPoll = now;
    PollIfAvailable(input1, car1);
    PollIfAvailable(input2, car2);
}

} // namespace sk2::race
