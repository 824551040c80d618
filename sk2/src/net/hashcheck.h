// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Comparing the two machines' races: every HashInterval steps each side hands over its state hash once
// the inputs of those steps are confirmed on its side, and each side compares the other's hash with its
// own for the same step, whichever comes first. Only a few hashes wait for their partner: a side never
// runs far ahead of the other, and a hash older than the last compared one has nothing left to meet.

#include "net/racecontract.h"

#include <array>
#include <cstdint>
#include <optional>

namespace sk2::net {

class HashCheck
{
public:
    static constexpr StepNumber HashInterval = 30;
    static constexpr int Pending = 8;

    // This side's hash after `step` steps (a multiple of HashInterval, each later than the last).
    // Returns the step when it differs from the other side's.
    std::optional<StepNumber> local(StepNumber step, std::uint64_t hash);
    // The other side's hash; a step that is no multiple of HashInterval, or not later than its last,
    // is ignored.
    std::optional<StepNumber> remote(StepNumber step, std::uint64_t hash);

    // The last step at which both sides' hashes were compared and agreed, 0 before the first.
    StepNumber lastAgreed() const { return m_lastAgreed; }

private:
    struct Hash
    {
        StepNumber step = 0;
        std::uint64_t value = 0;
    };
    struct Side
    {
        std::array<Hash, Pending> hashes{};
        int count = 0;
        StepNumber last = 0;

        void add(Hash hash);
        std::optional<std::uint64_t> take(StepNumber step);
        void dropBefore(StepNumber step);
    };

    std::optional<StepNumber> meet(Side &mine, Side &theirs, Hash hash);

    Side m_local;
    Side m_remote;
    StepNumber m_lastAgreed = 0;
};

} // namespace sk2::net
