// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/randomsource.h"

#include <cstdint>
#include <memory>

namespace tumblor {

// Where games come from: the board number of each new game, and the generator that deals a board by
// its number. The window asks it for both; tests hand in a dealer of boards they chose.
class Dealer
{
public:
    virtual ~Dealer() = default;
    virtual std::uint32_t newBoardNumber() = 0;
    virtual std::unique_ptr<RandomSource> generatorFor(std::uint32_t boardNumber) = 0;
};

// The dealer the game plays with: numbers picked from the clock, each dealt by its BoardGenerator.
class NumberedDealer final : public Dealer
{
public:
    std::uint32_t newBoardNumber() override;
    std::unique_ptr<RandomSource> generatorFor(std::uint32_t boardNumber) override;

private:
    ClockSeededRandom m_clock;
};

} // namespace tumblor
