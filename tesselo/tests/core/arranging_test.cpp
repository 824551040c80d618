// SPDX-License-Identifier: GPL-3.0-or-later
// Arranging the loose pieces: rows on the table, edge pieces first, joined groups left alone.
#include "core/tablesize.h"
#include "puzzle_fixture.h"

#include <algorithm>
#include <vector>

using namespace tesselo;

namespace {

const QRect WholeTable(0, 0, TableWidth, TableHeight);

class ArrangingTest : public PuzzleTest
{
protected:
    // Puts piece `id` in its place beside piece `anchor` and drops it there, joining the two groups.
    void join(int anchor, int id)
    {
        Piece &q = puzzle.piece(id);
        const Piece &a = p(anchor);
        q.x = a.x + q.srcX - a.srcX;
        q.y = a.y + q.srcY - a.srcY;
        puzzle.liftGroup(q);
        ASSERT_GT(puzzle.joinDroppedGroup().joins, 0);
    }

    // A group of the top-left 2 x 2 pieces, its first piece at `at`.
    void makeGroupAt(QPoint at)
    {
        puzzle.piece(0).x = at.x();
        puzzle.piece(0).y = at.y();
        join(0, 1);
        join(0, puzzle.cols());
        join(1, puzzle.cols() + 1);
    }

    bool loose(int id) const
    {
        return puzzle.pieceTable(id).group == id && puzzle.pieceTable(id).next == id;
    }

    QRect shapeOnTable(int id) const { return puzzle.shapeInBox(id).translated(p(id).x, p(id).y); }

    bool isEdge(int id) const
    {
        const int row = id / puzzle.cols();
        const int column = id % puzzle.cols();
        return row == 0 || column == 0 || row == puzzle.rows() - 1 || column == puzzle.cols() - 1;
    }

