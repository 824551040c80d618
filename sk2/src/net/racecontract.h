// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the network match needs of a race: the contract between the rollback session and the race it
// runs on both machines.
//
// A race is advanced one 60 Hz step at a time with both players' inputs for that step, StepInputs.
// Each player's input is six bits, the queries of TInputDevice: Up, Down, Left, Right, Fire1, Fire2.
// A car that the computer drives has its pedals computed inside the race from the race's state; its
// machine still sends that player's input every step like any other, so both machines run the same
// steps with the same inputs.
//
// The race also has to be a value the session can go back to:
//   step(inputs)   runs one step with both players' inputs;
//   stepNumber()   the steps run so far (0 before the first);
//   stateHash()    64 bits over everything a step changes, so that the two machines can compare;
//   snapshot()     a copyable value of the whole state;
//   restore(s)     puts the race back to a snapshot, after which the same inputs give the same steps.
//
// Events that a step raises (sounds, rumble, heads-up texts) belong to the player's view, not to the
// race's state. When the session runs a step a second time after a correction (see RollbackSession),
// it says so through StepPass: an event raised during a re-run step has already been heard, in the
// version the player saw, and is dropped.

#include <concepts>
#include <cstdint>

namespace sk2::net {

// Steps are counted from 0, the first step of a race; 2^31 steps are over a thousand hours.
using StepNumber = std::int32_t;

// The six bits of one player's input in one step, in the order of TInputDevice's queries.
enum InputBit : std::uint8_t {
    InputUp = 0x01,
    InputDown = 0x02,
    InputLeft = 0x04,
    InputRight = 0x08,
    InputFire1 = 0x10,
    InputFire2 = 0x20,
};
inline constexpr std::uint8_t InputBitsMask = 0x3F;

struct StepInput
{
    std::uint8_t bits = 0;

    constexpr bool has(InputBit bit) const { return (bits & bit) != 0; }
    friend constexpr bool operator==(StepInput, StepInput) = default;
};

// Both players' inputs for one step: player 1 is the host's car (green), player 2 the joiner's (red).
struct StepInputs
{
    StepInput player1;
    StepInput player2;

    constexpr StepInput &of(int player) { return player == 1 ? player1 : player2; }
    constexpr const StepInput &of(int player) const { return player == 1 ? player1 : player2; }
    friend constexpr bool operator==(const StepInputs &, const StepInputs &) = default;
};

// Reads a device's six queries into one step's input (TInputDevice, or anything with the same queries).
template<typename Device>
requires requires(Device &device)
{
    {
        device.Up()
        } -> std::convertible_to<bool>;
    {
        device.Down()
        } -> std::convertible_to<bool>;
    {
        device.Left()
        } -> std::convertible_to<bool>;
    {
        device.Right()
        } -> std::convertible_to<bool>;
    {
        device.Fire1()
        } -> std::convertible_to<bool>;
    {
        device.Fire2()
        } -> std::convertible_to<bool>;
}
StepInput ReadStepInput(Device &device)
{
    std::uint8_t bits = 0;
    const auto set = [&bits](bool pressed, InputBit bit) {
        if (pressed)
            bits = static_cast<std::uint8_t>(bits | bit);
    };
    set(device.Up(), InputUp);
    set(device.Down(), InputDown);
    set(device.Left(), InputLeft);
    set(device.Right(), InputRight);
    set(device.Fire1(), InputFire1);
    set(device.Fire2(), InputFire2);
    return StepInput{bits};
}

// The race the session runs: see the top of this file.
template<typename Race>
concept SteppedRace = requires(Race &race, const Race &seen, const StepInputs &inputs)
{
    race.step(inputs);
    {
        seen.stepNumber()
        } -> std::convertible_to<std::int64_t>;
    {
        seen.stateHash()
        } -> std::convertible_to<std::uint64_t>;
    {
        seen.snapshot()
        } -> std::copyable;
    race.restore(seen.snapshot());
};

// How a step is being run: for the first time (the player sees it, its events play) or again after the
// other player's real input corrected a prediction (its events were heard already and are dropped).
enum class StepPass { First, Rerun };

} // namespace sk2::net
