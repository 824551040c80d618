// SPDX-License-Identifier: GPL-3.0-or-later
// The game without its windows: dragging, joining and scoring on a 5 x 5 puzzle of a 100 x 100 picture,
// whose cells are 20 x 20 pixels and whose boxes are 40 x 40.
#include "fixtures.h"
#include "game/bitmaps.h"
#include "game/game.h"
#include "gdi/blit.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

class GameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        game.setClock(&clock);
        game.view().resize(QSize(800, 600));
        game.settings().pieceCount = 25;
        game.settings().pieceStyle = 1;
        game.random().seed(7);
        ASSERT_EQ(game.NewPicture(writePicture(dir, QStringLiteral("square.bmp"), 100, 100), false), 0);
        ASSERT_TRUE(game.BuildPuzzle(false));
        ASSERT_EQ(puzzle().total(), 25);
        layOut();
    }

    const Puzzle &puzzle() const { return game.puzzle(); }
    Piece &p(int id) { return game.puzzle().piece(id); }
    static QPoint centre(const Piece &piece) { return QPoint(piece.x + piece.w / 2, piece.y + piece.h / 2); }

    // Seconds of play go by.
    void play(int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            game.tick();
    }

    // Piece 0 near the top left, where the picture is put together; every other piece on its own spot
    // of a grid to the right, none overlapping.
    void layOut()
    {
        for (int id = 0; id < puzzle().total(); ++id) {
            p(id).x = id == 0 ? 60 : 300 + (id % 5) * 60;
            p(id).y = id == 0 ? 60 : 40 + (id / 5) * 60;
        }
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    }

    // Where piece `id` belongs when piece `anchor` lies where it lies.
    QPoint placeBeside(int anchor, int id)
    {
        return QPoint(p(anchor).x + p(id).srcX - p(anchor).srcX, p(anchor).y + p(id).srcY - p(anchor).srcY);
    }

    // Drags piece `id` by its middle so that its box's corner ends at `to`, and drops it.
    DropOutcome dragTo(int id, QPoint to)
    {
        const QPoint grab = centre(p(id));
        EXPECT_TRUE(game.press(grab));
        game.dragStep(grab + (to - QPoint(p(id).x, p(id).y)));
        return game.drop();
    }

    bool sameGroup(int a, int b) const { return puzzle().pieceTable(a).group == puzzle().pieceTable(b).group; }

    QTemporaryDir dir;
    FakeClock clock;
    MessageLog log;
    Game game;
};

TEST_F(GameTest, ANewPuzzleStartsWithOnePiecePlacedAndTheClockRunning)
{
    EXPECT_EQ(puzzle().placed(), 1);
    EXPECT_EQ(puzzle().score(), 0);
    EXPECT_EQ(puzzle().elapsed(), 0);
    EXPECT_TRUE(clock.running);
    EXPECT_FALSE(game.isDirty());
}

struct SnapCase
{
    int dx;
    int dy;
    bool joins;
};

class SnapTest : public GameTest, public ::testing::WithParamInterface<SnapCase>
{
};

