// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/hashcheck.h"

#include <algorithm>

namespace sk2::net {

void HashCheck::Side::add(Hash hash)
{
    // The oldest waiting hash gives way: a side that runs this far ahead has stopped answering.
    if (count == Pending) {
        // Hashes are added in rising step order, so the first entry is the oldest and the shift
        // drops it.
        std::move(hashes.begin() + 1, hashes.end(), hashes.begin());
        --count;
    }
    // last follows every stored hash, so meet rejects any later hash for a step not beyond it.
    hashes[static_cast<std::size_t>(count++)] = hash;
    last = hash.step;
}

std::optional<std::uint64_t> HashCheck::Side::take(StepNumber step)
{
    const auto end = hashes.begin() + count;
    // A partner is found by its exact step; the found entry is removed while the order of the
    // others is kept.
    const auto found =
        std::find_if(hashes.begin(), end, [step](const Hash &hash) { return hash.step == step; });
    if (found == end)
        return std::nullopt;
    const std::uint64_t value = found->value;
    std::move(found + 1, end, found);
    --count;
    return value;
}

void HashCheck::Side::dropBefore(StepNumber step)
{
    const auto end = hashes.begin() + count;
    // remove_if keeps the remaining hashes in their order, so the oldest stays first for add.
    const auto kept =
        std::remove_if(hashes.begin(), end, [step](const Hash &hash) { return hash.step < step; });
    count = static_cast<int>(kept - hashes.begin());
}

std::optional<StepNumber> HashCheck::meet(Side &mine, Side &theirs, Hash hash)
{
    // Only positive multiples of HashInterval later than this side's last hash pass: after step
    // 30, a hash for 60 is taken and one for 30 or 45 is ignored.
    if (hash.step <= 0 || hash.step % HashInterval != 0 || hash.step <= mine.last)
        return std::nullopt;
    const std::optional<std::uint64_t> partner = theirs.take(hash.step);
    if (!partner) {
        // With no partner yet, the hash waits until the other side's hash for that step arrives.
        mine.add(hash);
        return std::nullopt;
    }
    mine.last = hash.step;
    // Once a step has been compared, older waiting hashes on both sides can no longer meet and are
    // dropped.
    mine.dropBefore(hash.step);
    theirs.dropBefore(hash.step);
    // A mismatch reports the step and leaves m_lastAgreed at the last step that agreed.
    if (*partner != hash.value)
        return hash.step;
    m_lastAgreed = hash.step;
    return std::nullopt;
}

std::optional<StepNumber> HashCheck::local(StepNumber step, std::uint64_t hash)
{
    return meet(m_local, m_remote, {step, hash});
}

std::optional<StepNumber> HashCheck::remote(StepNumber step, std::uint64_t hash)
{
    return meet(m_remote, m_local, {step, hash});
}

} // namespace sk2::net
