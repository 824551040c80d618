// SPDX-License-Identifier: GPL-3.0-or-later
// The window's features beyond the first game: undo, the end of the game, hints, numbered boards, best
// scores, the colour numbers and a board that grows with the window, all driven as a player would.
#include "core/boardgenerator.h"
#include "core/dealer.h"
#include "dialogwatcher.h"
#include "formfixture.h"
#include "ui/tilepictures.h"

#include "testsupport/savefaults.h"

#include <QFile>
#include <QMenuBar>
#include <QProcess>

using namespace tumblor;
using namespace tumblor::tests;
using skarvel::testsupport::FileBytes;

namespace {

class WindowTest : public FormTest
{
protected:
    QLabel *GameOver() const { return form.findChild<QLabel *>(QStringLiteral("gameover")); }

    // Leaves tiles only in the columns given, each a stack of `height` tiles from the bottom.
    void KeepOnly(std::initializer_list<int> columns, int height = BoardSize)
    {
        Board &board = form.game().board;
        for (int col = 1; col <= BoardSize; ++col) {
            const bool kept = std::find(columns.begin(), columns.end(), col) != columns.end();
            for (int row = 1; row <= BoardSize; ++row) {
                if (!kept || row <= BoardSize - height)
                    board.Kinds[col][row] = Empty;
            }
        }
    }

    // Plays a game to its win: columns 1..10 keep one paper of colour 3 and column 11 one rock, and each
    // paper is dragged onto its right neighbour; column 12 stays full of rocks, so play goes on.
    void PlayToAWin()
    {
        StartFromMenu();
        Board &board = form.game().board;
        KeepOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
        KeepOnly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 1);
        for (int col = 1; col <= 10; ++col) {
            board.Kinds[col][BoardSize] = Paper;
            board.Colours[col][BoardSize] = 3;
        }
        for (int row = 1; row <= BoardSize; ++row)
            board.Kinds[12][row] = Rock;
        form.DrawBoard();
        for (int col = 1; col <= 10; ++col)
            Drag(col, BoardSize, col + 1, BoardSize);
    }
};

} // namespace

TEST_F(WindowTest, MovesAreTakenBackAndMadeAgainFromTheKeyboardAndTheMenu)
{
    StartFromMenu();
    EXPECT_FALSE(Action("menuundo")->isEnabled());
    Board &board = form.game().board;
    board.Kinds[3][12] = Paper;
    const Board dealt = board;
    form.DrawBoard();

    Drag(3, 12, 4, 12); // paper onto rock
    Drag(5, 12, 4, 12); // rock onto the paper, colour 1 onto colour 1
    const Board afterTwo = board;
    ASSERT_EQ(ScoreText(), QStringLiteral("SCORE:2"));
    EXPECT_TRUE(Action("menuundo")->isEnabled());
    EXPECT_FALSE(Action("menuredo")->isEnabled());

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(board, dealt);
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:0"));
    EXPECT_EQ(CellOnScreen(3, 12), Picture(QStringLiteral("P1")));
    EXPECT_EQ(CellOnScreen(5, 1), Picture(QStringLiteral("R1")));
    EXPECT_FALSE(Action("menuundo")->isEnabled());

    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Action("menuredo")->trigger();
    EXPECT_EQ(board, afterTwo);
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:2"));
    EXPECT_EQ(CellOnScreen(5, 1), Picture(QStringLiteral("E")));
    EXPECT_FALSE(Action("menuredo")->isEnabled());

    // A new deal starts a history of its own.
    StartFromMenu();
    EXPECT_FALSE(Action("menuundo")->isEnabled());
}

TEST_F(WindowTest, TheEndOfTheGameIsShownUntilAMoveIsTakenBackOrANewBoardIsDealt)
{
    StartFromMenu();
    EXPECT_FALSE(GameOver()->isVisible());
    // Two columns side by side: papers of colour 2 over rocks of colour 1, two tiles each. The papers
    // cover the rocks; then no move is left.
    KeepOnly({6, 7}, 2);
    Board &board = form.game().board;
    for (int row : {11, 12}) {
        board.Kinds[6][row] = Paper;
        board.Colours[6][row] = 2;
    }
    form.DrawBoard();
    DialogWatcher watcher;

    Drag(6, 12, 7, 12);
    EXPECT_FALSE(GameOver()->isVisible());
    Drag(6, 12, 7, 12);
    EXPECT_TRUE(GameOver()->isVisible());
    EXPECT_EQ(GameOver()->text(), QStringLiteral("No more moves. Your score: 102"));
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:102")) << "the score line keeps its text";
    EXPECT_EQ(watcher.texts, QStringList()) << "the board says it; no box to close";

    Action("menuundo")->trigger();
    EXPECT_FALSE(GameOver()->isVisible());
    Action("menuredo")->trigger();
    EXPECT_TRUE(GameOver()->isVisible());
    StartFromMenu();
    EXPECT_FALSE(GameOver()->isVisible());
}

