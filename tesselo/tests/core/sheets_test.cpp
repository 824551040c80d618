// SPDX-License-Identifier: GPL-3.0-or-later
// The two sheets: the masks tile the picture, the picture sheet holds the picture inside each shape, and
// a piece is drawn on the table from them.
#include "core/picture.h"
#include "gdi/blit.h"
#include "puzzle_fixture.h"

#include <QTemporaryDir>

#include <vector>

using namespace fixtures;
using namespace tesselo;

namespace {

// Fixture for tests that cut a puzzle and then check its two sheets; `outlines` and
// `expectMasksTileThePicture` read `puzzle` and `picture`, so they are called only after a cut.
class SheetsTest : public PuzzleTest
{
protected:
    // Every piece's outline alone, drawn on a white sheet the size of the mask sheet.
    MemBitmapPtr outlines() const
    {
        const MemBitmap *maskSheet = puzzle.maskSheet();
        // The outline bitmap has the mask sheet's size, so one sheet coordinate addresses the same
        // spot in both bitmaps.
        MemBitmapPtr drawn = newMemBitmap(maskSheet, widthOf(maskSheet), heightOf(maskSheet), gdi::Format::Mono,
                                          "outlines", "test");
        // Filled white first, so afterwards a black pixel can only come from some piece's outline.
        gdi::FillRect(drawn->dc, {0, 0, widthOf(drawn.get()), heightOf(drawn.get())}, gdi::White);
        // Scratch space handed to `OutlinePiece`, sized at two points per edge point.
        gdi::Point pts[2 * EdgePoints];
        for (int id = 0; id < puzzle.total(); ++id)
            puzzle.OutlinePiece(drawn->dc, id, pts);
        return drawn;
    }

    static bool black(const MemBitmap *mono, int x, int y) { return mono->bitmap->pixel(x, y) == gdi::Black; }