TEST_P(SnapTest, APieceJoinsItsNeighbourWithinFivePixelsInEachAxis)
{
    const SnapCase c = GetParam();
    play(12);
    const QPoint home = placeBeside(0, 1);
    const DropOutcome outcome = dragTo(1, home + QPoint(c.dx, c.dy));

    EXPECT_EQ(outcome.joins, c.joins ? 1 : 0);
    EXPECT_EQ(sameGroup(0, 1), c.joins);
    EXPECT_TRUE(game.isDirty());
    // The dropped piece stays where it was let go.
    EXPECT_EQ(QPoint(p(1).x, p(1).y), home + QPoint(c.dx, c.dy));
    if (c.joins) {
        // The neighbour is pulled exactly into place beside it; the first join after 12 seconds scores
        // 25 - 1 - 12 + 0.
        EXPECT_EQ(placeBeside(0, 1), QPoint(p(1).x, p(1).y));
        EXPECT_EQ(puzzle().score(), 12);
        EXPECT_EQ(puzzle().placed(), 2);
        EXPECT_EQ(puzzle().lastJoin(), 12);
    } else {
        EXPECT_EQ(QPoint(p(0).x, p(0).y), QPoint(60, 60));
        EXPECT_EQ(puzzle().score(), 0);
        EXPECT_EQ(puzzle().placed(), 1);
        EXPECT_EQ(puzzle().lastJoin(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Tolerance, SnapTest,
                         ::testing::Values(SnapCase{0, 0, true}, SnapCase{5, 5, true}, SnapCase{-5, 5, true},
                                           SnapCase{5, -5, true}, SnapCase{6, 0, false},
                                           SnapCase{0, -6, false}, SnapCase{-6, 5, false}));

TEST_F(GameTest, AJoinLongAfterTheLastScoresOne)
{
    dragTo(1, placeBeside(0, 1));
    ASSERT_EQ(puzzle().score(), 24);
    play(400);
    dragTo(2, placeBeside(1, 2));
    EXPECT_EQ(puzzle().score(), 25);
    EXPECT_EQ(puzzle().placed(), 3);
}

TEST_F(GameTest, ADropBetweenTwoGroupsJoinsBothAndScoresTwice)
{
    // Pieces 0 and 2 lie in place but are not neighbours; piece 1 fits between them.
    const QPoint beside0 = placeBeside(0, 2);
    p(2).x = beside0.x();
    p(2).y = beside0.y();
    game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));

    const DropOutcome outcome = dragTo(1, placeBeside(0, 1));

    EXPECT_EQ(outcome.joins, 2);
    // The second join's gain counts the first: 24, then 23.
    EXPECT_EQ(puzzle().score(), 24 + 23);
    EXPECT_EQ(puzzle().placed(), 3);
    EXPECT_TRUE(sameGroup(0, 1));
    EXPECT_TRUE(sameGroup(1, 2));
}

TEST_F(GameTest, AGroupIsDraggedWholeAndItsChainHoldsEveryMember)
{
    dragTo(1, placeBeside(0, 1));
    dragTo(5, placeBeside(0, 5));
    const QPoint before0(p(0).x, p(0).y);
    const QPoint offset1 = QPoint(p(1).x, p(1).y) - before0;

    // Grabbing piece 5 moves 0, 1 and 5 together.
    const QPoint grab = centre(p(5));
    ASSERT_TRUE(game.press(grab));
    game.dragStep(grab + QPoint(-37, 55));
    game.drop();

    EXPECT_EQ(QPoint(p(0).x, p(0).y), before0 + QPoint(-37, 55));
    EXPECT_EQ(QPoint(p(1).x, p(1).y) - QPoint(p(0).x, p(0).y), offset1);
    int members = 0;
    for (int at = puzzle().pieceTable(0).group;; at = puzzle().pieceTable(at).next) {
        ++members;
        EXPECT_EQ(puzzle().pieceTable(at).group, puzzle().pieceTable(0).group);
        if (puzzle().pieceTable(at).next == at)
            break;
    }
    EXPECT_EQ(members, 3);
    // The dragged group lies in front of every other piece.
    const Piece *front = puzzle().pieceFront();
    for (const Piece *piece = front; piece && piece != front->next->next->next; piece = piece->next)
        EXPECT_TRUE(sameGroup(piece->id, 0));
}

TEST_F(GameTest, PressingOutsideEveryShapePicksNothing)
{
    // A box's corner lies outside the piece's shape, and nothing else lies there.
    EXPECT_FALSE(game.press(QPoint(p(12).x + 1, p(12).y + 1)));
    EXPECT_FALSE(game.table().isDragging());
    EXPECT_FALSE(game.press(QPoint(5, 5)));
}

TEST_F(GameTest, PressingWhereTwoPiecesOverlapPicksTheFrontOne)
{
    // Piece 3 is moved onto piece 8 and brought to the front by dragging it there.
    dragTo(3, QPoint(p(8).x, p(8).y));
    ASSERT_EQ(puzzle().pieceFront(), &p(3));
    ASSERT_TRUE(game.press(centre(p(8))));
    EXPECT_EQ(puzzle().pieceFront(), &p(3));
    game.drop();
}

TEST_F(GameTest, DraggingBeyondTheWindowScrollsALineAndKeepsThePointerInside)
{
    game.view().resize(QSize(400, 300));
    const QPoint grab = centre(p(0));
    ASSERT_TRUE(game.press(grab));
    bool scrolled = false;
    game.dragStep(QPoint(450, grab.y()), &scrolled);
    EXPECT_TRUE(scrolled);
    EXPECT_EQ(game.table().scroll(), QPoint(10, 0));
    // The piece follows the pointer held at the window's edge, on the scrolled table.
    EXPECT_EQ(p(0).x + p(0).w / 2, 400 + 10);
    game.drop();
}

TEST_F(GameTest, AGroupCannotBeLeftOffTheTable)
{
    // A window wider than the table: the pointer can go beyond the table's right edge, the piece cannot.
    game.view().resize(QSize(2400, 1700));
    const QPoint grab = centre(p(0));
    ASSERT_TRUE(game.press(grab));
    game.dragStep(QPoint(2300, 1650));
    game.drop();
    EXPECT_LT(p(0).x, TableWidth);
    EXPECT_LT(p(0).y, TableHeight);
    EXPECT_TRUE(game.press(QPoint(TableWidth - 1, TableHeight - 1)));
    game.drop();
}

TEST_F(GameTest, TheLastJoinFinishesOnceAndStopsTheClock)
{
    int finishedDrops = 0;
    for (int id = 1; id < puzzle().total(); ++id) {
        const int anchor = id % 5 == 0 ? id - 5 : id - 1;
        finishedDrops += dragTo(id, placeBeside(anchor, id)).finished ? 1 : 0;
    }
    EXPECT_EQ(puzzle().placed(), puzzle().total());
    EXPECT_EQ(finishedDrops, 1);
    EXPECT_FALSE(clock.running);

    // Moving the finished picture shows nothing more and joins nothing.
    const int finalScore = puzzle().score();
    const DropOutcome again = dragTo(0, QPoint(p(0).x + 30, p(0).y + 30));
    EXPECT_FALSE(again.finished);
    EXPECT_EQ(again.joins, 0);
    EXPECT_EQ(puzzle().score(), finalScore);
}

TEST_F(GameTest, ArrangingMovesTheLoosePiecesOnTheTableAndWaitsForADragToEnd)
{
    dragTo(1, placeBeside(0, 1));
    game.setDirty(false);
    // Not while a group is held.
    ASSERT_TRUE(game.press(centre(p(7))));
    EXPECT_TRUE(game.arrangePieces().isEmpty());
    game.drop();
    game.setDirty(false);

    const QRect changed = game.arrangePieces();
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(game.isDirty());
    // The backing shows every piece where it now lies.
    for (int id = 2; id < puzzle().total(); ++id) {
        const Piece &piece = p(id);
        EXPECT_TRUE(changed.contains(QRect(piece.x, piece.y, piece.w, piece.h)));
        EXPECT_EQ(gdi::GetPixel(game.table().backing()->dc, centre(piece).x(), centre(piece).y()),
                  pictureColour(piece.srcX + piece.w / 2, piece.srcY + piece.h / 2, 100, 100) | 0xFF000000)
            << "piece " << id;
    }
}

TEST_F(GameTest, TheTableShowsThePiecesAndTheDraggedGroupOverTheBacking)
{
    // Before and after a drag the screen shows what the backing holds, plus the group while dragging.
    QImage screen(800, 600, QImage::Format_RGB32);
    auto paint = [&] {
        QPainter painter(&screen);
        game.view().paint(painter, screen.rect());
    };
    paint();
    const QRgb inside = screen.pixel(centre(p(6)));
    EXPECT_NE(inside, BackgroundColour);

    const QPoint grab = centre(p(6));
    ASSERT_TRUE(game.press(grab));
    game.dragStep(QPoint(100, 400));
    paint();
    EXPECT_EQ(screen.pixel(grab), BackgroundColour) << "the piece has left its old place";
    EXPECT_EQ(screen.pixel(100, 400), inside) << "and is drawn where the pointer is";
    game.drop();
    paint();
    EXPECT_EQ(screen.pixel(100, 400), inside);
}

// A picture only one cell high: its pieces' boxes are twice its height, far more than the 1.2 times the
// picture that the drag composite is first made for.
TEST(WideGroupTest, AGroupTallerThanThePictureIsDraggedWhole)
{
    QTemporaryDir dir;
    MessageLog log;
    Game game;
    game.view().resize(QSize(800, 600));
    game.settings().pieceCount = 25;
    game.settings().pieceStyle = 0;
    game.random().seed(2);
    ASSERT_EQ(game.NewPicture(writePicture(dir, QStringLiteral("strip.bmp"), 200, 20), false), 0);
    ASSERT_TRUE(game.BuildPuzzle(false));
    ASSERT_EQ(game.puzzle().rows(), 1);

    // The whole strip put together at (100, 100) as one group, saved and opened again.
    const QString path = dir.filePath(QStringLiteral("strip.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    ASSERT_TRUE(rewritePuzzle(path, [](PuzzleSnapshot &strip) {
        for (PieceRecord &r : strip.pieces) {
            r.x = 100 + r.srcX;
            r.y = 100 + r.srcY;
        }
        joinAll(strip);
    }));
    ASSERT_EQ(game.open(path), 0) << log.texts.join(QLatin1Char('\n')).toStdString();

    const Piece &middle = game.puzzle().piece(game.puzzle().total() / 2);
    const QPoint grab(middle.x + middle.w / 2, middle.y + middle.h / 2);
    ASSERT_TRUE(game.press(grab));
    game.dragStep(grab + QPoint(30, 200));

    QImage screen(800, 600, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        game.view().paint(painter, screen.rect());
    }
    // The picture's lowest rows, moved with the group, are all there.
    for (int x : {20, 106, 180}) {
        const QRgb expected = qRgb((x * 255) / 200, (18 * 255) / 20, ((x + 18) * 97) % 256);
        EXPECT_EQ(screen.pixel(100 + 30 + x, 100 + 200 + 18), expected) << "column " << x;
    }
    game.drop();
}

} // namespace