    std::vector<QPoint> places() const
    {
        std::vector<QPoint> at;
        for (int id = 0; id < puzzle.total(); ++id)
            at.emplace_back(p(id).x, p(id).y);
        return at;
    }
};

struct ArrangeCase
{
    int width;
    int height;
    int count;
    int style;
    bool roomy; // whether the table holds every loose piece with room around it
};

class ArrangeRowsTest : public ArrangingTest, public ::testing::WithParamInterface<ArrangeCase>
{
};

TEST_P(ArrangeRowsTest, LoosePiecesLieApartOnTheTableClearOfTheGroupsThatStay)
{
    const ArrangeCase c = GetParam();
    cut(c.width, c.height, c.count, c.style, 5);
    makeGroupAt(QPoint(900, 700));
    std::vector<PieceEntry> links;
    for (int id = 0; id < puzzle.total(); ++id)
        links.push_back({nullptr, puzzle.pieceTable(id).next, puzzle.pieceTable(id).group});
    const std::vector<QPoint> before = places();

    const QRect changed = puzzle.arrangeLoosePieces(WholeTable);

    std::vector<int> moved;
    for (int id = 0; id < puzzle.total(); ++id) {
        SCOPED_TRACE(testing::Message() << "piece " << id);
        EXPECT_EQ(puzzle.pieceTable(id).next, links[std::size_t(id)].next);
        EXPECT_EQ(puzzle.pieceTable(id).group, links[std::size_t(id)].group);
        if (!loose(id)) {
            EXPECT_EQ(QPoint(p(id).x, p(id).y), before[std::size_t(id)]) << "a joined piece stays";
            continue;
        }
        moved.push_back(id);
        EXPECT_TRUE(WholeTable.contains(QRect(p(id).x, p(id).y, p(id).w, p(id).h))) << "its box stays on the table";
        EXPECT_TRUE(changed.contains(QRect(p(id).x, p(id).y, p(id).w, p(id).h)));
    }
    ASSERT_EQ(int(moved.size()), puzzle.total() - 4);
    for (int a : moved) {
        for (int b = 0; b < puzzle.total(); ++b) {
            const bool apart = !shapeOnTable(a).intersects(shapeOnTable(b));
            if (!loose(b)) {
                EXPECT_TRUE(apart) << a << " lies on the group's piece " << b;
            } else if (c.roomy && a != b) {
                EXPECT_TRUE(apart) << a << " and " << b << " overlap";
            }
        }
    }
    // However close together, no piece hides another: the middle of each is its own.
    for (int id = 0; id < puzzle.total(); ++id) {
        const QPoint middle(p(id).x + p(id).w / 2, p(id).y + p(id).h / 2);
        const Piece *picked = puzzle.pieceAt(middle);
        EXPECT_EQ(picked ? picked->id : -1, id);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, ArrangeRowsTest,
                         ::testing::Values(ArrangeCase{640, 480, 250, 1, true}, ArrangeCase{1024, 768, 1000, 1, false},
                                           ArrangeCase{500, 500, 25, 0, true}, ArrangeCase{1200, 200, 100, 1, true}));

TEST_F(ArrangingTest, EdgePiecesComeFirstInTheRowsAndASecondArrangementMovesNothing)
{
    cut(640, 480, 250, 1, 9);
    puzzle.arrangeLoosePieces(WholeTable);

    // Reading the rows as text, top row first: every edge piece comes before every other piece.
    const auto centre = [this](int id) { return shapeOnTable(id).center(); };
    const auto readBefore = [&centre](int a, int b) {
        const QPoint ca = centre(a);
        const QPoint cb = centre(b);
        return std::abs(ca.y() - cb.y()) <= 2 ? ca.x() < cb.x() : ca.y() < cb.y();
    };
    for (int e = 0; e < puzzle.total(); ++e) {
        for (int i = 0; i < puzzle.total(); ++i) {
            if (isEdge(e) && !isEdge(i)) {
                EXPECT_TRUE(readBefore(e, i)) << "edge piece " << e << " after piece " << i;
            }
        }
    }
    // The pieces are not laid out in the picture's order, which would give the puzzle away: few of the
    // second row's pieces lie right beside their neighbour in the picture.
    const auto besideInTheRows = [&centre, this](int a, int b) {
        const QPoint d = centre(b) - centre(a);
        return std::abs(d.y()) <= 2 && d.x() > 0 && d.x() <= p(a).w;
    };
    int pairs = 0;
    int beside = 0;
    for (int id = puzzle.cols() + 1; id + 1 < 2 * puzzle.cols() - 1; ++id, ++pairs)
        beside += besideInTheRows(id, id + 1) ? 1 : 0;
    EXPECT_LT(beside, pairs / 2);

    const std::vector<QPoint> first = places();
    puzzle.arrangeLoosePieces(WholeTable);
    EXPECT_EQ(places(), first);
}

TEST_F(ArrangingTest, AFinishedPuzzleHasNothingToArrange)
{
    cut(100, 100, 25, 1);
    for (int id = 1; id < puzzle.total(); ++id)
        join(id % 5 == 0 ? id - 5 : id - 1, id);
    ASSERT_TRUE(puzzle.isFinished());
    const std::vector<QPoint> before = places();
    EXPECT_TRUE(puzzle.arrangeLoosePieces(WholeTable).isEmpty());
    EXPECT_EQ(places(), before);
}

TEST_F(ArrangingTest, PiecesTooLargeForTheRowsStillEndOnTheTable)
{
    // 25 pieces of a picture nearly as large as the table: their boxes are 720 x 560 pixels.
    cut(1800, 1400, 25, 1);
    makeGroupAt(QPoint(200, 100));
    puzzle.arrangeLoosePieces(WholeTable);
    for (int id = 0; id < puzzle.total(); ++id)
        EXPECT_TRUE(WholeTable.intersects(shapeOnTable(id))) << "piece " << id << " can still be picked up";
}

} // namespace
