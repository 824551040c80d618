// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogwatcher.h"
#include "formfixture.h"
#include "scriptedrandom.h"
#include "ui/drawgrid.h"
#include "ui/mainform.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tumblor;
using namespace tumblor::tests;

namespace {

// Adds nothing to FormTest. Each test gets a shown window with its own folder for the player's
// files, and a scripted dealer that puts a rock of colour 1 in every cell.
class MainFormTest : public FormTest
{};

} // namespace

TEST_F(MainFormTest, OpensWithNoGameOnAndTheControlsOfItsDesign)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tumblor II"));
    EXPECT_EQ(form.centralWidget()->size(), QSize(415, 420));
    EXPECT_EQ(form.grid()->geometry(), QRect(8, 0, 400, 400));
    EXPECT_FALSE(form.grid()->isEnabled());
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:0"));
    for (const char *name : {"mgame", "minfo"})
        EXPECT_TRUE(form.findChild<QMenu *>(QLatin1String(name))) << name;
    for (const char *name : {"menustart", "menuexit", "minfoitem"})
        EXPECT_TRUE(form.findChild<QAction *>(QLatin1String(name))) << name;

    // Before the first game the grid takes no clicks.
    QTest::mousePress(form.grid(), Qt::LeftButton, {}, QPoint(Centre(2), Centre(2)));
    // The grid is disabled until a game starts, so this press never starts a drag and Dragging
    // stays false.
    EXPECT_FALSE(form.game().Dragging);
}

TEST_F(MainFormTest, StartGameDealsAndDrawsTheBoard)
{
    StartFromMenu();
    EXPECT_TRUE(form.grid()->isEnabled());
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:0"));
    EXPECT_EQ(form.game().board.Kinds[7][7], Rock);
    // UniformRocks deals rock of colour 1 to every cell, so the grabbed pixels of the cell must
    // match the R1 picture exactly.
    EXPECT_EQ(CellOnScreen(7, 7), Picture(QStringLiteral("R1")));
}

TEST_F(MainFormTest, OneMoveByMousePressAndRelease)
{
    StartFromMenu();
    Board &board = form.game().board;
    board.Kinds[3][12] = Paper;
    board.Colours[3][12] = 5;
    // The board was changed directly, not through the form, so this redraw is needed. Without it
    // the grid would still show the rock the dealer put there.
    form.DrawBoard();

    QTest::mousePress(form.grid(), Qt::LeftButton, {}, QPoint(Centre(3), Centre(12)));
    EXPECT_TRUE(form.game().Dragging);
    // While the drag lasts, the origin cell shows the empty picture and an override cursor is
    // pushed. The release undoes both.
    EXPECT_EQ(CellOnScreen(3, 12), Picture(QStringLiteral("E"))) << "the dragged tile looks lifted";
    EXPECT_TRUE(QGuiApplication::overrideCursor());
    QTest::mouseRelease(form.grid(), Qt::LeftButton, {}, QPoint(Centre(4), Centre(12)));

    EXPECT_EQ(board.Kinds[4][12], Paper);
    EXPECT_EQ(board.Colours[4][12], 5);
    // Paper of colour 5 beats rock, so the move is taken. The top cell of the origin column is
    // left empty, and the screen shows it so.
    EXPECT_EQ(board.Kinds[3][1], Empty);
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:1"));
    EXPECT_EQ(CellOnScreen(4, 12), Picture(QStringLiteral("P5")));
    EXPECT_EQ(CellOnScreen(3, 1), Picture(QStringLiteral("E")));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(MainFormTest, ARefusedDropShowsTheOriginTileAgain)
{
    StartFromMenu();
    // Drops are taken only to the left or right, so this drop is refused and the lifted rock is
    // drawn back in its cell.
    Drag(3, 5, 3, 6); // onto the cell below
    EXPECT_EQ(form.game().board.Score, 0);
    EXPECT_EQ(CellOnScreen(3, 5), Picture(QStringLiteral("R1")));
    EXPECT_FALSE(QGuiApplication::overrideCursor());
}

TEST_F(MainFormTest, YouWinIsShownOnceAfterTheTenthEmptiedColumn)
{
    StartFromMenu();
    Board &board = form.game().board;
    // Each of columns 1..11 keeps only its bottom tile, a paper; column 12 stays full of rocks.
    for (int col = 1; col <= 11; ++col) {
        for (int row = 1; row < BoardSize; ++row)
            board.Kinds[col][row] = Empty;
        board.Kinds[col][BoardSize] = Paper;
        board.Colours[col][BoardSize] = 3;
    }
    form.DrawBoard();

    // The watcher is created after the board is set up, so it is live when the win message
    // appears. It accepts the box and keeps the box's text and title.
    DialogWatcher watcher;
    // Each paper takes its right neighbour's place, same colour, emptying its own column.
    for (int col = 1; col <= 10; ++col)
        Drag(col, BoardSize, col + 1, BoardSize);
    EXPECT_EQ(board.ClearedColumns, 10);
    // Each of the ten moves empties a column. The label 1010 equals 10 × (ColumnBonus + 1) only
    // when ColumnBonus is 100.
    EXPECT_EQ(board.Score, 10 * (ColumnBonus + 1));
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:1010"));
    EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("You win")});
    // The box is titled with the application name set in the fixture, not with the window title.
    EXPECT_EQ(watcher.titles, QStringList{QStringLiteral("RPS Tumblor")});

    // The eleventh emptied column (paper over rock) shows nothing more.
    Drag(11, BoardSize, 12, BoardSize);
    // Column 12 holds rocks of colour 1, so paper of colour 3 takes one by kind. The count passes
    // ten, yet no second message appears.
    EXPECT_EQ(board.ClearedColumns, 11);
    EXPECT_EQ(watcher.texts.size(), 1);
}

