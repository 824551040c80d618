// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/bitmaps.h"

#include "gdi/blit.h"

namespace tesselo {

namespace {

// gdi::Rect takes the edges one past the last pixel, not QRect's inclusive right and bottom:
// QRect(10, 20, 5, 4) becomes {10, 20, 15, 24}.
gdi::Rect toRect(const QRect &r)
{
    return gdi::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Rop::Copy, and any value outside the enum, falls through to a plain copy.
gdi::Rop toRop(Rop rop)
{
    switch (rop) {
    case Rop::And:
        return gdi::SRCAND;
    case Rop::Paint:
        return gdi::SRCPAINT;
    case Rop::Copy:
        break;
    }
    return gdi::SRCCOPY;
}

} // namespace

MemBitmapPtr makeBitmap(const MemBitmap *model, QSize size, bool monochrome, const char *name,
                        const char *routine)
{
    return newMemBitmap(model, size.width(), size.height(), monochrome ? gdi::Format::Mono : gdi::Format::Rgb,
                        name, routine);
}

QSize sizeOf(const MemBitmap *bitmap)
{
    // A null bitmap, or one without pixels, gives an invalid QSize rather than 0 by 0.
    return bitmap && bitmap->bitmap ? QSize(bitmap->bitmap->width(), bitmap->bitmap->height()) : QSize();
}

void fill(MemBitmap *bitmap, const QRect &area, QRgb colour)
{
    if (bitmap && bitmap->bitmap && !area.isEmpty())
        gdi::fill(*bitmap->bitmap, toRect(area), colour);
}

void transfer(MemBitmap *dest, QPoint at, const MemBitmap *source, const QRect &from, Rop rop)
{
    // Nothing is drawn for a missing bitmap on either side or an empty source rectangle.
    if (!dest || !dest->bitmap || !source || !source->bitmap || from.isEmpty())
        return;
    gdi::blit(*dest->bitmap, at.x(), at.y(), from.width(), from.height(), *source->bitmap, from.x(), from.y(),
              toRop(rop));
}

const QImage &pixelsOf(const MemBitmap *colour)
{
    // A static empty image, so that the returned reference stays valid when there are no pixels.
    static const QImage none;
    return colour && colour->bitmap ? colour->bitmap->image() : none;
}

} // namespace tesselo
