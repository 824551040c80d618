// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/palette.h"

#include <algorithm>
#include <cmath>

namespace sk2::dgc {

DGCPalette::DGCPalette()
{
    m_colours.fill(qRgb(0, 0, 0));
}

void DGCPalette::SetColour(int index, QRgb colour)
{
    // index & 0xff folds any int into the table (256 gives 0, -1 gives 255). The alpha of every
    // stored colour is forced to 255.
    m_colours[std::size_t(index & 0xff)] = colour | 0xff000000u;
}

std::uint8_t DGCPalette::NearestIndex(QRgb colour) const
{
    int best = 0;
    int bestDistance = INT32_MAX;
    // The search stops at the first exact match (distance 0). Strict < keeps the earlier index on
    // ties.
    for (int i = 0; i < 256 && bestDistance > 0; ++i) {
        const QRgb c = m_colours[std::size_t(i)];
        const int dr = qRed(c) - qRed(colour);
        const int dg = qGreen(c) - qGreen(colour);
        const int db = qBlue(c) - qBlue(colour);
        // The largest distance is 3 * 255^2 = 195075, well within int.
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return std::uint8_t(best);
}

std::array<QRgb, 256> DGCPalette::Scaled(double level) const
{
    // Levels outside 0 to 1 are clamped rather than brightening or inverting colours.
    level = std::clamp(level, 0.0, 1.0);
    std::array<QRgb, 256> scaled;
    for (std::size_t i = 0; i < scaled.size(); ++i) {
        const QRgb c = m_colours[i];
        // Each channel is rounded to the nearest value: at level 0.5, 255 becomes 128 because
        // 127.5 rounds away from zero.
        auto scale = [level](int component) { return int(std::lround(component * level)); };
        scaled[i] = qRgb(scale(qRed(c)), scale(qGreen(c)), scale(qBlue(c)));
    }
    return scaled;
}

} // namespace sk2::dgc
