// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPainter;
class QRectF;

namespace tumblor {

// What the window draws over a tile picture, in the tile's cell at any size (the cell is 32 tile pixels
// wide; every line and figure scales with it).

// The colour number in a dark badge with a light rim in the tile's top-left corner: white figures on
// near-black read the same on every one of the ten colours.
void drawColourBadge(QPainter &painter, const QRectF &cell, int colour);

// The mark of a hinted tile: a double frame, black outside and white inside, that stands out on any
// tile colour and on the grey of an empty cell.
void drawHintFrame(QPainter &painter, const QRectF &cell);

} // namespace tumblor