TEST_F(WindowTest, AHintMarksTheTwoTilesOfAnAllowedMove)
{
    StartFromMenu();
    EXPECT_TRUE(Action("menuhint")->isEnabled());
    // All rocks of colour 1 would allow every move; alternate the colours so that one pair is left.
    Board &board = form.game().board;
    for (int col = 1; col <= BoardSize; ++col)
        for (int row = 1; row <= BoardSize; ++row)
            board.Colours[col][row] = static_cast<std::uint8_t>(col % 2 + 1);
    board.Kinds[9][8] = Scissors; // the rocks at 8 and 10 beat it
    form.DrawBoard();

    QTest::keyClick(&form, Qt::Key_H);
    ASSERT_TRUE(form.hint());
    EXPECT_EQ(*form.hint(), (Move{8, 8, 9}));
    EXPECT_NE(CellOnScreen(8, 8), Picture(QStringLiteral("R1")));
    EXPECT_NE(CellOnScreen(9, 8), Picture(QStringLiteral("S2")));
    EXPECT_EQ(CellOnScreen(10, 8), Picture(QStringLiteral("R1"))) << "only the two tiles are marked";
    // The mark's corner pixels, black outside and white within, stand out on any tile colour.
    EXPECT_EQ(CellOnScreen(8, 8).pixel(1, 16), qRgb(0, 0, 0));
    EXPECT_EQ(CellOnScreen(8, 8).pixel(3, 16), qRgb(255, 255, 255));

    // A move clears the marks.
    Drag(8, 8, 9, 8);
    EXPECT_FALSE(form.hint());
    EXPECT_EQ(CellOnScreen(9, 8), Picture(QStringLiteral("R1")));
}

TEST_F(WindowTest, ABoardNumberDealsItsBoardAgainAndNamesItInTheTitle)
{
    form.setDealer(std::make_unique<NumberedDealer>());
    DialogWatcher watcher;
    watcher.number = 4711;
    Action("menuplaynumber")->trigger();
    ASSERT_EQ(watcher.inputLabels, QStringList{QStringLiteral("Board number (1 to 999999):")});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tumblor II - Board 4711"));
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:0"));
    BoardGenerator generator(4711);
    Board expected;
    expected.DealBoard(generator);
    EXPECT_EQ(form.game().board, expected);
    EXPECT_TRUE(form.grid()->isEnabled());

    // Played a little and dealt again by its number: the same board.
    const std::optional<Move> move = form.game().board.findMove();
    ASSERT_TRUE(move);
    Drag(move->col, move->row, move->targetCol, move->row);
    ASSERT_NE(form.game().board, expected);
    Action("menuplaynumber")->trigger();
    EXPECT_EQ(form.game().board, expected);

    // Start Game picks a number of its own and shows it.
    StartFromMenu();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tumblor II - Board %1").arg(form.game().boardNumber));
}

