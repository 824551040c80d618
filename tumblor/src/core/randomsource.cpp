// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/randomsource.h"

#include <chrono>

namespace tumblor {

void ClockSeededRandom::randomize()
{
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // Folds the tick count's high half into its low bits, because the engine keeps only a seed's
    // low 32 bits.
    m_engine.seed(static_cast<std::mt19937::result_type>(now ^ (now >> 32)));
}

int ClockSeededRandom::uniform(int low, int high)
{
    // A new distribution each call, so no state is kept between calls.
    return std::uniform_int_distribution<int>(low, high)(m_engine);
}

} // namespace tumblor
