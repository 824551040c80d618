// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dealer.h"

#include "core/boardgenerator.h"

namespace tumblor {

// Reseeds m_clock from the clock, then picks a number in FirstBoardNumber..LastBoardNumber.
std::uint32_t NumberedDealer::newBoardNumber()
{
    return pickBoardNumber(m_clock);
}

std::unique_ptr<RandomSource> NumberedDealer::generatorFor(std::uint32_t boardNumber)
{
    // A new generator, started at the number's first value.
    return std::make_unique<BoardGenerator>(boardNumber);
}

} // namespace tumblor
