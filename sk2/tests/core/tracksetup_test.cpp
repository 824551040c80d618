// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/tracksetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

using namespace sk2;

namespace {

// Values for an 800 x 600 display and for a 640 x 480 one.
const RaceModeValues Mode800 = RaceModeValuesFor(false, 800, 600);
const RaceModeValues Mode640 = RaceModeValuesFor(true, 640, 480);

TTrackRec Track(std::initializer_list<std::int32_t> codes)
{
    TTrackRec rec{};
    // Codes fill cells from 0 in row order, five to a row; cells not given stay 0.
    std::copy(codes.begin(), codes.end(), rec.Tiles.begin());
    return rec;
}

const TTrackRec Oval = Track({
    3, 6,  6,  6,  4, //
    5, 12, 12, 12, 5, //
    5, 12, 12, 12, 5, //
    1, 6,  6,  6,  2,
});

std::vector<int> HintRow(const TrackSetup &setup, int row)
{
    // HintGrid is indexed row first, then column.
    return {setup.HintGrid[row].begin(), setup.HintGrid[row].end()};
}

// n copies of value.
std::vector<int> Repeated(int n, int value)
{
    return std::vector<int>(n, value);
}

std::vector<int> Joined(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const auto &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The 5 x 4 hints of one map cell, row by row.
std::vector<int> CellHints(const TrackSetup &setup, int column, int row)
{
    std::vector<int> hints;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 4; ++j)
            hints.push_back(setup.HintGrid[5 * row + i][4 * column + j]);
    }
    return hints;
}

std::vector<int> TemplateHints(int hintTemplate, int sign)
{
    std::vector<int> hints;
    // A TileHints template holds one cell's hints. A sign of -1 negates every hint, which the
    // tests use for cells traced the reversed way.
    for (const auto &row : TileHints[hintTemplate]) {
        for (const int hint : row)
            hints.push_back(sign * hint);
    }
    return hints;
}

} // namespace

TEST(BuildTrack, TracesTheDefaultOvalOnceAround)
{
    const TrackSetup setup = SetUpTrack(Oval, Mode800);
    // The start is cell 17, code 6, at column 2 and row 3. Its start type 5 is code 6 less one.
    EXPECT_EQ(setup.StartColumn, 2);
    EXPECT_EQ(setup.StartRow, 3);
    EXPECT_EQ(setup.StartType, 5);
    EXPECT_EQ(setup.StartX, 462);
    EXPECT_EQ(setup.StartY, 485);

    for (const int row : {0, 1, 17, 18, 19})
        EXPECT_EQ(HintRow(setup, row), Repeated(20, -1)) << "hint row " << row;
    // Hint row 2 is -1 for hint columns 0 to 2, +1 for columns 3 to 15 and -1 for columns 16 to
    // 19.
    EXPECT_EQ(HintRow(setup, 2), Joined({Repeated(3, -1), Repeated(13, +1), Repeated(4, -1)}));
    const std::vector<int> side = Joined({{-1, -1, +1, +1}, Repeated(12, 0), {+1, +1, -1, -1}});
    for (int row = 5; row <= 14; ++row)
        EXPECT_EQ(HintRow(setup, row), side) << "hint row " << row;
}

TEST(BuildTrack, MapValuesAndVisitedFlagsFollowTheTileCodes)
{
    // A pond, and two codes that name no tile, which race as plain grass.
    TTrackRec track = Oval;
    track.Tiles[6] = Tile::GrassWithPond;
    track.Tiles[7] = 0;
    track.Tiles[8] = 99;
    // BuildTrack is given the tile height 150 and start position 462, 485 directly instead of
    // taking them from a display mode.
    const TrackSetup setup = BuildTrack(track, 150, 462, 485);

    // Road codes map to code less one and the pond to 7. Grass code 12 and the tileless codes 0
    // and 99 all map to 8. Map is indexed column first.
    const std::int32_t expectedMap[4][5] = {
        {2, 5, 5, 5, 3},
        {4, 7, 8, 8, 4},
        {4, 8, 8, 8, 4},
        {0, 5, 5, 5, 1},
    };
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            // Map values 7 and above are flagged 2 and the rest 0.
            const std::uint8_t flag = expectedMap[row][column] < 7 ? 0 : 2;
            EXPECT_EQ(setup.Map[column][row], expectedMap[row][column]) << column << "," << row;
            EXPECT_EQ(setup.Visited1[column][row], flag) << column << "," << row;
        }
    }
    // Both visited arrays start out identical.
    EXPECT_EQ(setup.Visited1, setup.Visited2);
}

