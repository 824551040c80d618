// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tilepictures.h"

#include "core/board.h"

#include <algorithm>
#include <cmath>

namespace tumblor {

namespace {

const char *const TileLetters = "RSP"; // rock, scissors, paper, in kind order

QString pictureName(int index)
{
    if (index == TilePictures::EmptyPicture)
        return QStringLiteral("E");
    // Pictures 1 to 10 are rock, 11 to 20 scissors and 21 to 30 paper: index 14 gives kind 1 ('S')
    // and colour 4, so "S4".
    const int kind = (index - 1) / ColourCount;
    const int colour = (index - 1) % ColourCount + 1;
    return QStringLiteral("%1%2").arg(QLatin1Char(TileLetters[kind])).arg(colour);
}

} // namespace

QString TilePictures::resourceName(int index, int scale)
{
    // Scale 1 has no suffix; scale 3 gives "@3x".
    const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
    return QStringLiteral(":/tiles/%1%2.png").arg(pictureName(index), suffix);
}

void TilePictures::load()
{
    // Loading runs once; a resource that cannot be read leaves a null QImage in its slot.
    if (m_loaded)
        return;
    for (int index = 0; index < Count; ++index) {
        for (int scale = 1; scale <= LargestScale; ++scale)
            m_pictures[static_cast<std::size_t>(index)][static_cast<std::size_t>(scale - 1)] =
                QImage(resourceName(index, scale));
    }
    m_loaded = true;
}

std::optional<int> TilePictures::pictureFor(int kind, int colour)
{
    if (kind == Empty)
        return EmptyPicture;
    if (!Board::isTile(static_cast<std::uint8_t>(kind)) || colour < 1 || colour > ColourCount)
        return std::nullopt;
    // With rock first, rock colour 1 is picture 1 and paper colour 10 is picture 30.
    return (kind - Rock) * ColourCount + colour;
}

const QImage &TilePictures::at(int index, qreal scale) const
{
    // A hair above a whole scale (1.0000001 from a computed ratio) still takes that scale's drawing.
    const int wanted = static_cast<int>(std::ceil(scale - 0.01));
    // Scales below 1 use the 32-pixel drawing, and scales above 4 use the largest one.
    const int chosen = std::clamp(wanted, 1, LargestScale);
    // index must lie from 0 to Count - 1.
    return m_pictures[static_cast<std::size_t>(index)][static_cast<std::size_t>(chosen - 1)];
}

} // namespace tumblor
