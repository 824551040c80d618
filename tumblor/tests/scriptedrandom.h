// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/board.h"
#include "core/dealer.h"
#include "core/randomsource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tumblor::tests {

// Deals exactly what a test asks for: the n-th call to uniform returns pick(n, low, high).
class ScriptedRandom final : public tumblor::RandomSource
{
public:
    using Pick = std::function<int(int call, int low, int high)>;
    explicit ScriptedRandom(Pick pick)
        : m_pick(std::move(pick))
    {}

    void randomize() override { ++randomizeCount; }
    int uniform(int low, int high) override
    {
        calls.push_back({low, high});
        return m_pick(static_cast<int>(calls.size()) - 1, low, high);
    }

    struct Call
    {
        int low, high;
    };
    std::vector<Call> calls;
    int randomizeCount = 0;

private:
    Pick m_pick;
};

// Every tile a rock of colour 1, unless the test changes cells afterwards.
inline ScriptedRandom UniformRocks()
{
    return ScriptedRandom([](int call, int, int) { return call % 2 == 0 ? tumblor::Rock : 1; });
}

// Deals every board, whatever its number, from a fresh copy of one scripted source, and numbers each
// new game `number`.
class ScriptedDealer final : public tumblor::Dealer
{
public:
    explicit ScriptedDealer(ScriptedRandom random, std::uint32_t number = 4711)
        : m_random(std::move(random))
        , m_number(number)
    {}
    std::uint32_t newBoardNumber() override { return m_number; }
    std::unique_ptr<tumblor::RandomSource> generatorFor(std::uint32_t) override
    {
        return std::make_unique<ScriptedRandom>(m_random);
    }

private:
    ScriptedRandom m_random;
    std::uint32_t m_number;
};

} // namespace tumblor::tests
