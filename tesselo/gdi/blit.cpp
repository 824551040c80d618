// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi/blit.h"

#include "gdi/bitmap.h"
#include "gdi/dc.h"

#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

// Alpha bits of a colour pixel; ORed into every colour value the transfer paths and fill write, so
// those pixels end up fully opaque whatever alpha they came with.
constexpr QRgb Opaque = 0xFF000000;

// One row of a transfer: `read` turns a source pixel into the destination's kind, `apply` combines.
template<typename D, typename S, typename Read, typename Apply>
void transferRows(Bitmap &dest, int x, int y, int width, int height, const Bitmap &source, int sourceX,
                  int sourceY, Read read, Apply apply)
{
    for (int row = 0; row < height; ++row) {
        // Each row is found through scanLine, so the image's stride is honoured; clip has already
        // run in blit, so x..x+width and y..y+height lie inside both bitmaps and no index is
        // checked here.
        D *to = reinterpret_cast<D *>(dest.image().scanLine(y + row)) + x;
        const S *from = reinterpret_cast<const S *>(source.image().constScanLine(sourceY + row)) + sourceX;
        for (int i = 0; i < width; ++i)
            to[i] = apply(to[i], read(from[i]));
    }
}

// Picks the combining lambda once per call, so the inner loop has no switch per pixel. A rop
// outside the four cases leaves the destination untouched.
template<typename D, typename S, typename Read>
void transferWith(Rop rop, Bitmap &dest, int x, int y, int width, int height, const Bitmap &source,
                  int sourceX, int sourceY, Read read, D notMask)
{
    switch (rop) {
    case SRCCOPY:
        transferRows<D, S>(dest, x, y, width, height, source, sourceX, sourceY, read,
                           [](D, D s) { return s; });
        break;
    case SRCAND:
        transferRows<D, S>(dest, x, y, width, height, source, sourceX, sourceY, read,
                           [](D d, D s) { return D(d & s); });
        break;
    case SRCPAINT:
        transferRows<D, S>(dest, x, y, width, height, source, sourceX, sourceY, read,
                           [](D d, D s) { return D(d | s); });
        break;
    case NOTSRCCOPY:
        transferRows<D, S>(dest, x, y, width, height, source, sourceX, sourceY, read,
                           [notMask](D, D s) { return D(~s | notMask); });
        break;
    }
}

// Same-kind copies go row by row in one piece.
void copyRows(Bitmap &dest, int x, int y, int width, int height, const Bitmap &source, int sourceX,
              int sourceY)
{
    // Both bitmaps are of one kind here, so the destination's pixel size serves for both. memmove,
    // unlike memcpy, allows a row's two byte ranges to overlap when source and destination are one
    // bitmap.
    const int bytesPerPixel = dest.isMono() ? 1 : 4;
    for (int row = 0; row < height; ++row) {
        std::memmove(dest.image().scanLine(y + row) + x * bytesPerPixel,
                     source.image().constScanLine(sourceY + row) + sourceX * bytesPerPixel,
                     std::size_t(width) * bytesPerPixel);
    }
}

// Shrinks the transfer so that it reads and writes only inside both bitmaps. False when nothing is left.
bool clip(const Bitmap &dest, int &x, int &y, int &width, int &height, const Bitmap &source, int &sourceX,
          int &sourceY)
{
    // In 64 bits, so that no position, however far off, can overflow.
    const auto clipAxis = [](int &to, int &from, int &length, int toLimit, int fromLimit) {
        // Example: to = -5, from = 2, length 20, toLimit 100, fromLimit 10 gives before = 5, start
        // = 0, sourceStart = 7, left = min(15, 100, 3) = 3. Three pixels go from source 7..9 to
        // destination 0..2.
        const long long before = std::max({0LL, -static_cast<long long>(to), -static_cast<long long>(from)});
        const long long start = to + before;
        const long long sourceStart = from + before;
        const long long left = std::min({length - before, toLimit - start, fromLimit - sourceStart});
        if (left <= 0)
            return false;
        to = int(start);
        from = int(sourceStart);
        length = int(left);
        return true;
    };
    // Short-circuits: when the horizontal axis leaves nothing, the vertical one is not touched and
    // the caller returns without drawing.
    return clipAxis(x, sourceX, width, dest.width(), source.width()) &&
           clipAxis(y, sourceY, height, dest.height(), source.height());
}

} // namespace

