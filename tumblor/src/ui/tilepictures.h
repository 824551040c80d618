// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <array>
#include <optional>

namespace tumblor {

// The 31 tile pictures from the program's resources: "E", then "R1".."R10", "S1".."S10", "P1".."P10",
// each drawn at 32 pixels and at two, three and four times that ("R1@2x" and so on).
class TilePictures
{
public:
    static constexpr int Count = 31;
    static constexpr int EmptyPicture = 0;
    static constexpr int LargestScale = 4;

    void load();
    bool loaded() const { return m_loaded; }

    // The picture of a tile kind and colour, or none for codes outside the table (kind 0 among them).
    static std::optional<int> pictureFor(int kind, int colour);

    // Picture `index` drawn for `scale` device pixels per tile pixel: the drawing of that size when
    // there is one, or else the nearest larger one (the largest for larger scales), to be scaled down.
    const QImage &at(int index, qreal scale) const;

    // The resource name of a picture at a whole scale: ":/tiles/R1.png", ":/tiles/R1@2x.png"...
    static QString resourceName(int index, int scale);

private:
    std::array<std::array<QImage, LargestScale>, Count> m_pictures;
    bool m_loaded = false;
};

} // namespace tumblor