TEST_F(WindowTest, TheBoardGrowsInWholeStepsAndTheDropRulesHoldInBoardPixels)
{
    StartFromMenu();
    const int menu = form.menuBar()->height();
    struct Step
    {
        QSize client;
        int zoom;
    };
    for (const Step step : {Step{{415, 420}, 1}, Step{{829, 900}, 1}, Step{{830, 840}, 2}, Step{{1300, 1300}, 3}}) {
        form.resize(step.client.width(), step.client.height() + menu);
        QApplication::processEvents();
        ASSERT_EQ(form.centralWidget()->size(), step.client);
        EXPECT_EQ(form.grid()->zoom(), step.zoom);
        EXPECT_EQ(form.grid()->size(), QSize(400, 400) * step.zoom);
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("Scorelb"))->font().pixelSize(), 16 * step.zoom);
        // Centred in the window.
        const QRect shown = form.grid()->geometry();
        EXPECT_LE(std::abs(shown.left() - 8 * step.zoom - (step.client.width() - 415 * step.zoom) / 2), 1);
    }

    form.resize(830, 840 + menu);
    QApplication::processEvents();
    ASSERT_EQ(form.grid()->zoom(), 2);
    Board &board = form.game().board;
    board.Kinds[3][12] = Paper;
    form.DrawBoard();
    // The tile drawn for 64 pixels, not the 32-pixel one blown up.
    const QImage sharp = QImage(TilePictures::resourceName(*TilePictures::pictureFor(Paper, 1), 2))
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(sharp.size(), QSize(64, 64));
    EXPECT_EQ(CellOnScreen(3, 12), sharp);

    // Real mouse events at twice the pixels. A press at board pixel 4 (window pixel 9) is outside the
    // active area; one at board pixel 5 (window pixel 10) is in it.
    const auto at = [](int boardX, int boardY) { return QPoint(boardX * 2 + 1, boardY * 2 + 1); };
    QTest::mousePress(form.grid(), Qt::LeftButton, {}, QPoint(9, at(0, Centre(12)).y()));
    EXPECT_FALSE(form.game().Dragging);
    QTest::mouseRelease(form.grid(), Qt::LeftButton, {}, QPoint(9, at(0, Centre(12)).y()));

    // A release beyond board pixel 394 of the last row's neighbour is refused...
    QTest::mousePress(form.grid(), Qt::LeftButton, {}, at(Centre(11), Centre(12)));
    ASSERT_TRUE(form.game().Dragging);
    EXPECT_EQ(form.game().DragCol, 11);
    QTest::mouseRelease(form.grid(), Qt::LeftButton, {}, at(395, Centre(12)));
    EXPECT_EQ(board.Score, 0);
    // ...and a release on the neighbour cell moves the paper onto the rock.
    QTest::mousePress(form.grid(), Qt::LeftButton, {}, at(Game::FirstActivePixel + 33 * 2, Centre(12)));
    EXPECT_EQ(form.game().DragCol, 3);
    QTest::mouseRelease(form.grid(), Qt::LeftButton, {}, at(Centre(4), Centre(12)));
    EXPECT_EQ(board.Kinds[4][12], Paper);
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:1"));
}