void blit(Bitmap &dest, int x, int y, int width, int height, const Bitmap &source, int sourceX, int sourceY,
          Rop rop)
{
    if (!clip(dest, x, y, width, height, source, sourceX, sourceY))
        return;
    // Only a plain copy between bitmaps of one kind moves bytes as they are, so alpha is copied
    // unchanged here, while the paths below force it opaque.
    if (rop == SRCCOPY && dest.isMono() == source.isMono()) {
        copyRows(dest, x, y, width, height, source, sourceX, sourceY);
        return;
    }
    if (dest.isMono() && source.isMono()) {
        transferWith<std::uint8_t, std::uint8_t>(
            rop, dest, x, y, width, height, source, sourceX, sourceY, [](std::uint8_t s) { return s; },
            std::uint8_t(0));
    } else if (dest.isMono()) {
        // Each colour pixel becomes a monochrome byte through monoValue before it is combined.
        transferWith<std::uint8_t, QRgb>(
            rop, dest, x, y, width, height, source, sourceX, sourceY, [](QRgb s) { return monoValue(s); },
            std::uint8_t(0));
    } else if (source.isMono()) {
        // Multiplying by 0x010101 repeats the byte in red, green and blue: 0xFF gives white, 0
        // black, both made opaque.
        transferWith<QRgb, std::uint8_t>(
            rop, dest, x, y, width, height, source, sourceX, sourceY,
            [](std::uint8_t s) { return Opaque | (s * 0x010101u); }, Opaque);
    } else {
        transferWith<QRgb, QRgb>(
            rop, dest, x, y, width, height, source, sourceX, sourceY, [](QRgb s) { return s | Opaque; },
            Opaque);
    }
}

void blitThroughMask(Bitmap &dest, int x, int y, int width, int height, const Bitmap &mask,
                     const Bitmap &picture, int sourceX, int sourceY)
{
    // Needs a colour destination, a monochrome mask and a colour picture; any other mix returns
    // without drawing.
    if (dest.isMono() || !mask.isMono() || picture.isMono())
        return;
    // The second clip starts from the first one's result, so the rectangle ends inside all three
    // bitmaps. The mask and picture share sourceX and sourceY.
    if (!clip(dest, x, y, width, height, mask, sourceX, sourceY) ||
        !clip(dest, x, y, width, height, picture, sourceX, sourceY))
        return;
    for (int row = 0; row < height; ++row) {
        QRgb *to = reinterpret_cast<QRgb *>(dest.image().scanLine(y + row)) + x;
        const std::uint8_t *shape = mask.image().constScanLine(sourceY + row) + sourceX;
        const QRgb *from = reinterpret_cast<const QRgb *>(picture.image().constScanLine(sourceY + row)) + sourceX;
        for (int i = 0; i < width; ++i)
            to[i] = (to[i] & (Opaque | (shape[i] * 0x010101u))) | from[i] | Opaque;
    }
}

bool BitBlt(Dc *dest, int x, int y, int width, int height, const Dc *source, int sourceX, int sourceY,
            Rop rop)
{
    // False only for a missing context or bitmap; a transfer clipped to nothing still returns
    // true.
    if (!dest || !source || !dest->bitmap() || !source->bitmap())
        return false;
    blit(*dest->bitmap(), x, y, width, height, *source->bitmap(), sourceX, sourceY, rop);
    return true;
}

void fill(Bitmap &bitmap, const Rect &rect, Colour colour)
{
    // right and bottom are exclusive. On a bitmap 4 wide, left -3 and right 5 become 0 and 4; an
    // empty or inverted rectangle draws nothing.
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = std::min(rect.right, bitmap.width());
    const int bottom = std::min(rect.bottom, bitmap.height());
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y) {
        if (bitmap.isMono()) {
            // A monochrome row has one byte per pixel, so one memset fills the span.
            std::memset(bitmap.image().scanLine(y) + left, monoValue(colour), std::size_t(right - left));
        } else {
            QRgb *row = reinterpret_cast<QRgb *>(bitmap.image().scanLine(y));
            std::fill(row + left, row + right, colour | Opaque);
        }
    }
}

void FillRect(Dc *dc, const Rect &rect, Colour colour)
{
    if (dc && dc->bitmap())
        fill(*dc->bitmap(), rect, colour);
}

Colour GetPixel(const Dc *dc, int x, int y)
{
    if (!dc || !dc->bitmap())
        return White;
    return dc->bitmap()->pixel(x, y);
}

} // namespace gdi
