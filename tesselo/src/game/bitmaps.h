// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The few drawing operations that the table needs, on the core's off-screen bitmaps and in Qt's
// rectangles.
#include "core/membitmap.h"

#include <QImage>
#include <QRect>

namespace tesselo {

// The table's background: the window colour of a fresh device context.
constexpr QRgb BackgroundColour = 0xFFFFFFFF;

enum class Rop {
    Copy,  // the source replaces the destination
    And,   // the source ANDed in: a mask's black clears, its white keeps
    Paint, // the source ORed in: a picture fills what a mask cleared
};

// A new bitmap of `size`, colour or monochrome, carrying `model`'s header when one is given. `name` and
// `routine` name it in the message shown when memory runs out; then the result is null.
MemBitmapPtr makeBitmap(const MemBitmap *model, QSize size, bool monochrome, const char *name,
                        const char *routine);

QSize sizeOf(const MemBitmap *bitmap);

// Fills `area` (clipped to the bitmap) with one colour; white and black also suit monochrome bitmaps.
void fill(MemBitmap *bitmap, const QRect &area, QRgb colour);

// Transfers the `from` rectangle of `source` to `at` in `dest`, clipped to both bitmaps.
void transfer(MemBitmap *dest, QPoint at, const MemBitmap *source, const QRect &from, Rop rop);

// The pixels of a colour bitmap, to be painted on the screen.
const QImage &pixelsOf(const MemBitmap *colour);

} // namespace tesselo
