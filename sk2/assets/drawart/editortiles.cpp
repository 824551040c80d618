// SPDX-License-Identifier: GPL-3.0-or-later
#include "editortiles.h"

#include "texture.h"

#include <algorithm>
#include <cmath>

namespace sk2art {

namespace {

// Paints the track editor's tile pictures one pixel at a time. Each pixel starts from the grass
// colour; on the pond tile, water is blended in by the pixel's pond coverage. After that, exactly
// one of three cases applies: separator green, pure black for road, or the grass darkened by
// partial road coverage. Pond and road coverage both count hits on a 4 x 4 grid of sample points
// inside the pixel. The picture is built in RGB32 and returned as RGB888.
constexpr int Oversampling = 4;

const QColor Olive(124, 122, 42);
const QColor Speck(46, 150, 40);
const QColor SeparatorGreen(20, 170, 50);

QColor GrassPixel(int x, int y, double speckChance)
{
    // Three seed values keep the grain shade, the speck test and the speck colour apart for the
    // same pixel.
    QColor grass = Shade(Olive, (Hash01(x, y, 41) - 0.5) * 0.16);
    if (Hash01(x, y, 42) < speckChance)
        grass = Mix(Speck, QColor(90, 190, 70), Hash01(x, y, 43));
    return grass;
}

// How much of a pixel the pond covers, and the water's colour at its centre.
double PondCoverage(const TileLayout &l, int x, int y)
{
    // The pond is a circle 0.34 of the tile's shorter side in radius; a 40 x 32 tile gives 10.88.
    const double radius = 0.34 * std::min(l.width, l.height);
    int inside = 0;
    for (int sy = 0; sy < Oversampling; ++sy) {
        for (int sx = 0; sx < Oversampling; ++sx) {
            // The sample points sit at 0.125, 0.375, 0.625 and 0.875 within the pixel, measured
            // from the tile's centre.
            const double px = x + (sx + 0.5) / Oversampling - l.width / 2.0;
            const double py = y + (sy + 0.5) / Oversampling - l.height / 2.0;
            inside += std::hypot(px, py) < radius;
        }
    }
    // Returns a fraction in steps of 1/16, from 0 for a pixel outside the circle to 1 for one
    // fully inside.
    return inside / double(Oversampling * Oversampling);
}

QColor Water(const TileLayout &l, int x, int y)
{
    const double radius = 0.34 * std::min(l.width, l.height);
    const double px = x + 0.5 - l.width / 2.0;
    const double py = y + 0.5 - l.height / 2.0;
    // q is 0 at the pond's centre and 1 at its rim, so the water is deepest blue in the middle.
    const double q = std::hypot(px, py) / radius;
    QColor water = Mix(QColor(40, 110, 220), QColor(20, 60, 170), 1 - q);
    // The sheen peaks at 0.35 radius up and left of the centre, where both exponent terms are 0
    // and exp gives 1.
    const double sheen = std::exp(-std::pow((px + 0.35 * radius) / (0.3 * radius), 2) -
                                  std::pow((py + 0.35 * radius) / (0.2 * radius), 2));
    return Shade(water, 0.45 * sheen);
}

double RoadCoverage(const TileLayout &l, int image, int x, int y)
{
    int inside = 0;
    for (int sy = 0; sy < Oversampling; ++sy) {
        for (int sx = 0; sx < Oversampling; ++sx)
            inside += IsRoad(l, image, x + (sx + 0.5) / Oversampling, y + (sy + 0.5) / Oversampling);
    }
    return inside / double(Oversampling * Oversampling);
}

bool IsSeparator(const TileLayout &l, int image, int x, int y)
{
    // Separators exist only on the Crossing tile, in columns roadLeft - 1 to roadRight, on the
    // rows between the arms' ends and the road.
    if (image != Crossing || x < l.roadLeft - 1 || x > l.roadRight)
        return false;
    return (y >= l.topArmEnd && y < l.roadTop) || (y >= l.roadBottom && y < l.bottomArmStart);
}

} // namespace

QImage DrawEditorTile(const TileLayout &l, int image)
{
    // Specks are sparser on the small previews, where they would turn the olive green.
    const double speckChance = l.width > 30 ? 0.10 : 0.05;
    QImage picture(l.width, l.height, QImage::Format_RGB32);
    for (int y = 0; y < l.height; ++y) {
        for (int x = 0; x < l.width; ++x) {
            QColor colour = GrassPixel(x, y, speckChance);
            if (image == GrassWithPond)
                colour = Mix(colour, Water(l, x, y), PondCoverage(l, x, y));
            // The separator test comes first, so separator pixels stay green even where
            // IsRoadPixel also holds.
            if (IsSeparator(l, image, x, y)) {
                colour = SeparatorGreen;
            } else if (IsRoadPixel(l, image, x, y)) {
                colour = QColor(0, 0, 0);
            } else {
                // Soft edges, never so dark that a flood fill of the road could take them.
                colour = Mix(colour, QColor(0, 0, 0), std::min(RoadCoverage(l, image, x, y), 0.5));
            }
            picture.setPixel(x, y, colour.rgb());
        }
    }
    // The conversion drops the unused fourth byte of RGB32.
    return picture.convertToFormat(QImage::Format_RGB888);
}

} // namespace sk2art