// Laps count on the closed course alone: road it does not pass is never needed. A course that does
// not close keeps every road cell needed, as does one whose road runs into a side of its start tile.
TEST(BuildTrack, RoadOffAClosedCourseIsNeverNeeded)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, std::int32_t>> changes; // cell, code on top of the default oval
        std::vector<int> offCourse;
    };
    const Case cases[] = {
        {"the default oval", {}, {}},
        {"two stray tiles and a pond inside the oval", {{6, 5}, {8, 1}, {12, Tile::GrassWithPond}}, {6, 8}},
        {"a crossing on the course, and a straight its north arm leads into",
         {{16, Tile::Crossing}, {11, Tile::StraightNorthSouth}},
         {11}},
        {"stray tiles beside an open course", {{6, 5}, {18, 12}}, {}},
        {"the road running into the start straight's north side, and a stray tile",
         {{10, 1}, {11, 6}, {12, 4}, {15, 12}, {16, 12}, {8, 5}},
         {}},
    };
    for (const Case &c : cases) {
        TTrackRec track = Oval;
        for (const auto &[cell, code] : c.changes)
            track.Tiles[std::size_t(cell)] = code;
        const TrackSetup setup = BuildTrack(track, 150, 462, 485);
        for (int cell = 0; cell < TrackCells; ++cell) {
            const int column = cell % 5;
            const int row = cell / 5;
            const bool off = std::find(c.offCourse.begin(), c.offCourse.end(), cell) != c.offCourse.end();
            const std::uint8_t expected =
                off ? OffCourse : (setup.Map[column][row] < FirstOffRoadValue ? NotVisited : NeverNeeded);
            EXPECT_EQ(setup.Visited1[column][row], expected) << c.what << ": cell " << cell;
        }
        EXPECT_EQ(setup.Visited1, setup.Visited2) << c.what;
    }
}

TEST(BuildTrack, StartCellAndFinishLineFollowTheMiddleColumn)
{
    struct Case
    {
        std::int32_t row3, row2, row1;
        bool mode640;
        int startRow;
        std::int32_t startType, startX, startY;
    };
    // In 800 mode StartY steps by the 150-pixel tile height: 485 for row 3, 335 for row 2, 185 for
    // row 1. StartX depends on the start type: 612 for types 0 and 2, 312 for 1 and 3, 462 for 4
    // to 8.
    const Case cases[] = {
        {6, 12, 12, false, 3, 5, 462, 485}, {1, 12, 12, false, 3, 0, 612, 485},
        {2, 12, 12, false, 3, 1, 312, 485}, {3, 12, 12, false, 3, 2, 612, 485},
        {4, 12, 12, false, 3, 3, 312, 485}, {7, 12, 12, false, 3, 6, 462, 485},
        {12, 5, 12, false, 2, 4, 462, 335}, {11, 12, 1, false, 1, 0, 612, 185},
        {12, 12, 11, false, 1, 7, 462, 35}, {12, 12, 12, false, 1, 8, 462, 35},
        {1, 12, 12, true, 3, 0, 510, 380},  {12, 5, 12, true, 2, 4, 390, 260},
        {12, 12, 12, true, 1, 8, 390, 20},
    };
    for (const Case &c : cases) {
        TTrackRec track{};
        track.Tiles.fill(Tile::PlainGrass);
        track.Tiles[17] = c.row3;
        track.Tiles[12] = c.row2;
        track.Tiles[7] = c.row1;
        const TrackSetup setup = SetUpTrack(track, c.mode640 ? Mode640 : Mode800);
        const auto where = testing::Message()
                           << c.row3 << " " << c.row2 << " " << c.row1 << " 640:" << c.mode640;
        EXPECT_EQ(setup.StartColumn, 2) << where;
        EXPECT_EQ(setup.StartRow, c.startRow) << where;
        EXPECT_EQ(setup.StartType, c.startType) << where;
        EXPECT_EQ(setup.StartX, c.startX) << where;
        EXPECT_EQ(setup.StartY, c.startY) << where;
    }
}

