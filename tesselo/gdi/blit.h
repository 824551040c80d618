// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Block transfers and rectangle fills. A transfer is clipped to both bitmaps: what lies outside the
// source or the destination is left alone. Between colour and monochrome, white is all bits set and
// black none: on a monochrome destination a colour source's white pixels count as white, all others as
// black.
#include "gdi/wintypes.h"

namespace gdi {

class Bitmap;
class Dc;

// False when either device context has no bitmap selected.
bool BitBlt(Dc *dest, int x, int y, int width, int height, const Dc *source, int sourceX, int sourceY,
            Rop rop);
// The same on bitmaps directly.
void blit(Bitmap &dest, int x, int y, int width, int height, const Bitmap &source, int sourceX, int sourceY,
          Rop rop);

// A shape drawn through its mask: `mask` ANDed into the colour bitmap `dest`, then `picture` ORed in,
// both from the same rectangle, in one pass. Gives the pixels of a SRCAND transfer of the mask followed
// by a SRCPAINT transfer of the picture. `mask` is monochrome, `picture` colour.
void blitThroughMask(Bitmap &dest, int x, int y, int width, int height, const Bitmap &mask,
                     const Bitmap &picture, int sourceX, int sourceY);

// Fills `rect` (clipped to the bitmap) with `colour`.
void FillRect(Dc *dc, const Rect &rect, Colour colour);
void fill(Bitmap &bitmap, const Rect &rect, Colour colour);

// The colour of one pixel; white outside the bitmap or without one.
Colour GetPixel(const Dc *dc, int x, int y);

} // namespace gdi
