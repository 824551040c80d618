// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/racemode.h"

namespace sk2 {

// Boxes are placed from the given width and height: 640 x 480 gives HudTop 465 and HudLeft1 535,
// 800 x 600 gives 575 and 680. In both modes a cell is a twentieth of the screen (32 x 24, 40 x
// 30), and TileHeight is five cell rows.
RaceModeValues RaceModeValuesFor(bool mode640x480, std::int32_t width, std::int32_t height)
{
    RaceModeValues values;
    if (mode640x480) {
        values.HudTop = height - 15;
        values.HudLeft1 = width - 105;
        values.HudLeft2 = 5;
        values.CellWidth = 32;
        values.CellHeight = 24;
        values.TileHeight = 120;
        values.StartX = 390;
        values.StartY = 380;
        values.MarkerColour = 245;
    } else {
        values.HudTop = height - 25;
        values.HudLeft1 = width - 120;
        values.HudLeft2 = 20;
        values.CellWidth = 40;
        values.CellHeight = 30;
        values.TileHeight = 150;
        values.StartX = 462;
        values.StartY = 485;
        values.MarkerColour = 31;
    }
    return values;
}

} // namespace sk2
