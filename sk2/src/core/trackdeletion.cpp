// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackdeletion.h"

#include <limits>

namespace sk2 {

std::int32_t PickAfterDeletion(std::int32_t pick, std::int32_t deleted)
{
    return pick >= deleted && pick > 0 ? pick - 1 : pick;
}

void MovePicksAfterDeletion(const Settings &settings, std::int32_t deleted)
{
    // No stored pick is this low: a key read as it is missing (or unreadable), which means the
    // reader's own default, and that default must stay what it was.
    constexpr std::int32_t missing = std::numeric_limits<std::int32_t>::min();
    SettingsBatch batch(settings);
    bool changed = false;
    const auto follow = [&](SettingKey key) {
        const std::int32_t pick = settings.ReadInteger(key, missing);
        if (pick != missing && PickAfterDeletion(pick, deleted) != pick) {
            batch.writeInteger(key, PickAfterDeletion(pick, deleted));
            changed = true;
        }
    };
    for (int slot = 1; slot <= 4; ++slot)
        follow(Keys::RaceTrack(slot));
    follow(Keys::LastPicked);
    if (changed)
        batch.commit();
}

} // namespace sk2
