// SPDX-License-Identifier: GPL-3.0-or-later
// The table zoomed and on scaled displays: what is shown where, and play through the window at any zoom
// landing exactly where it lands at 1:1. A 5 x 5 puzzle of a 100 x 100 picture: cells of 20 x 20 pixels,
// boxes of 40 x 40.
#include "fixtures.h"
#include "game/bitmaps.h"
#include "game/game.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

class ZoomTest : public ::testing::Test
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
        // Piece 0 where the picture is put together, the others apart on a grid to its right.
        for (int id = 0; id < game.puzzle().total(); ++id) {
            p(id).x = id == 0 ? 260 : 400 + (id % 5) * 60;
            p(id).y = id == 0 ? 200 : 180 + (id / 5) * 60;
        }
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    }

    Piece &p(int id) { return game.puzzle().piece(id); }
    static QPoint centre(const Piece &piece) { return QPoint(piece.x + piece.w / 2, piece.y + piece.h / 2); }
    QPoint placeBeside(int anchor, int id)
    {
        return QPoint(p(anchor).x + p(id).srcX - p(anchor).srcX, p(anchor).y + p(id).srcY - p(anchor).srcY);
    }

    // Where the pointer is put in the window to point at a table pixel: its middle.
    QPointF inWindow(QPoint table) const
    {
        const QPoint scroll = game.table().scroll();
        const double zoom = game.view().zoom();
        return QPointF((table.x() - scroll.x() + 0.5) * zoom, (table.y() - scroll.y() + 0.5) * zoom);
    }

    // Drags piece `id` through the window, by its middle, so that its box's corner ends at `to`.
    DropOutcome dragTo(int id, QPoint to)
    {
        const QPoint grab = centre(p(id));
        EXPECT_TRUE(game.press(inWindow(grab)));
        game.dragStep(inWindow(grab + (to - QPoint(p(id).x, p(id).y))));
        return game.drop();
    }

    // What the window shows, painted on an image of the window's size at the display's pixel ratio.
    QImage screen(qreal ratio)
    {
        const QSize client = game.view().client();
        QImage image(client * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        game.view().paint(painter, QRect(QPoint(0, 0), client));
        return image;
    }

    QTemporaryDir dir;
    FakeClock clock;
    MessageLog log;
    Game game;
};

struct JoinCase
{
    double zoom;
    QPoint off; // how far from its place the piece is dropped, in table pixels
    bool joins;
};

class ZoomJoinTest : public ZoomTest, public ::testing::WithParamInterface<JoinCase>
{
};

// A drop through the window at any zoom snaps, joins and scores exactly as the same drop at 1:1.
TEST_P(ZoomJoinTest, AJoinAtAnyZoomLandsWhereItLandsAtActualSize)
{
    const JoinCase c = GetParam();
    // Piece 1 near piece 0, both in sight at every zoom.
    p(1).x = 330;
    p(1).y = 250;
    game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    game.view().setZoom(c.zoom, QPointF(0, 0));
    game.table().scrollTo(QPoint(240, 180));
    ASSERT_DOUBLE_EQ(game.view().zoom(), c.zoom);
    const QPoint home = placeBeside(0, 1);

    const DropOutcome outcome = dragTo(1, home + c.off);

    EXPECT_EQ(outcome.joins, c.joins ? 1 : 0);
    EXPECT_EQ(game.puzzle().pieceTable(1).group == game.puzzle().pieceTable(0).group, c.joins);
    // The dropped piece lies where it was let go, to the table pixel; a join pulls its neighbour
    // exactly into place beside it, as at 1:1.
    EXPECT_EQ(QPoint(p(1).x, p(1).y), home + c.off);
    EXPECT_EQ(QPoint(p(0).x, p(0).y), QPoint(260, 200) + (c.joins ? c.off : QPoint()));
    if (c.joins) {
        EXPECT_EQ(placeBeside(0, 1), QPoint(p(1).x, p(1).y));
        EXPECT_EQ(game.puzzle().score(), 25 - 1);
    }
    // What changed is shown again where the zoom shows it.
    EXPECT_TRUE(outcome.windowArea.contains(game.view().toWindow(QRect(p(1).x, p(1).y, p(1).w, p(1).h))));
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomJoinTest,
    ::testing::Values(JoinCase{1.0, {5, -5}, true}, JoinCase{0.5, {0, 0}, true}, JoinCase{0.5, {5, -5}, true},
                      JoinCase{0.5, {-5, 3}, true}, JoinCase{0.5, {6, 0}, false}, JoinCase{2.0, {0, 0}, true},
                      JoinCase{2.0, {-5, 5}, true}, JoinCase{2.0, {0, -6}, false}, JoinCase{0.25, {3, 3}, true},
                      JoinCase{4.0, {-6, 5}, false}, JoinCase{1.0 / 3, {5, 5}, true}));