    // Every picture pixel lies inside some piece's shape, and a pixel inside two shapes lies on the
    // outline of both. Only where the knobs of two pieces that meet corner to corner reach into the
    // same third piece may their tips touch, and share a pixel or two.
    void expectMasksTileThePicture()
    {
        const int width = widthOf(picture.get());
        const int height = heightOf(picture.get());
        const MemBitmapPtr drawn = outlines();
        const int cols = puzzle.cols();
        // One record per picture pixel: how many shapes cover it, how many of those coverings are
        // off an outline, and the ids of the first four covering pieces.
        struct Cover
        {
            int count = 0;
            int inside = 0;
            int ids[4] = {};
        };
        // Indexed row by row as y * width + x, as in the lookup below.
        std::vector<Cover> covers(std::size_t(width) * height);
        int strays = 0;
        for (int id = 0; id < puzzle.total(); ++id) {
            const Piece &piece = p(id);
            for (int v = 0; v < piece.h; ++v) {
                for (int u = 0; u < piece.w; ++u) {
                    if (!black(puzzle.maskSheet(), piece.sheetX + u, piece.sheetY + v))
                        continue;
                    // Whether this pixel is on an outline is read from the outline bitmap at the
                    // same sheet coordinates as the mask.
                    const bool outline = black(drawn.get(), piece.sheetX + u, piece.sheetY + v);
                    // The piece's srcX and srcY move it from sheet coordinates back to picture
                    // coordinates.
                    const int x = piece.srcX + u;
                    const int y = piece.srcY + v;
                    // A shape pixel outside the picture is only a stray when it is not on an
                    // outline, so outlines may reach past the border.
                    if (x < 0 || y < 0 || x >= width || y >= height) {
                        strays += !outline;
                        continue;
                    }
                    Cover &c = covers[std::size_t(y) * width + x];
                    // Only four ids are kept, but count keeps growing, so a pixel covered five
                    // times is still seen as covered more than once.
                    if (c.count < 4)
                        c.ids[c.count] = id;
                    c.count += 1;
                    c.inside += !outline;
                }
            }
        }
        // Treats id / cols as a row and id % cols as a column, and looks for two covering pieces
        // one row and one column apart. With cols 5, ids 1 and 7 are rows 0 and 1, columns 1 and
        // 2, so they match.
        const auto cornerToCorner = [cols](const Cover &c) {
            for (int a = 0; a < std::min(c.count, 4); ++a) {
                for (int b = 0; b < std::min(c.count, 4); ++b) {
                    if (c.ids[b] / cols - c.ids[a] / cols == 1 &&
                        std::abs(c.ids[b] % cols - c.ids[a] % cols) == 1)
                        return true;
                }
            }
            return false;
        };
        int gaps = 0;
        int overlaps = 0;
        for (const Cover &c : covers) {
            gaps += c.count == 0;
            // A pixel covered more than once is an overlap only if at least one covering is off an
            // outline and no diagonal pair covers it. Two coverings that both lie on outlines
            // leave inside at 0 and pass.
            overlaps += c.inside >= 1 && c.count > 1 && !cornerToCorner(c);
        }
        EXPECT_EQ(gaps, 0);
        EXPECT_EQ(overlaps, 0);
        EXPECT_EQ(strays, 0) << "shape pixels beyond the picture";
    }
};

// One 24-bit BMP of 800 x 600 is cut into each listed count in each of the two styles.
TEST_F(SheetsTest, MasksOfAPictureFileTileItForEveryCountInBothStyles)
{
    QTemporaryDir dir;
    const QImage image = pattern(800, 600);
    const QString path = write(dir, QStringLiteral("picture.bmp"), encode(image, 24).bytes());
    for (int count : {25, 50, 100, 250, 500, 1000}) {
        for (int style : {0, 1}) {
            SCOPED_TRACE(testing::Message() << count << " pieces, style " << style);
            // Frees the last round's puzzle so each count starts from a freshly read picture.
            puzzle.FreePuzzle();
            long code = 0;
            picture = ReadBitmapFile(path, &code);
            ASSERT_NE(picture, nullptr) << code;
            ASSERT_LE(count, MaxPieces(picture.get()));
            settings.pieceCount = count;
            settings.pieceStyle = style;
            // Each count and style gets a seed of its own, for example 250 pieces in style 1 gives
            // 2501. The rounds differ, yet each one repeats.
            random.seed(std::uint32_t(count * 10 + style));
            ASSERT_TRUE(puzzle.CreatePieceMask(picture.get(), false, settings, random));
            // The cut may give fewer pieces than asked, never more.
            EXPECT_LE(puzzle.total(), count);
            expectMasksTileThePicture();
        }
    }
}

TEST_F(SheetsTest, OddSizedPicturesTileToo)
{
    struct Case
    {
        int width;
        int height;
        int count;
    };
    // Odd sizes, including a very tall picture and a very wide one.
    const Case cases[] = {{333, 217, 100}, {101, 997, 250}, {1500, 90, 250}, {640, 480, 250}};
    for (const Case &c : cases) {
        for (std::uint32_t seed : {1u, 4u}) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.count);
            cut(c.width, c.height, c.count, 1, seed);
            expectMasksTileThePicture();
        }
    }
}