// On a display scaled by two the canvas holds twice the pixels, the tiles are their 64-pixel drawings,
// and the mouse still works in board pixels. The offscreen display is scaled by QT_SCALE_FACTOR, which
// holds from the start of a process: the test runs itself again in a process of its own.
TEST_F(WindowTest, TilesAreDrawnSharpOnADisplayScaledByTwo)
{
    const char *const name = "WindowTest.TilesAreDrawnSharpOnADisplayScaledByTwo";
    if (!qEnvironmentVariableIsSet("TUMBLOR_SCALED_RUN")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        environment.insert(QStringLiteral("TUMBLOR_SCALED_RUN"), QStringLiteral("1"));
        QProcess scaled;
        scaled.setProcessEnvironment(environment);
        scaled.setProcessChannelMode(QProcess::MergedChannels);
        scaled.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=%1").arg(QLatin1String(name))});
        ASSERT_TRUE(scaled.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(scaled.readAll());
        EXPECT_EQ(scaled.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    ASSERT_EQ(form.grid()->devicePixelRatioF(), 2.0);
    EXPECT_EQ(form.grid()->zoom(), 1);
    StartFromMenu();
    const QImage &canvas = form.grid()->canvas();
    EXPECT_EQ(canvas.devicePixelRatio(), 2.0);
    EXPECT_EQ(canvas.size(), QSize(800, 800));
    const QImage sharp = QImage(TilePictures::resourceName(*TilePictures::pictureFor(Rock, 1), 2))
                             .convertToFormat(QImage::Format_RGB32);
    const QRect cell = form.grid()->cellRect(6, 6);
    EXPECT_EQ(canvas.copy(QRect(cell.topLeft() * 2, cell.size() * 2)).convertToFormat(QImage::Format_RGB32), sharp);

    Drag(3, 12, 4, 12);
    EXPECT_EQ(ScoreText(), QStringLiteral("SCORE:1"));
}

TEST_F(WindowTest, ColourNumbersAreDrawnOnEveryTileAndRemembered)
{
    StartFromMenu();
    Board &board = form.game().board;
    for (int colour = 1; colour <= ColourCount; ++colour)
        board.Colours[colour][5] = static_cast<std::uint8_t>(colour);
    form.DrawBoard();
    const QImage plain = CellOnScreen(7, 5);

    Action("menucolournumbers")->trigger();
    EXPECT_TRUE(FileBytes(Paths().settings).contains("ColourNumbers=1\n"));
    for (int colour = 1; colour <= ColourCount; ++colour) {
        const QImage cell = CellOnScreen(colour, 5);
        // The badge: near-black inside a light rim in the top-left corner, with white figures, whatever
        // the tile's own colour.
        EXPECT_EQ(cell.pixel(4, 3), qRgb(20, 20, 24)) << colour;
        int white = 0;
        for (int y = 2; y < 11; ++y)
            for (int x = 3; x < 14; ++x)
                white += qGray(cell.pixel(x, y)) > 200;
        EXPECT_GE(white, 6) << colour;
    }
    EXPECT_NE(CellOnScreen(7, 5), plain);

    // A window opened later with the same settings shows them at once.
    Tmain later(Paths());
    EXPECT_TRUE(later.findChild<QAction *>(QStringLiteral("menucolournumbers"))->isChecked());
    Action("menucolournumbers")->trigger();
    EXPECT_EQ(CellOnScreen(7, 5), plain);
    EXPECT_TRUE(FileBytes(Paths().settings).contains("ColourNumbers=0\n"));
}

TEST_F(WindowTest, AWinEntersTheBestScoresWhichAreThereAfterARestart)
{
    {
        DialogWatcher watcher;
        watcher.name = QStringLiteral("Anna");
        PlayToAWin();
        EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("You win")});
        EXPECT_EQ(watcher.inputLabels, QStringList{QStringLiteral("A new best score! Your name:")});
        ASSERT_EQ(watcher.tableRows.size(), 1);
        EXPECT_TRUE(watcher.tableRows[0].startsWith(QStringLiteral("*1|1010|4711|")));
        EXPECT_TRUE(watcher.tableRows[0].endsWith(QStringLiteral("|Anna")));

        // Played on, the same game scores more: its entry moves with it, and nobody is asked again.
        Drag(11, BoardSize, 12, BoardSize);
        EXPECT_TRUE(GameOver()->isVisible());
        EXPECT_EQ(watcher.inputLabels.size(), 1);
    }

    Tmain later(Paths());
    DialogWatcher watcher;
    later.findChild<QAction *>(QStringLiteral("menubestscores"))->trigger();
    EXPECT_EQ(watcher.otherDialogs, QStringList{QStringLiteral("Best Scores")});
    ASSERT_EQ(watcher.tableRows.size(), 1);
    EXPECT_TRUE(watcher.tableRows[0].startsWith(QStringLiteral("1|1111|4711|")));
    EXPECT_TRUE(FileBytes(Paths().settings).contains("PlayerName=Anna\n")) << "offered next time";
}

TEST_F(WindowTest, APlayerWhoGivesNoNameIsNotAskedAgainForThatGame)
{
    DialogWatcher watcher;
    watcher.cancelInput = true;
    PlayToAWin();
    Drag(11, BoardSize, 12, BoardSize); // played on to the end, with a higher score
    EXPECT_TRUE(GameOver()->isVisible());
    EXPECT_EQ(watcher.inputLabels.size(), 1);
    EXPECT_EQ(watcher.otherDialogs, QStringList()) << "no table shown";
    EXPECT_FALSE(QFile::exists(Paths().scores));

    // The next game is a game of its own.
    watcher.cancelInput = false;
    PlayToAWin();
    EXPECT_EQ(watcher.inputLabels.size(), 2);
    EXPECT_EQ(BestScoresFile(Paths().scores).load().entries().size(), 1);
}

TEST_F(WindowTest, ABadScoresFileIsReportedAndKeptAsideBeforeANewTableIsSaved)
{
    const QByteArray bad("these are not tumblor's best scores\n");
    QFile file(Paths().scores);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bad);
    file.close();

    {
        // Looking at the table changes nothing.
        DialogWatcher watcher;
        Action("menubestscores")->trigger();
        EXPECT_EQ(watcher.texts, QStringList{Paths().scores + QStringLiteral(" is not a tumblor scores file.")});
        EXPECT_EQ(FileBytes(Paths().scores), bad);
    }

    DialogWatcher watcher;
    PlayToAWin();
    const QString aside = Paths().scores + QStringLiteral(".bad");
    EXPECT_EQ(watcher.texts, (QStringList{QStringLiteral("You win"),
                                          Paths().scores + QStringLiteral(" is not a tumblor scores file. It has "
                                                                          "been kept as ") +
                                              aside + QStringLiteral(", and a new table is started.")}));
    EXPECT_EQ(FileBytes(aside), bad);
    EXPECT_TRUE(BestScoresFile(Paths().scores).load().entries().size() == 1);
}

TEST_F(WindowTest, ABadSettingsFileIsReportedOnceTheWindowIsUp)
{
    QFile file(Paths().settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("ColourNumbers=yes please\n");
    file.close();

    DialogWatcher watcher;
    Tmain other(Paths());
    EXPECT_FALSE(other.findChild<QAction *>(QStringLiteral("menucolournumbers"))->isChecked());
    other.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.texts.isEmpty(); }));
    EXPECT_TRUE(watcher.texts[0].startsWith(Paths().settings + QStringLiteral(" is not a tumblor settings file.")));
    EXPECT_EQ(FileBytes(Paths().settings), QByteArray("ColourNumbers=yes please\n"));
}
