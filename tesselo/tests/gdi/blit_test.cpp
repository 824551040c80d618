// SPDX-License-Identifier: GPL-3.0-or-later
// Block transfers between colour and monochrome bitmaps, and how they clip.
#include "gdi/bitmap.h"
#include "gdi/blit.h"
#include "gdi/dc.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace gdi;

namespace {

// Short names so that each expected row reads as a pattern of pixels.
constexpr Colour W = White;
constexpr Colour B = Black;

// Lets std::unique_ptr free bitmaps through DeleteBitmap, so each case's bitmaps are freed however
// the test body ends.
struct BitmapDeleter
{
    void operator()(Bitmap *bitmap) const { DeleteBitmap(bitmap); }
};
using BitmapPtr = std::unique_ptr<Bitmap, BitmapDeleter>;

// Builds a bitmap one pixel high in the given format, set left to right from pixels.
BitmapPtr row(Format format, const std::vector<Colour> &pixels)
{
    BitmapPtr bitmap(CreateBitmap(int(pixels.size()), 1, format));
    for (int x = 0; x < int(pixels.size()); ++x)
        bitmap->setPixel(x, 0, pixels[std::size_t(x)]);
    return bitmap;
}

// Reads top to bottom and left to right, so a bitmap compares directly with a flat vector.
std::vector<Colour> pixelsOf(const Bitmap &bitmap)
{
    std::vector<Colour> out;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x)
            out.push_back(bitmap.pixel(x, y));
    }
    return out;
}

// Each case copies the whole four-pixel source row onto a fresh destination row. In colour, each
// channel is combined bitwise: 0xAB & 0x12 gives 0x02, 0xAB | 0x12 gives 0xBB, and NOTSRCCOPY
// turns 0x12 into 0xED while alpha stays 0xFF. A mono source paints colour as white or black, and
// in the and case white leaves the destination as it was. A colour source becomes white on mono
// only where it is exactly white, so {W, B, 0xFF123456, 0xFFF0F0F0} acts as {W, B, B, B}.
TEST(Blit, RasterOperationsBetweenEveryKindOfBitmap)
{
    const std::vector<Colour> colourDest = {0xFF00FF00, 0xFF00FF00, 0xFFABCDEF, W};
    const std::vector<Colour> colourSource = {W, B, 0xFF123456, 0xFFF0F0F0};
    const std::vector<Colour> monoDest = {W, W, B, B};
    const std::vector<Colour> monoSource = {W, B, W, B};
    struct Case
    {
        const char *what;
        Format dest;
        Format source;
        Rop rop;
        std::vector<Colour> expected;
    };
    const Case cases[] = {
        {"colour copy", Format::Rgb, Format::Rgb, SRCCOPY, colourSource},
        {"colour and", Format::Rgb, Format::Rgb, SRCAND, {0xFF00FF00, B, 0xFF020446, 0xFFF0F0F0}},
        {"colour or", Format::Rgb, Format::Rgb, SRCPAINT, {W, 0xFF00FF00, 0xFFBBFDFF, W}},
        {"colour not", Format::Rgb, Format::Rgb, NOTSRCCOPY, {B, W, 0xFFEDCBA9, 0xFF0F0F0F}},
        {"mono onto colour", Format::Rgb, Format::Mono, SRCCOPY, {W, B, W, B}},
        {"mask anded onto colour", Format::Rgb, Format::Mono, SRCAND, {0xFF00FF00, B, 0xFFABCDEF, B}},
        {"mono ored onto colour", Format::Rgb, Format::Mono, SRCPAINT, {W, 0xFF00FF00, W, W}},
        {"mono inverted onto colour", Format::Rgb, Format::Mono, NOTSRCCOPY, {B, W, B, W}},
        {"mono copy", Format::Mono, Format::Mono, SRCCOPY, monoSource},
        {"mono and", Format::Mono, Format::Mono, SRCAND, {W, B, B, B}},
        {"mono or", Format::Mono, Format::Mono, SRCPAINT, {W, W, W, B}},
        {"mono not", Format::Mono, Format::Mono, NOTSRCCOPY, {B, W, B, W}},
        {"colour onto mono: only white is white", Format::Mono, Format::Rgb, SRCCOPY, {W, B, B, B}},
        {"colour anded onto mono", Format::Mono, Format::Rgb, SRCAND, {W, B, B, B}},
        {"colour ored onto mono", Format::Mono, Format::Rgb, SRCPAINT, {W, W, B, B}},
        {"colour inverted onto mono", Format::Mono, Format::Rgb, NOTSRCCOPY, {B, W, W, W}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Mono bitmaps get the black-and-white rows and colour bitmaps the coloured ones.
        BitmapPtr dest = row(c.dest, c.dest == Format::Mono ? monoDest : colourDest);
        BitmapPtr source = row(c.source, c.source == Format::Mono ? monoSource : colourSource);
        blit(*dest, 0, 0, 4, 1, *source, 0, 0, c.rop);
        EXPECT_EQ(pixelsOf(*dest), c.expected);
    }
}

// The expectation is worked out independently of blit. A destination pixel changes only if it lies
// in the requested rectangle and its source pixel lies in the 5 x 4 source. For example, with the
// case at -2,-1 from 0,0, destination pixel 0,0 takes source pixel 2,1.
TEST(Blit, TouchesOnlyWhatLiesInsideBothBitmaps)
{
    // A 5 x 4 source whose every pixel is different, onto a 6 x 5 grey destination.
    BitmapPtr source(CreateBitmap(5, 4, Format::Rgb));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x)
            source->setPixel(x, y, 0xFF000000 | Colour(0x100 * (y + 1) + x + 1));
    }
    struct Case
    {
        int x, y, width, height, sourceX, sourceY;
    };
    // The cases cover overhangs on every side, negative source offsets, zero width, a rectangle
    // far off to the left and a source offset past the source's end.
    const Case cases[] = {{1, 1, 3, 2, 0, 0},    {-2, -1, 5, 4, 0, 0}, {4, 3, 5, 4, 0, 0},
                          {0, 0, 6, 5, -2, -1},  {2, 2, 9, 9, 3, 2},   {0, 0, 0, 3, 0, 0},
                          {-100, 0, 3, 3, 0, 0}, {0, 0, 2, 2, 9, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.width << "x" << c.height << " from "
                                        << c.sourceX << "," << c.sourceY);
        BitmapPtr dest(CreateBitmap(6, 5, Format::Rgb));
        fill(*dest, {0, 0, 6, 5}, 0xFF808080);
        blit(*dest, c.x, c.y, c.width, c.height, *source, c.sourceX, c.sourceY, SRCCOPY);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const int sx = c.sourceX + x - c.x;
                const int sy = c.sourceY + y - c.y;
                const bool inside = x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height &&
                                    sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
                EXPECT_EQ(dest->pixel(x, y), inside ? source->pixel(sx, sy) : 0xFF808080) << x << "," << y;
            }
        }
    }
}