TEST_F(MainFormTest, TheRulesMessageHasItsLinesAndTheBoardIsRedrawnAfterIt)
{
    // The rules text separates its lines with carriage returns. The box shown below must carry the
    // same seven lines, split by line feeds.
    const QStringList lines = Tmain::rulesText().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ROCK PAPER SCISSORS TUMBLOR")));
    EXPECT_EQ(lines[1], QString());
    EXPECT_EQ(lines[2], QStringLiteral("Collapse tiles by dragging tile over another to the left or right."));
    EXPECT_EQ(lines[3], QStringLiteral("- paper tiles can collapse rock tiles"));
    EXPECT_EQ(lines[4], QStringLiteral("- scissor tiles can collapse paper tiles"));
    EXPECT_EQ(lines[5], QStringLiteral("- rock tiles can collapse scissor tiles"));
    EXPECT_EQ(lines[6], QStringLiteral("  tiles of same color can collapse each other."));
    EXPECT_FALSE(Tmain::rulesText().contains(QLatin1Char('\n')));

    StartFromMenu();
    // A lifted tile stays lifted until the next redraw; closing the rules box is one.
    QTest::mousePress(form.grid(), Qt::LeftButton, {}, QPoint(Centre(2), Centre(2)));
    // A right press during a drag abandons the drag without a redraw, so the cell keeps the empty
    // picture.
    QTest::mousePress(form.grid(), Qt::RightButton, {}, QPoint(Centre(2), Centre(2)));
    EXPECT_FALSE(form.game().Dragging);
    EXPECT_EQ(CellOnScreen(2, 2), Picture(QStringLiteral("E")));

    DialogWatcher watcher;
    form.findChild<QAction *>(QStringLiteral("minfoitem"))->trigger();
    ASSERT_EQ(watcher.texts.size(), 1);
    EXPECT_EQ(watcher.texts[0].split(QLatin1Char('\n')), lines);
    // Closing the rules box redraws the board, which puts the rock back on screen.
    EXPECT_EQ(CellOnScreen(2, 2), Picture(QStringLiteral("R1")));
    // Pops the cursor that the left press pushed, so later checks of overrideCursor in the same
    // process start from none.
    QGuiApplication::restoreOverrideCursor();
}

TEST_F(MainFormTest, StartingAgainDealsANewBoardAndResetsTheScore)
{
    StartFromMenu();
    // Both tiles have the same colour, so rock may take rock.
    Drag(3, 12, 4, 12); // rock onto rock of the same colour
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:1"));
    StartFromMenu();
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:0"));
    // The dealer deals from a fresh copy of its script each time. The new board is all rocks
    // again, so the cell the move emptied is filled.
    EXPECT_EQ(form.game().board.Kinds[3][1], Rock);
}

TEST(TilePictures, AllThirtyOneAre32By32WithAtMostSixteenColours)
{
    QStringList names{QStringLiteral("E")};
    for (const char *letter : {"R", "S", "P"})
        for (int colour = 1; colour <= ColourCount; ++colour)
            names.append(QStringLiteral("%1%2").arg(QLatin1String(letter)).arg(colour));
    // The names are the empty picture plus rock, scissors and paper in each colour. That gives 1 +
    // 3 × ColourCount = 31 only when ColourCount is 10, which S10 below needs.
    for (const QString &name : names) {
        const QImage image(QStringLiteral(":/tiles/%1.png").arg(name));
        ASSERT_FALSE(image.isNull()) << qPrintable(name);
        EXPECT_EQ(image.size(), QSize(32, 32)) << qPrintable(name);
        QSet<QRgb> colours;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                colours.insert(image.pixel(x, y));
        // A set keeps each RGB value once, so its size is the number of distinct colours in the
        // picture.
        EXPECT_LE(colours.size(), 16) << qPrintable(name);
    }
    EXPECT_EQ(QImage(QStringLiteral(":/tiles/E.png")).pixel(5, 5), qRgb(192, 192, 192));
    // The tile colour shows in the background of every tile of that colour.
    EXPECT_EQ(QImage(QStringLiteral(":/tiles/P1.png")).pixel(3, 3), qRgb(0, 0, 255));
    EXPECT_EQ(QImage(QStringLiteral(":/tiles/S10.png")).pixel(3, 3), qRgb(191, 0, 0));
}