struct ShowCase
{
    double zoom;
    qreal ratio;
};

// Large pieces, so that a pixel of the window far from a piece's outline is its picture at any zoom:
// 25 pieces of an 800 x 600 picture, cells of 160 x 120, laid out apart in rows.
class ZoomShowTest : public ZoomTest, public ::testing::WithParamInterface<ShowCase>
{
protected:
    void SetUp() override
    {
        ZoomTest::SetUp();
        ASSERT_EQ(game.NewPicture(writePicture(dir, QStringLiteral("large.bmp"), 800, 600), false), 0);
        ASSERT_TRUE(game.BuildPuzzle(false));
        for (int id = 0; id < game.puzzle().total(); ++id) {
            p(id).x = 10 + (id % 6) * 340;
            p(id).y = 10 + (id / 6) * 260;
        }
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    }

    void expectPictureOf(const Piece &piece, QRgb shown) const
    {
        const QRgb picture = pictureColour(piece.srcX + piece.w / 2, piece.srcY + piece.h / 2, 800, 600);
        EXPECT_NEAR(qRed(shown), qRed(picture), 6) << "piece " << piece.id;
        EXPECT_NEAR(qGreen(shown), qGreen(picture), 6) << "piece " << piece.id;
    }
};

// At every zoom and pixel ratio each piece is shown where the zoom puts it, with its part of the
// picture; a dragged piece follows the pointer.
TEST_P(ZoomShowTest, PiecesAreShownWhereTheZoomPutsThemAndFollowThePointer)
{
    const ShowCase c = GetParam();
    game.view().setDevicePixelRatio(c.ratio);
    game.view().setZoom(c.zoom, QPointF(0, 0));
    const QSize visible = game.table().visibleSize().boundedTo(QSize(TableWidth, TableHeight));
    const QPoint grab = centre(p(7));
    game.table().scrollTo(grab - QPoint(visible.width() / 2, visible.height() / 2));
    const QRectF window(QPointF(0, 0), QSizeF(game.view().client()));
    QImage shown = screen(c.ratio);
    for (int id = 0; id < game.puzzle().total(); ++id) {
        const QPointF at = inWindow(centre(p(id)));
        if (window.contains(at))
            expectPictureOf(p(id), shown.pixel((at * c.ratio).toPoint()));
    }

    // Piece 7 is dragged from the middle of the window towards its bottom right corner.
    ASSERT_TRUE(game.press(inWindow(grab)));
    const QPoint target = game.table().scroll() + QPoint(visible.width() * 9 / 10, visible.height() * 9 / 10);
    const QPointF to = inWindow(target);
    game.dragStep(to);
    shown = screen(c.ratio);
    expectPictureOf(p(7), shown.pixel((to * c.ratio).toPoint()));
    if (!QRect(p(7).x, p(7).y, p(7).w, p(7).h).contains(grab)) {
        EXPECT_EQ(shown.pixel((inWindow(grab) * c.ratio).toPoint()), BackgroundColour) << "its old place is empty";
    }
    game.drop();
    shown = screen(c.ratio);
    expectPictureOf(p(7), shown.pixel((to * c.ratio).toPoint()));
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomShowTest,
                         ::testing::Values(ShowCase{1.0, 1.0}, ShowCase{0.25, 1.0}, ShowCase{1.0 / 3, 1.0},
                                           ShowCase{0.5, 1.0}, ShowCase{2.0 / 3, 1.0}, ShowCase{1.5, 1.0},
                                           ShowCase{2.0, 1.0}, ShowCase{4.0, 1.0}, ShowCase{1.0, 2.0},
                                           ShowCase{0.5, 2.0}, ShowCase{2.0, 2.0}, ShowCase{1.0, 1.5}));