// BitBlt fails unless both device contexts have a bitmap selected.
TEST(Blit, DeviceContextsNeedABitmap)
{
    Dc dest;
    Dc source;
    EXPECT_FALSE(BitBlt(&dest, 0, 0, 1, 1, &source, 0, 0, SRCCOPY));
    BitmapPtr a(CreateBitmap(2, 2, Format::Mono));
    BitmapPtr b(CreateBitmap(2, 2, Format::Rgb));
    fill(*b, {0, 0, 2, 2}, White);
    dest.SelectBitmap(a.get());
    EXPECT_FALSE(BitBlt(&dest, 0, 0, 1, 1, &source, 0, 0, SRCCOPY));
    // SelectBitmap returns the bitmap it replaces, which is nullptr for a context that never had
    // one.
    EXPECT_EQ(source.SelectBitmap(b.get()), nullptr);
    EXPECT_TRUE(BitBlt(&dest, 0, 0, 2, 2, &source, 0, 0, SRCCOPY));
    EXPECT_EQ(GetPixel(&dest, 1, 1), White);
    EXPECT_EQ(GetPixel(&dest, 5, 5), White) << "outside counts as white";
}

// The braces are left, top, right and bottom, as the cases show. {-5, 1, 2, 100} whitens columns 0
// and 1 of rows 1 and 2 only.
TEST(Fill, IsClippedToTheBitmap)
{
    BitmapPtr mono(CreateBitmap(4, 3, Format::Mono));
    fill(*mono, {-5, 1, 2, 100}, White);
    EXPECT_EQ(pixelsOf(*mono), (std::vector<Colour>{B, B, B, B, W, W, B, B, W, W, B, B}));
    fill(*mono, {3, 0, 1, 3}, White); // right before left: nothing
    EXPECT_EQ(mono->pixel(3, 0), B);
    // A bitmap with no width is not created.
    EXPECT_EQ(CreateBitmap(0, 5, Format::Mono), nullptr);
}

} // namespace
