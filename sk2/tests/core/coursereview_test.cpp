// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/coursereview.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk2;

namespace {

// Five columns by four rows, numbered from 0 at the top left: curves 3, 4, 1 and 2 in the corners,
// west-east straights 6 along the top and bottom, north-south straights 5 down the sides, grass 12
// inside.
const CellCodes Oval = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};

// Copies the oval and overwrites each listed cell with its code, in list order, so a later pair
// for the same cell wins.
CellCodes OvalWith(std::initializer_list<std::pair<int, int>> changes)
{
    CellCodes codes = Oval;
    for (const auto &[cell, code] : changes)
        codes[std::size_t(cell)] = code;
    return codes;
}

} // namespace

// Each kind of course on which no lap could ever count is refused, saying what to change; a closed
// course with road off it can be raced, the road off it being no part of a lap.
TEST(ReviewCourse, RefusesEveryCourseOnWhichNoLapCanCountAndSaysWhatToChange)
{
    // One course with everything the review is expected to report about it.
    struct Case
    {
        const char *what;
        CellCodes codes;
        CourseFault fault;
        // Road cells the lap never passes, in ascending order; a course with stray cells can still
        // have no fault.
        std::vector<int> stray;
        // Empty whenever fault is None, since CourseFaultText says nothing about a raceable
        // course.
        QString text;
    };
    // Cells map to the text's rows and columns as cell / 5 + 1 and cell % 5 + 1, so the start cell
    // 17 is row 4, column 3, and cell 12 is row 3, column 3. With 17 and 7 grass and 12 holding
    // 11, no start is found at all (NoStart), yet the player is told the same as for a course that
    // is not closed.
    const Case cases[] = {
        {"the default oval", Oval, CourseFault::None, {}, QString()},
        {"a north-east curve at the start, a west-east straight after it",
         {12, 12, 12, 12, 12, 12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 1, 6, 2},
         CourseFault::None,
         {},
         QString()},
        {"a north-west curve at the start", {12, 12, 12, 12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 1, 6, 2, 12, 12},
         CourseFault::None, {}, QString()},
        {"stray road inside the oval, and a crossing on it whose arms lead nowhere",
         OvalWith({{6, 5}, {8, 1}, {16, 7}}),
         CourseFault::None,
         {6, 8},
         QString()},
        {"no road in the middle column", OvalWith({{17, 12}, {12, 11}, {7, 12}}), CourseFault::NoStart, {},
         QStringLiteral("its course is not a closed loop")},
        {"a straight missing", OvalWith({{18, 12}}), CourseFault::NotClosed, {},
         QStringLiteral("its course is not a closed loop")},
        {"a north-south straight at the start",
         {12, 12, 12, 12, 12, 12, 3, 4, 12, 12, 12, 1, 7, 4, 12, 12, 12, 5, 2, 12},
         CourseFault::NorthSouthStart,
         {},
         QStringLiteral("its start cell (row 4, column 3) holds a north-south straight, beside which the finish "
                        "line would stand: lay a west-east straight, a curve or a crossing there")},
        {"the road running into the start curve's west side",
         {12, 12, 12, 12, 12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 1, 1, 2, 12},
         CourseFault::StartNotJoined,
         {},
         QStringLiteral("its road runs into the west side of the start cell (row 4, column 3), where that tile "
                        "has no road: lay a tile there that joins the road up")},
        {"the road running into the start straight's north side, one row up",
         {12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 6, 6, 2, 12, 12, 12, 12, 12},
         CourseFault::StartNotJoined,
         {},
         QStringLiteral("its road runs into the north side of the start cell (row 3, column 3), where that tile "
                        "has no road: lay a tile there that joins the road up")},
        {"a north-east curve at the start, a curve after it",
         {12, 12, 12, 12, 12, 12, 12, 3, 4, 12, 12, 12, 5, 5, 12, 12, 12, 1, 2, 12},
         CourseFault::LineBesideTheRoad,
         {},
         QStringLiteral("the finish line would stand beside the road of the curve in row 4, column 4, after the "
                        "start cell: lay a west-east straight or a crossing there")},
    };
    for (const Case &c : cases) {
        const CourseReview review = ReviewCourse(c.codes);
        EXPECT_EQ(review.fault, c.fault) << c.what;
        // raceable() must agree with the fault alone, so the stray-road case still counts as
        // raceable.
        EXPECT_EQ(review.raceable(), c.fault == CourseFault::None) << c.what;
        EXPECT_EQ(review.strayCells, c.stray) << c.what;
        EXPECT_EQ(CourseFaultText(review), c.text) << c.what;
    }
}

// Cell numbers count from 0 across rows of five, while the text counts rows and columns from 1:
// cell 13 becomes row 3, column 4. One cell takes the singular wording; several are joined by
// semicolons with "and" before the last.
TEST(ReviewCourse, TheStrayCellsAreNamedAsThePlayerCountsTheGrid)
{
    // No stray cells give no text, so nothing needs to be shown.
    EXPECT_EQ(StrayCellsText({}), QString());
    EXPECT_EQ(StrayCellsText({6}),
              QStringLiteral("The road tile in row 2, column 2 is not part of the course: a lap does not need it."));
    EXPECT_EQ(StrayCellsText({6, 8, 13}),
              QStringLiteral("The road tiles in row 2, column 2; row 2, column 4 and row 3, column 4 are not part "
                             "of the course: a lap does not need them."));
}