TEST(BuildTrack, TheStartCellIsTracedFromTheEntrySideOfItsKind)
{
    // Values 2 and 3 start the reversed way, the others the normal way; a crossing starts eastward.
    struct Case
    {
        int cell;
        std::int32_t code;
        int hintTemplate;
        int sign;
    };
    const Case cases[] = {
        {17, Tile::CurveNorthEast, 0, +1},           {17, Tile::CurveNorthWest, 1, +1},
        {12, Tile::CurveSouthEast, 2, -1},           {17, Tile::CurveSouthWest, 3, -1},
        {12, Tile::StraightNorthSouth, 4, +1},       {17, Tile::StraightWestEast, 5, +1},
        {17, Tile::Crossing, CrossingTemplateA, +1},
    };
    for (const Case &c : cases) {
        TTrackRec track{};
        track.Tiles.fill(Tile::PlainGrass);
        track.Tiles[c.cell] = c.code;
        const TrackSetup setup = BuildTrack(track, 150, 462, 485);
        EXPECT_EQ(CellHints(setup, 2, c.cell / 5), TemplateHints(c.hintTemplate, c.sign))
            << "code " << c.code;
    }
}

TEST(BuildTrack, WithoutAStartCellEveryHintStaysZero)
{
    // With cell 17 grass, cells 12 and 7 are both code 12, so there is no start cell; StartType is
    // 8 and nothing is traced.
    TTrackRec track = Oval;
    track.Tiles[17] = Tile::PlainGrass;
    const TrackSetup setup = BuildTrack(track, 150, 462, 485);
    EXPECT_EQ(setup.StartType, 8);
    EXPECT_EQ(setup.HintGrid, SteeringHints{});
}

TEST(BuildTrack, StopsAtABreakInTheCourse)
{
    // West of the top row the road turns south into grass.
    TTrackRec track = Oval;
    // The top-left corner at cell 0 leads south into cell 5, now grass, so tracing ends there.
    track.Tiles[5] = Tile::PlainGrass;
    const TrackSetup setup = BuildTrack(track, 150, 462, 485);
    // Tracing reaches the corner cell 0 but none of the cells after the break.
    EXPECT_EQ(CellHints(setup, 0, 0), TemplateHints(2, +1));
    for (const auto &[column, row] : {std::pair{0, 1}, {0, 2}, {0, 3}, {1, 3}})
        EXPECT_EQ(CellHints(setup, column, row), Repeated(20, 0)) << column << "," << row;
    EXPECT_EQ(CellHints(setup, 2, 3), TemplateHints(5, +1));
}

TEST(BuildTrack, AFigureOfEightCrossingPassedFromEastAndNorthGetsTemplateAInverted)
{
    // The crossing, code 7, is at cell 12. The start is cell 17, code 1, because it is the first
    // middle-column cell below 11 going up.
    const TTrackRec eight = Track({
        3,  6,  4, 12, 12, //
        5,  12, 5, 12, 12, //
        1,  6,  7, 6,  4,  //
        12, 12, 1, 6,  2,
    });
    const TrackSetup setup = BuildTrack(eight, 150, 462, 485);
    EXPECT_EQ(
        CellHints(setup, 2, 2),
        Joined({{-1, -1, +1, +1}, {-1, -1, -1, -1}, {+1, +1, +1, +1}, {+1, +1, +1, +1}, {-1, -1, +1, +1}}));
}

