// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/checkwalk.h"
#include "recordingfeedback.h"
#include "tilefixtures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk2;

namespace {

// A grid of test pictures that writes down the order in which the check shows its cells.
class TestCells : public CourseCells
{
public:
    // Cells with code 0 start with no picture, and codes outside 1 to 7 get grass.
    explicit TestCells(const CellCodes &cellCodes)
        : codes(cellCodes)
    {
        for (int cell = 0; cell < 20; ++cell)
            pictures[cell] = codes[cell] == 0 ? QImage() : fixtures::TilePicture(codes[cell]);
    }
    int Code(int cell) const override { return codes[cell]; }
    QImage Picture(int cell) const override { return pictures[cell]; }
    // Only the check calls this, so shown lists the cells it marked, in the order it marked them.
    void SetPicture(int cell, const QImage &picture) override
    {
        pictures[cell] = picture;
        shown.push_back(cell);
    }
    // Compares colour without alpha; the default point lies in the black centre square that every
    // road fixture has.
    bool Red(int cell, QPoint at = QPoint(25, 25)) const
    {
        return (pictures[cell].pixel(at) & RGB_MASK) == (CheckRed & RGB_MASK);
    }

    CellCodes codes;
    std::array<QImage, 20> pictures;
    std::vector<int> shown;
};

// Five columns by four rows, read row by row: road round the edge, grass (12) inside.
const CellCodes Oval = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};

} // namespace

TEST(CheckWalk, VisibleCheckOfTheOvalMarksEachCellThenPausesAndReportsSuccess)
{
    TestCells cells(Oval);
    RecordingFeedback feedback;
    CheckWalk(cells, RoadBlack, CheckRed, true, feedback);

    // From the start cell 17 east to 19, up the right column, west along the top and down the
    // left: each of the 14 road cells once, none of the six grass cells.
    const std::vector<int> order{17, 18, 19, 14, 9, 4, 3, 2, 1, 0, 5, 10, 15, 16};
    EXPECT_EQ(cells.shown, order);
    QStringList expected;
    for (size_t i = 0; i < order.size(); ++i)
        expected << QStringLiteral("pause 350");
    expected << QStringLiteral("information: Course check successful");
    EXPECT_EQ(feedback.events, expected);
    for (int cell : order)
        EXPECT_TRUE(cells.Red(cell)) << cell;
    // Cell 6 is grass, and its corner must stay unmarked.
    EXPECT_FALSE(cells.Red(6, QPoint(0, 0)));

    // The clearing pass walks the same way silently and leaves no red behind.
    RecordingFeedback silent;
    // Swapping the colours clears the marks; a hidden walk neither pauses nor reports.
    CheckWalk(cells, CheckRed, RoadBlack, false, silent);
    EXPECT_TRUE(silent.events.isEmpty());
    for (int cell : order)
        EXPECT_FALSE(cells.Red(cell)) << cell;
}

TEST(CheckWalk, FailuresBeepOrReportOnlyWhenVisible)
{
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, int>> changes;
        QStringList visibleEvents;
        int marked;
    };
    const QString pause = QStringLiteral("pause 350");
    // When visible, each marked cell adds one pause before the outcome: "broken" marks 17 and 18
    // and runs into grass at 19; "off the edge" lays a west-east straight at 19, so the walk marks
    // three cells and leaves the grid eastward.
    const std::vector<Case> cases = {
        {"no start", {{17, 12}, {12, 11}, {7, 12}}, {"error: cannot find start position for check"}, 0},
        {"empty start", {{17, 0}}, {"beep"}, 0},
        {"broken", {{19, 12}}, {pause, pause, "beep"}, 2},
        {"off the edge", {{19, 6}}, {pause, pause, pause, "beep"}, 3},
    };
    for (const Case &c : cases) {
        CellCodes codes = Oval;
        for (auto [cell, code] : c.changes)
            codes[cell] = code;
        // Each case also runs hidden, which must mark the same cells with no events at all.
        for (bool visible : {true, false}) {
            TestCells cells(codes);
            RecordingFeedback feedback;
            CheckWalk(cells, RoadBlack, CheckRed, visible, feedback);
            EXPECT_EQ(feedback.events, visible ? c.visibleEvents : QStringList()) << c.what;
            EXPECT_EQ(int(cells.shown.size()), c.marked) << c.what;
        }
    }
}

TEST(CheckWalk, CrossingRunBothWaysIsMarkedWhole)
{
    // The road climbs from 17 through the crossing at 12, loops by 7, 6 and 11, crosses 12 again
    // heading east, and goes on by 13 and 18; the two passes together must turn the middle and all
    // four arms red.
    CellCodes codes;
    codes.fill(12);
    codes[17] = 5;
    codes[12] = 7;
    codes[7] = 4;
    codes[6] = 3;
    codes[11] = 1;
    codes[13] = 4;
    codes[18] = 2;
    TestCells cells(codes);
    RecordingFeedback feedback;
    CheckWalk(cells, RoadBlack, CheckRed, false, feedback);
    for (QPoint at : {QPoint(25, 25), QPoint(25, 5), QPoint(25, 47), QPoint(2, 25), QPoint(50, 25)})
        EXPECT_TRUE(cells.Red(12, at)) << at.x() << "," << at.y();
}
