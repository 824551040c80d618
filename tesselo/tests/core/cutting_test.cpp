// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a picture into pieces: the grid, the edges, the scatter, the piece table and the table order.
#include "core/memory.h"
#include "puzzle_fixture.h"

#include <algorithm>
#include <numeric>

using fixtures::AlertLog;
using namespace tesselo;

namespace {

TEST(Random, FollowsTheGeneratorFromItsSeed)
{
    // Seed 1 must give exactly these six values in this order.
    Random random(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724};
    for (int value : expected)
        EXPECT_EQ(random.next(), value);
    // For the largest seed, the expected value is the step worked out in unsigned 32-bit
    // arithmetic: multiply, add, wrap, then keep 15 bits starting at bit 16.
    random.seed(0xFFFFFFFF);
    EXPECT_EQ(random.next(), int(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
}

TEST(MaxPiecesTest, IsTheAreaOver400ForPicturesThatCanBeCut)
{
    struct Case
    {
        int width;
        int height;
        int max;
    };
    // The expected maxima are width times height over 400, rounded down: 640 x 480 = 307200 gives
    // 768, and 1024 x 768 gives 1966. The 19-wide and 10-high pictures get 0, as does a null
    // picture.
    const Case cases[] = {{320, 200, 160}, {640, 480, 768}, {1024, 768, 1966},
                          {20, 500, 25},   {19, 1000, 0},   {3000, 10, 0}};
    for (const Case &c : cases) {
        const MemBitmapPtr picture = fixtures::pictureOf(QImage(c.width, c.height, QImage::Format_RGB32));
        EXPECT_EQ(MaxPieces(picture.get()), c.max) << c.width << " x " << c.height;
    }
    EXPECT_EQ(MaxPieces(nullptr), 0);
}

using CuttingTest = PuzzleTest;

TEST_F(CuttingTest, GridFollowsTheCountAndThePicturesShape)
{
    struct Case
    {
        int width;
        int height;
        int count;
        int cols;
        int rows;
    };
    // A 640 x 480 picture asked for 250 pieces gives 19 x 13 = 247. A portrait picture gets more
    // rows than columns.
    const Case cases[] = {
        {640, 480, 250, 19, 13},   {640, 480, 50, 9, 5},   {500, 500, 25, 5, 5},
        {1024, 768, 1000, 37, 27}, {480, 640, 100, 9, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.count);
        cut(c.width, c.height, c.count, 1);
        EXPECT_EQ(puzzle.cols(), c.cols);
        EXPECT_EQ(puzzle.rows(), c.rows);
        EXPECT_EQ(puzzle.total(), c.cols * c.rows);
        int widths = 0;
        int heights = 0;
        for (int id = 0; id < puzzle.total(); ++id) {
            ASSERT_EQ(p(id).id, id);
            // A piece's box is twice its cell, so w / 2 is the cell width. It is summed along the
            // first row, and h / 2 down the first column.
            widths += id < puzzle.cols() ? p(id).w / 2 : 0;
            heights += id % puzzle.cols() == 0 ? p(id).h / 2 : 0;
        }
        // The cells of a row reach across the picture and those of a column down it, to the last pixel
        // or the one before, where the outer outline lies.
        EXPECT_GE(widths, c.width - 1);
        EXPECT_LE(widths, c.width);
        EXPECT_GE(heights, c.height - 1);
        EXPECT_LE(heights, c.height);
    }
}

TEST_F(CuttingTest, SquarePictureGivesEqualCells)
{
    cut(500, 500, 25, 1);
    ASSERT_EQ(puzzle.total(), 25);
    for (int id = 0; id < 25; ++id) {
        const int row = id / 5;
        const int column = id % 5;
        // Each 100-pixel cell sits in a 200-pixel box that starts 50 pixels (a quarter box) up and
        // left of it, so column 0 has srcX -50. The boxes lie side by side in the mask sheet.
        EXPECT_EQ(p(id).w, 200);
        EXPECT_EQ(p(id).h, 200);
        EXPECT_EQ(p(id).srcX, 100 * column - 50);
        EXPECT_EQ(p(id).srcY, 100 * row - 50);
        EXPECT_EQ(p(id).sheetX, 200 * column);
        EXPECT_EQ(p(id).sheetY, 200 * row);
    }
    EXPECT_EQ(widthOf(puzzle.maskSheet()), 1125);
    EXPECT_EQ(heightOf(puzzle.maskSheet()), 1125);
}

TEST_F(CuttingTest, NewPuzzleStartsWithEveryPieceAloneAndTheFirstAtTheBack)
{
    // A puzzle long in play comes before it.
    cut(320, 240, 25, 1);
    // The earlier puzzle is given a running clock, score, placed count and last join, so the
    // checks below show that the next cut resets all four.
    PuzzleSnapshot played = puzzle.snapshot();
    played.elapsed = 50;
    played.score = 9;
    played.placed = 7;
    played.lastJoin = 40;
    ASSERT_TRUE(puzzle.install(played));
    cut(640, 480, 100, 1);
    EXPECT_EQ(puzzle.elapsed(), 0);
    EXPECT_EQ(puzzle.score(), 0);
    EXPECT_EQ(puzzle.placed(), 1);
    EXPECT_EQ(puzzle.lastJoin(), 0);

    std::vector<int> expected(std::size_t(puzzle.total()));
    // Filling from the end puts the ids in falling order, so the front piece is the last id and
    // piece 0 lies at the back. Walks in both directions must give this order.
    std::iota(expected.rbegin(), expected.rend(), 0);
    EXPECT_EQ(frontToBack(), expected);
    EXPECT_EQ(backToFrontReversed(), expected);
    for (int id = 0; id < puzzle.total(); ++id) {
        EXPECT_EQ(puzzle.pieceTable(id).piece->id, id);
        EXPECT_EQ(puzzle.pieceTable(id).next, id);
        // next and group equal to the piece's own id mark a group of one.
        EXPECT_EQ(puzzle.pieceTable(id).group, id);
    }
}

TEST_F(CuttingTest, OuterEdgesAreStraightAndRectangularPiecesHaveNoOtherKind)
{
    const auto straightLeft = [](const Piece &p) {
        return std::all_of(p.leftEdge, p.leftEdge + EdgePoints,
                           [&p](gdi::Point q) { return q.x == p.leftEdge[0].x; });
    };
    const auto straightTop = [](const Piece &p) {
        return std::all_of(p.topEdge, p.topEdge + EdgePoints,
                           [&p](gdi::Point q) { return q.y == p.topEdge[0].y; });
    };
    for (int style : {0, 1}) {
        for (std::uint32_t seed : {1u, 77u, 123456u}) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", seed " << seed);
            cut(640, 480, 250, style, seed);
            int bent = 0;
            for (int id = 0; id < puzzle.total(); ++id) {
                const bool firstColumn = id % puzzle.cols() == 0;
                const bool firstRow = id < puzzle.cols();
                EXPECT_TRUE(!firstColumn || straightLeft(p(id))) << id;
                EXPECT_TRUE(!firstRow || straightTop(p(id))) << id;
                // The box holds the cell in its middle and the edges start at the cell's corner.
                EXPECT_EQ(p(id).leftEdge[0].x, p(id).sheetX + p(id).w / 4);
                EXPECT_EQ(p(id).leftEdge[0].y, p(id).sheetY + p(id).h / 4);
                // Counts edges that are not straight. In style 1 every left and top edge bends
                // except the first column's left edges and the first row's top edges, so 19 x 13
                // pieces give 2 x 247 - 19 - 13 = 462.
                bent += !straightLeft(p(id)) + !straightTop(p(id));
            }
            if (style == 0)
                EXPECT_EQ(bent, 0);
            else
                EXPECT_EQ(bent, 2 * puzzle.total() - puzzle.cols() - puzzle.rows());
        }
    }
}

TEST_F(CuttingTest, TabsAlternateAndAFewAreFlipped)
{
    // Where row + column is even a piece's knobs stick out left and right, so its left edge bulges
    // left (negative table values); one edge in thirty is turned over.
    cut(1024, 768, 1000, 1, 99);
    int flipped = 0;
    int inner = 0;
    for (int id = 0; id < puzzle.total(); ++id) {
        const int row = id / puzzle.cols() + 1;
        const int column = id % puzzle.cols();
        if (column == 0)
            continue;
        ++inner;
        // Compares point 9 of the left edge with its first point to tell which way that edge
        // bends.
        const bool bulgesLeft = p(id).leftEdge[9].x < p(id).leftEdge[0].x;
        flipped += bulgesLeft != ((row + column) % 2 == 0);
    }
    EXPECT_GT(flipped, 0);
    // There must be at least one flipped edge, and fewer than one inner left edge in ten, which is
    // a loose bound around the stated one in thirty.
    EXPECT_LT(flipped, inner / 10);
}

TEST_F(CuttingTest, BothStylesScatterAlikeFromTheSameState)
{
    for (std::uint32_t seed : {5u, 2024u}) {
        std::vector<std::pair<int, int>> places[2];
        std::uint32_t after[2];
        for (int style : {0, 1}) {
            cut(800, 600, 500, style, seed);
            for (int id = 0; id < puzzle.total(); ++id)
                places[style].emplace_back(p(id).x, p(id).y);
            after[style] = random.state();
        }
        EXPECT_EQ(places[0], places[1]);
        EXPECT_EQ(after[0], after[1]);
        // A fresh generator from the same seed, advanced six times per piece, must reach the same
        // state. So the cut draws six numbers per piece, whichever style it uses.
        Random again(seed);
        for (int i = 0; i < 6 * puzzle.total(); ++i)
            again.next();
        EXPECT_EQ(again.state(), after[0]) << "six numbers a piece";
    }
}

TEST_F(CuttingTest, EveryPieceLandsOnTheTable)
{
    struct Case
    {
        int width;
        int height;
        int count;
    };
    // Ordinary pictures, pictures larger than the table, and one or two cells across.
    const Case cases[] = {{640, 480, 250}, {1024, 768, 1000}, {1800, 1400, 25},
                          {2400, 300, 25}, {40, 1000, 25},    {1000, 60, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.count);
        for (std::uint32_t seed : {1u, 3u, 31337u}) {
            cut(c.width, c.height, c.count, 1, seed);
            ASSERT_GT(puzzle.total(), 0);
            for (int id = 0; id < puzzle.total(); ++id) {
                EXPECT_GE(p(id).x, 0);
                EXPECT_GE(p(id).y, 0);
                // Each box must lie wholly within 2048 x 1536 pixels, however large or thin the
                // picture.
                EXPECT_LE(p(id).x + p(id).w, 2048) << id;
                EXPECT_LE(p(id).y + p(id).h, 1536) << id;
            }
        }
    }
}

TEST_F(CuttingTest, FarWiderThanHighStillGetsOneRowAndNoMorePiecesThanAsked)
{
    struct Case
    {
        int width;
        int height;
        int count;
    };
    // These cases are extreme strips, plus a count above what the picture allows. The grid still
    // needs at least one row and one column, and the total must not exceed either the asked count
    // or MaxPieceCount.
    const Case cases[] = {{3000, 20, 25}, {20010, 20, 1000}, {20, 3000, 25}, {1600, 1200, 5000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " into " << c.count);
        cut(c.width, c.height, c.count, 1);
        EXPECT_GE(puzzle.rows(), 1);
        EXPECT_GE(puzzle.cols(), 1);
        EXPECT_GT(puzzle.total(), 0);
        EXPECT_LE(puzzle.total(), std::min(c.count, MaxPieceCount));
    }
}

TEST_F(CuttingTest, RunningOutOfMemoryLeavesNoPuzzle)
{
    AlertLog log;
    int made = 0;
    // The hook fails every PieceRet allocation after the tenth, partway through making 50 pieces.
    // The previous hook is restored before the checks, so they allocate normally.
    AllocationFailure previous = setAllocationFailure(
        [&made](std::size_t, const char *name) { return std::string(name) == "PieceRet" && ++made > 10; });
    picture = fixtures::pictureOf(fixtures::pattern(320, 240));
    settings.pieceCount = 50;
    EXPECT_FALSE(puzzle.CreatePieceMask(picture.get(), false, settings, random));
    setAllocationFailure(std::move(previous));
    // A failed cut must release the mask sheet and the piece list it had built, and raise exactly
    // one alert naming the failed allocation and Piece's size.
    EXPECT_EQ(puzzle.maskSheet(), nullptr);
    EXPECT_EQ(puzzle.pieceFront(), nullptr);
    EXPECT_EQ(puzzle.pieceBack(), nullptr);
    EXPECT_EQ(puzzle.total(), 0);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_EQ(log.texts[0],
              QStringLiteral("GlobalAlloc of %1 bytes for PieceRet in NewPiece failed.").arg(sizeof(Piece)));
}

TEST_F(CuttingTest, BringToFrontKeepsTheOrderLinked)
{
    cut(300, 300, 25, 1);
    struct Case
    {
        const char *what;
        int id;
    };
    // The cases run one after another on the same puzzle, each starting from the order the
    // previous one left.
    for (const Case &c :
         {Case{"the back piece", 0}, Case{"a middle piece", 12}, Case{"the front piece", 24}}) {
        SCOPED_TRACE(c.what);
        std::vector<int> before = frontToBack();
        puzzle.BringToFront(p(c.id));
        std::vector<int> expected = before;
        expected.erase(std::find(expected.begin(), expected.end(), c.id));
        expected.insert(expected.begin(), c.id);
        EXPECT_EQ(frontToBack(), expected);
        EXPECT_EQ(backToFrontReversed(), expected);
        // The new front has no previous piece and the back has no next one, including when the
        // moved piece was the back one.
        EXPECT_EQ(puzzle.pieceFront()->prev, nullptr);
        EXPECT_EQ(puzzle.pieceBack()->next, nullptr);
    }
}

TEST(JoinGainTest, IsThePiecesLeftLessTheSecondsSinceTheLastJoinAndAtLeastOne)
{
    struct Case
    {
        int total, placed, elapsed, lastJoin, gain;
    };
    // Gain is pieces left minus seconds since the last join, and at least 1: 247 - 1 - (12 - 0) =
    // 234, and 25 - 2 - (30 - 20) = 13. With 400 seconds the result would go negative and becomes
    // 1. INT32_MAX with lastJoin 0 must not overflow.
    const Case cases[] = {{247, 1, 12, 0, 234},         {247, 1, 400, 0, 1},   {25, 2, 30, 20, 13},
                          {25, 24, 0, 0, 1},            {25, 1, INT32_MAX, 0, 1},
                          {25, 1, INT32_MAX, INT32_MAX, 24}};
    for (const Case &c : cases)
        EXPECT_EQ(joinGain(c.total, c.placed, c.elapsed, c.lastJoin), c.gain)
            << c.total << " " << c.placed << " " << c.elapsed << " " << c.lastJoin;
}

TEST_F(CuttingTest, TheClockAndTheScoreStopAtTheirLargestValues)
{
    cut(100, 100, 25, 1);
    PuzzleSnapshot late = puzzle.snapshot();
    late.elapsed = INT32_MAX - 1;
    late.score = INT32_MAX;
    ASSERT_TRUE(puzzle.install(late));
    // Two ticks from INT32_MAX - 1 would pass the limit, so the clock must stop at INT32_MAX.
    puzzle.tick();
    puzzle.tick();
    EXPECT_EQ(puzzle.elapsed(), INT32_MAX);

    // Piece 1 let go in its place beside piece 0.
    Piece &one = puzzle.piece(1);
    one.x = p(0).x + one.srcX - p(0).srcX;
    one.y = p(0).y + one.srcY - p(0).srcY;
    puzzle.liftGroup(one);
    // A join at the top score leaves the score at INT32_MAX, still counts the placed piece and
    // records the join at the clock's value.
    EXPECT_EQ(puzzle.joinDroppedGroup().joins, 1);
    EXPECT_EQ(puzzle.score(), INT32_MAX);
    EXPECT_EQ(puzzle.placed(), 2);
    EXPECT_EQ(puzzle.lastJoin(), INT32_MAX);
}

TEST_F(CuttingTest, FreePuzzleLeavesNothingBehind)
{
    cut(300, 300, 25, 1, 1, true);
    puzzle.FreePuzzle();
    EXPECT_EQ(puzzle.picSheet(), nullptr);
    EXPECT_EQ(puzzle.maskSheet(), nullptr);
    EXPECT_EQ(puzzle.pieceFront(), nullptr);
    EXPECT_EQ(puzzle.pieceBack(), nullptr);
    // Every piece-table entry must lose its pointer, not only the ends of the list.
    for (int id = 0; id < 25; ++id)
        EXPECT_EQ(puzzle.pieceTable(id).piece, nullptr);
}

} // namespace