TEST(BuildTrack, ACrossingGetsItsTemplateFromTheSidesItIsEnteredFrom)
{
    // The default oval with one straight made a crossing; the oval is traced clockwise.
    struct Case
    {
        int cell;
        int hintTemplate;
        int sign;
    };
    const Case cases[] = {
        {9, CrossingTemplateA, +1},  // right side, entered from the south
        {2, CrossingTemplateC, +1},  // top row, entered from the east
        {10, CrossingTemplateB, +1}, // left side, entered from the north
        {16, CrossingTemplateA, +1}, // bottom row, entered from the west
    };
    for (const Case &c : cases) {
        TTrackRec track = Oval;
        track.Tiles[c.cell] = Tile::Crossing;
        const TrackSetup setup = BuildTrack(track, 150, 462, 485);
        EXPECT_EQ(CellHints(setup, c.cell % 5, c.cell / 5), TemplateHints(c.hintTemplate, c.sign))
            << "cell " << c.cell;
    }
}

TEST(BuildTrack, ACrossingStartIsPassedAgainWhenTheCourseComesBackFromTheNorth)
{
    const TTrackRec track = Track({
        12, 12, 12, 12, 12, //
        12, 12, 3,  6,  4,  //
        12, 12, 5,  12, 5,  //
        12, 12, 7,  6,  2,
    });
    const TrackSetup setup = BuildTrack(track, 150, 462, 485);
    // The crossing at cell 17 is the start, with start type 6.
    EXPECT_EQ(setup.StartType, 6);
    EXPECT_EQ(CellHints(setup, 2, 3), TemplateHints(CrossingTemplateB, +1));
    EXPECT_EQ(CellHints(setup, 2, 2), TemplateHints(4, -1));
}

TEST(HintAt, LooksUpTheCellTruncatingTowardZeroAndGivesZeroOffTheGrid)
{
    SteeringHints grid{};
    grid[0][0] = 1;
    grid[19][19] = -1;
    grid[3][5] = 1;
    const struct
    {
        int x, y, hint;
    } cases[] = {
        {0, 0, 1},   {-39, -29, 1}, {799, 599, -1}, {200, 90, 1}, {199, 90, 0},
        {800, 0, 0}, {0, 600, 0},   {-40, 0, 0},    {0, -30, 0},
    };
    // A cell is 40 x 30 pixels, and division truncates toward zero. -39, -29 falls in cell 0, 0;
    // 200, 90 in column 5, row 3; 199, 90 in column 4, which holds 0. At 800 or -40 the column is
    // 20 or -1, outside the grid, so the hint is 0.
    for (const auto &c : cases)
        EXPECT_EQ(HintAt(grid, c.x, c.y, 40, 30), c.hint) << c.x << "," << c.y;
}

TEST(RaceModeValues, FollowTheDisplayMode)
{
    // 640 mode gives 32 x 24 hint cells and 120-pixel tiles; 800 mode gives 40 x 30 and 150.
    const RaceModeValues small = RaceModeValuesFor(true, 640, 480);
    EXPECT_EQ(small.HudTop, 465);
    EXPECT_EQ(small.HudLeft1, 535);
    EXPECT_EQ(small.HudLeft2, 5);
    EXPECT_EQ(small.CellWidth, 32);
    EXPECT_EQ(small.CellHeight, 24);
    EXPECT_EQ(small.TileHeight, 120);
    EXPECT_EQ(small.MarkerColour, 245);

    const RaceModeValues large = RaceModeValuesFor(false, 800, 600);
    EXPECT_EQ(large.HudTop, 575);
    EXPECT_EQ(large.HudLeft1, 680);
    EXPECT_EQ(large.HudLeft2, 20);
    EXPECT_EQ(large.CellWidth, 40);
    EXPECT_EQ(large.CellHeight, 30);
    EXPECT_EQ(large.TileHeight, 150);
    EXPECT_EQ(large.MarkerColour, 31);
}