TEST_F(SheetsTest, PictureSheetHoldsThePictureInsideEachShapeAndBlackElsewhere)
{
    for (int style : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        cut(320, 240, 50, style, 8, true);
        const MemBitmapPtr drawn = outlines();
        int wrong = 0;
        for (int id = 0; id < puzzle.total(); ++id) {
            const Piece &piece = p(id);
            for (int v = 0; v < piece.h; ++v) {
                for (int u = 0; u < piece.w; ++u) {
                    const int sx = piece.sheetX + u;
                    const int sy = piece.sheetY + v;
                    const gdi::Colour got = puzzle.picSheet()->bitmap->pixel(sx, sy);
                    gdi::Colour want = gdi::Black;
                    // Only pixels inside the shape and off its outline carry the picture. The
                    // outline and everything outside stay black.
                    if (black(puzzle.maskSheet(), sx, sy) && !black(drawn.get(), sx, sy))
                        want = picture->bitmap->pixel(piece.srcX + u, piece.srcY + v);
                    wrong += got != want;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SheetsTest, SameSeedGivesTheSamePixels)
{
    cut(400, 300, 100, 1, 42, true);
    // `copy()` takes a deep copy, so the second cut cannot change the image kept for comparison.
    const QImage mask = puzzle.maskSheet()->bitmap->image().copy();
    const QImage pic = puzzle.picSheet()->bitmap->image().copy();
    cut(400, 300, 100, 1, 42, true);
    EXPECT_EQ(puzzle.maskSheet()->bitmap->image(), mask);
    EXPECT_EQ(puzzle.picSheet()->bitmap->image(), pic);
}

TEST_F(SheetsTest, LoadedPiecesGetTheirShapesBack)
{
    cut(400, 300, 100, 1, 6);
    const QImage first = puzzle.maskSheet()->bitmap->image().copy();
    // Cutting again with true must redraw, from the pieces as they are, the very mask sheet the
    // first cut made.
    ASSERT_TRUE(puzzle.CreatePieceMask(picture.get(), true, settings, random));
    EXPECT_EQ(puzzle.maskSheet()->bitmap->image(), first);
}

TEST_F(SheetsTest, DrawPieceShowsTheShapeClippedToTheRectangle)
{
    cut(100, 100, 25, 1, 3, true);
    // Piece 12 is placed at 50, 40 so that it lies well inside the 200 x 200 table.
    Piece &piece = puzzle.piece(12);
    piece.x = 50;
    piece.y = 40;
    const MemBitmap *picSheet = puzzle.picSheet();
    const MemBitmap *maskSheet = puzzle.maskSheet();
    const MemBitmapPtr owned = newMemBitmap(nullptr, 200, 200, gdi::Format::Rgb, "table", "test");
    MemBitmap *table = owned.get();
    // Refilled before each draw, so any pixel `DrawPiece` leaves alone reads as white.
    const auto blank = [table] { gdi::FillRect(table->dc, {0, 0, 200, 200}, gdi::White); };
    blank();
    DrawPiece(&piece, QRect(0, 0, 200, 200), picSheet, maskSheet, table);
    // The unclipped drawing is the reference for each clipped draw below.
    const QImage whole = table->bitmap->image().copy();
    // Inside the shape the picture, outside it the table as it was.
    for (int v = 0; v < piece.h; ++v) {
        for (int u = 0; u < piece.w; ++u) {
            const bool inShape = black(maskSheet, piece.sheetX + u, piece.sheetY + v);
            const gdi::Colour want =
                inShape ? picSheet->bitmap->pixel(piece.sheetX + u, piece.sheetY + v) : gdi::White;
            ASSERT_EQ(table->bitmap->pixel(piece.x + u, piece.y + v), want) << u << ", " << v;
        }
    }

    const QRect box(piece.x, piece.y, piece.w, piece.h);
    // Clips that cross the piece, hold it, start just right of its box, end just before its corner
    // at 50, 40, or lie elsewhere.
    const QRect clips[] = {QRect(60, 45, 30, 20),   QRect(0, 0, 70, 55),
                           QRect(80, 60, 120, 140), QRect(box.right() + 1, 0, 50, 200),
                           QRect(0, 0, 50, 40),     QRect(150, 150, 10, 10)};
    for (const QRect &clip : clips) {
        SCOPED_TRACE(testing::Message()
                     << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height());
        blank();
        DrawPiece(&piece, clip, picSheet, maskSheet, table);
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                // Inside the clip the table must match the full drawing, and outside it must stay
                // opaque white.
                const QRgb want = clip.contains(x, y) ? whole.pixel(x, y) : 0xFFFFFFFF;
                wrong += table->bitmap->pixel(x, y) != want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