// On a display scaled by two the pieces are drawn at the display's own pixels: their outlines are
// smooth curves, not the table's pixels doubled, which would make every 2 x 2 block of one colour.
TEST_F(ZoomTest, OnADisplayScaledByTwoOutlinesAreDrawnAtTheDisplaysPixels)
{
    game.view().setDevicePixelRatio(2.0);
    const QImage shown = screen(2.0);
    const Piece &piece = p(12);
    bool finerThanTablePixels = false;
    for (int y = 2 * piece.y; y < 2 * (piece.y + piece.h) && !finerThanTablePixels; y += 2) {
        for (int x = 2 * piece.x; x < 2 * (piece.x + piece.w); x += 2) {
            const QRgb corner = shown.pixel(x, y);
            if (shown.pixel(x + 1, y) != corner || shown.pixel(x, y + 1) != corner ||
                shown.pixel(x + 1, y + 1) != corner) {
                finerThanTablePixels = true;
                break;
            }
        }
    }
    EXPECT_TRUE(finerThanTablePixels);
}

TEST_F(ZoomTest, ZoomingKeepsThePointUnderTheAnchorAndTheWholeTableFits)
{
    // The table's middle under the anchor, where every zoom from a half up can keep it.
    const QPointF anchor(400, 300);
    game.table().scrollTo(QPoint(1024 - 400, 768 - 300));
    const QPoint held = game.view().toTable(anchor);
    for (double zoom : {2.0, 4.0, 1.5, 0.5, 2.0 / 3, 1.0}) {
        SCOPED_TRACE(zoom);
        game.view().setZoom(zoom, anchor);
        const QPoint now = game.view().toTable(anchor);
        EXPECT_LE(std::abs(now.x() - held.x()), 1);
        EXPECT_LE(std::abs(now.y() - held.y()), 1);
    }
    // At a quarter the whole table is in sight: nothing to scroll.
    game.view().setZoom(0.25, anchor);
    EXPECT_EQ(game.table().scroll(), QPoint(0, 0));
    // Never beyond a quarter or four times.
    game.view().setZoom(0.1);
    EXPECT_DOUBLE_EQ(game.view().zoom(), MinimumZoom);
    game.view().setZoom(9);
    EXPECT_DOUBLE_EQ(game.view().zoom(), MaximumZoom);
    EXPECT_DOUBLE_EQ(nextZoomIn(MaximumZoom), MaximumZoom);
    EXPECT_DOUBLE_EQ(nextZoomOut(MinimumZoom), MinimumZoom);
    EXPECT_DOUBLE_EQ(nextZoomIn(1.0), 1.5);
    EXPECT_DOUBLE_EQ(nextZoomOut(1.0), 2.0 / 3);

    game.view().zoomToWholeTable();
    EXPECT_EQ(game.table().scroll(), QPoint(0, 0));
    const QRect table = game.view().toWindow(QRect(0, 0, TableWidth, TableHeight));
    EXPECT_TRUE(QRect(QPoint(-1, -1), game.view().client() + QSize(2, 2)).contains(table));
    EXPECT_TRUE(table.width() >= 799 || table.height() >= 599) << "it fills the window one way";
}

TEST_F(ZoomTest, LinesAndTheWindowsEdgeScrollByTenWindowPixelsAtAnyZoom)
{
    struct Case
    {
        double zoom;
        int line; // in table pixels
    };
    for (const Case c : {Case{1.0, 10}, Case{2.0, 5}, Case{4.0, 3}, Case{0.5, 20}}) {
        SCOPED_TRACE(c.zoom);
        game.view().setZoom(c.zoom, QPointF(0, 0));
        game.table().scrollTo(QPoint(200, 100));
        EXPECT_EQ(game.table().scrollLine(), c.line);
        const QPoint grab = centre(p(0));
        ASSERT_TRUE(game.press(inWindow(grab)));
        bool scrolled = false;
        // Beyond the window's left edge: one line, the piece held at the edge.
        game.dragStep(QPointF(-30, inWindow(grab).y()), &scrolled);
        EXPECT_TRUE(scrolled);
        EXPECT_EQ(game.table().scroll(), QPoint(200 - c.line, 100));
        EXPECT_EQ(centre(p(0)).x(), 200 - c.line);
        game.drop();
        p(0).x = 260;
        p(0).y = 200;
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
    }
}

} // namespace
