// SPDX-License-Identifier: GPL-3.0-or-later
// Lines, Bezier outlines and the border flood fill.
#include "gdi/bitmap.h"
#include "gdi/blit.h"
#include "gdi/dc.h"
#include "gdi/draw.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace gdi;

namespace {

// A white bitmap selected into its own device context.
struct Canvas
{
    // The bitmap is filled white and selected into dc, so that drawing through dc lands on it and
    // count sees only what was drawn.
    Canvas(int width, int height, Format format = Format::Mono)
        : bitmap(CreateBitmap(width, height, format))
    {
        fill(*bitmap, {0, 0, width, height}, White);
        dc.SelectBitmap(bitmap);
    }
    ~Canvas() { DeleteBitmap(bitmap); }
    // Copying is disabled because a copy would delete the same bitmap a second time.
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // Counts pixels exactly equal to colour across the whole bitmap.
    int count(Colour colour) const
    {
        int n = 0;
        for (int y = 0; y < bitmap->height(); ++y) {
            for (int x = 0; x < bitmap->width(); ++x)
                n += bitmap->pixel(x, y) == colour;
        }
        return n;
    }

    Bitmap *bitmap;
    Dc dc;
};

// A line sets one pixel for each step along its longer axis, and both ends are included. So 18,2
// to 3,9 has 15 steps and 16 pixels, and 7,7 to itself sets one pixel. The current position ends
// at the line's end.
TEST(Line, DrawsBothEndsOnePixelPerStep)
{
    struct Case
    {
        Point from;
        Point to;
    };
    const Case cases[] = {{{2, 3}, {17, 3}}, {{5, 18}, {5, 1}}, {{1, 1}, {12, 12}},
                          {{18, 2}, {3, 9}}, {{4, 19}, {9, 0}}, {{7, 7}, {7, 7}}};
    for (const Case &c : cases) {
        Canvas canvas(20, 20);
        MoveToEx(&canvas.dc, c.from.x, c.from.y);
        LineTo(&canvas.dc, c.to.x, c.to.y);
        const int steps = std::max(std::abs(c.to.x - c.from.x), std::abs(c.to.y - c.from.y));
        EXPECT_EQ(canvas.count(Black), steps + 1);
        EXPECT_EQ(canvas.bitmap->pixel(c.from.x, c.from.y), Black);
        EXPECT_EQ(canvas.bitmap->pixel(c.to.x, c.to.y), Black);
        EXPECT_EQ(canvas.dc.position().x, c.to.x);
        EXPECT_EQ(canvas.dc.position().y, c.to.y);
    }
}

// Only the ten pixels of row 5 lie on the bitmap. The second line stays near x = -2000000000, so
// it adds nothing and the count stays 10.
TEST(Line, FarOffCoordinatesCostNothingAndDrawWhatIsOnTheBitmap)
{
    Canvas canvas(10, 10);
    MoveToEx(&canvas.dc, -2000000000, 5);
    LineTo(&canvas.dc, 2000000000, 5);
    EXPECT_EQ(canvas.count(Black), 10);
    MoveToEx(&canvas.dc, -2000000000, -2000000000);
    LineTo(&canvas.dc, -1999999000, 2000000000);
    EXPECT_EQ(canvas.count(Black), 10);
}

// Seven points are a start and two cubic segments of three points each. All lie on x = 4, so the
// curve covers y 2 to 37, which is 36 pixels.
TEST(PolyBezier, StraightControlPointsGiveAStraightLine)
{
    Canvas canvas(10, 40);
    const Point points[] = {{4, 2}, {4, 10}, {4, 20}, {4, 30}, {4, 33}, {4, 35}, {4, 37}};
    ASSERT_TRUE(PolyBezier(&canvas.dc, points, 7));
    EXPECT_EQ(canvas.count(Black), 36);
    for (int y = 2; y <= 37; ++y)
        EXPECT_EQ(canvas.bitmap->pixel(4, y), Black) << y;
}

// Nineteen points are a start and six segments. The second copy is shifted by 17,11, so the window
// at 4,2 in a matches the window at 21,13 in b pixel for pixel.
TEST(PolyBezier, CurveMovedByWholePixelsKeepsItsPixels)
{
    // A knob like the pieces' edges, drawn at two places.
    const Point knob[] = {{0, 0},    {0, 8},    {0, 14},   {-4, 16},  {-6, 17},  {-9, 16},  {-10, 14},
                          {-11, 12}, {-15, 14}, {-15, 20}, {-15, 26}, {-11, 28}, {-10, 26}, {-9, 24},
                          {-6, 23},  {-4, 24},  {0, 26},   {0, 32},   {0, 40}};
    const auto draw = [&knob](Canvas &canvas, Point at) {
        std::vector<Point> moved;
        for (const Point &p : knob)
            moved.push_back({p.x + at.x, p.y + at.y});
        PolyBezier(&canvas.dc, moved.data(), int(moved.size()));
    };
    Canvas a(60, 60);
    Canvas b(60, 60);
    draw(a, {20, 3});
    draw(b, {37, 14});
    ASSERT_GT(a.count(Black), 40);
    EXPECT_EQ(a.bitmap->image().copy(4, 2, 18, 42), b.bitmap->image().copy(21, 13, 18, 42));
    EXPECT_EQ(a.count(Black), b.count(Black));
}

// Five points leave four after the start, which is not a multiple of three, and zero points have
// no start. Both calls fail without drawing.
TEST(PolyBezier, NeedsAStartAndWholeSegments)
{
    Canvas canvas(10, 10);
    const Point points[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    EXPECT_FALSE(PolyBezier(&canvas.dc, points, 5));
    EXPECT_FALSE(PolyBezier(&canvas.dc, points, 0));
    EXPECT_EQ(canvas.count(Black), 0);
}

// The fill stops at the black outline of the rectangle from 5,4 to 20,15. Border and inside
// together make 16 x 12 black pixels, and the pixels just outside stay white.
TEST(ExtFloodFill, FillsInsideTheBorderOnly)
{
    Canvas canvas(30, 20);
    canvas.dc.SelectBrush(Black);
    MoveToEx(&canvas.dc, 5, 4);
    for (const Point p : {Point{20, 4}, Point{20, 15}, Point{5, 15}, Point{5, 4}})
        LineTo(&canvas.dc, p.x, p.y);
    EXPECT_TRUE(ExtFloodFill(&canvas.dc, 12, 9, Black, FLOODFILLBORDER));
    EXPECT_EQ(canvas.count(Black), 16 * 12);
    EXPECT_EQ(canvas.bitmap->pixel(4, 9), White);
    EXPECT_EQ(canvas.bitmap->pixel(21, 9), White);

    // A seed on the border colour or off the bitmap makes the fill fail.
    EXPECT_FALSE(ExtFloodFill(&canvas.dc, 5, 4, Black, FLOODFILLBORDER)) << "seed on the border";
    EXPECT_FALSE(ExtFloodFill(&canvas.dc, -1, 4, Black, FLOODFILLBORDER)) << "seed off the bitmap";
}

// The diagonal's 16 pixels and the 120 pixels above it, 16 x 15 / 2, turn black. The 120 below it
// stay white, so the fill does not slip between the line's diagonal steps.
TEST(ExtFloodFill, DiagonalLineIsAWall)
{
    Canvas canvas(16, 16);
    canvas.dc.SelectBrush(Black);
    MoveToEx(&canvas.dc, 0, 0);
    LineTo(&canvas.dc, 15, 15);
    ASSERT_TRUE(ExtFloodFill(&canvas.dc, 10, 2, Black, FLOODFILLBORDER));
    EXPECT_EQ(canvas.count(Black), 16 * 16 - 15 * 16 / 2);
    EXPECT_EQ(canvas.bitmap->pixel(2, 10), White);
}

// The red outline of the square from 2,2 to 9,9 is 28 pixels, and its 6 x 6 inside turns blue.
// That leaves 144 - 36 - 28 white pixels.
TEST(ExtFloodFill, BrushOtherThanTheBorderFillsOnce)
{
    Canvas canvas(12, 12, Format::Rgb);
    constexpr Colour Red = 0xFFFF0000;
    constexpr Colour Blue = 0xFF0000FF;
    canvas.dc.SelectPen(Red);
    canvas.dc.SelectBrush(Blue);
    MoveToEx(&canvas.dc, 2, 2);
    for (const Point p : {Point{9, 2}, Point{9, 9}, Point{2, 9}, Point{2, 2}})
        LineTo(&canvas.dc, p.x, p.y);
    canvas.bitmap->setPixel(5, 5, Blue); // already the brush's colour: filled over, not a wall
    EXPECT_TRUE(ExtFloodFill(&canvas.dc, 4, 6, Red, FLOODFILLBORDER));
    EXPECT_EQ(canvas.count(Blue), 6 * 6);
    EXPECT_EQ(canvas.count(Red), 28);
    EXPECT_EQ(canvas.count(White), 144 - 36 - 28);
}

} // namespace
