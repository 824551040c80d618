// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The off-screen bitmap record that every drawing surface of the game uses (the picture, the table's
// backing, the drawing and drag scratch bitmaps and the two piece sheets), and the handle that owns one.
#include "gdi/bitmap.h"
#include "gdi/dc.h"
#include "gdi/palette.h"
#include "gdi/wintypes.h"

#include <memory>

namespace tesselo {

// A plain record, made zero-filled by MyGAlloc; a derived record starts as a copy of another one, so
// that it carries the picture's header.
struct MemBitmap
{
    gdi::Bitmap *bitmap;                 // the pixels
    gdi::Bitmap *previousObject;         // what dc held before `bitmap`; selected back before deleting
    gdi::Dc *dc;                         // memory device context with `bitmap` selected
    const gdi::Palette *previousPalette; // only for the table's backing: what the picture palette replaced
    gdi::BITMAPINFOHEADER header; // the picture's info header; biWidth and biHeight are this bitmap's size
};

// Releases a record the way every off-screen bitmap of the game goes: the previous object selected
// back, the device context and the bitmap deleted, the record freed with MyGFree.
struct MemBitmapRelease
{
    void operator()(MemBitmap *record) const;
};
using MemBitmapPtr = std::unique_ptr<MemBitmap, MemBitmapRelease>;

// A new record with a bitmap of `width` x `height` selected into its own device context. It starts as a
// copy of `model`'s record when one is given, with the size set to its own. `name` and `routine` name
// the record's allocation in the failure message; null when anything could not be made.
MemBitmapPtr newMemBitmap(const MemBitmap *model, int width, int height, gdi::Format format, const char *name,
                          const char *routine);

// A new record carrying `header` around `bitmap`, which it takes over (and deletes when the record
// cannot be made); null when anything could not be made.
MemBitmapPtr adoptBitmap(gdi::Bitmap *bitmap, const gdi::BITMAPINFOHEADER &header, const char *name,
                         const char *routine);

inline int widthOf(const MemBitmap *record)
{
    return record ? record->header.biWidth : 0;
}

inline int heightOf(const MemBitmap *record)
{
    return record ? record->header.biHeight : 0;
}

} // namespace tesselo
