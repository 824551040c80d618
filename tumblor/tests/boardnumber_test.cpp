// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/board.h"
#include "core/boardgenerator.h"
#include "core/dealer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

using namespace tumblor;

namespace {

// What tumblor_dealprobe prints for a board: one row a line, each cell "kind.colour".
QString Printed(const Board &board)
{
    // Rows form the outer loop, so the text reads row by row even though the board is indexed
    // [col][row].
    QString text;
    for (int row = 1; row <= BoardSize; ++row) {
        QStringList cells;
        for (int col = 1; col <= BoardSize; ++col)
            cells.append(QStringLiteral("%1.%2").arg(board.Kinds[col][row]).arg(board.Colours[col][row]));
        text += cells.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    return text;
}

Board Dealt(std::uint32_t number)
{
    // Each call makes a new generator, so one number always gives one board here.
    BoardGenerator generator(number);
    Board board;
    board.DealBoard(generator);
    return board;
}

QString DealtInAnotherProcess(std::uint32_t number)
{
    QProcess probe;
    // The probe's path is fixed at build time by TUMBLOR_DEALPROBE; the board number is its only
    // argument.
    probe.start(QStringLiteral(TUMBLOR_DEALPROBE), {QString::number(number)});
    // The probe has up to 10 seconds. On failure the text starts "tumblor_dealprobe failed", which
    // never matches a printed board, so the check fails and shows the probe's stderr.
    if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
        return QStringLiteral("tumblor_dealprobe failed: ") + QString::fromLocal8Bit(probe.readAllStandardError());
    // The board text holds only digits, dots, spaces and newlines, so reading it as Latin-1 loses
    // nothing.
    return QString::fromLatin1(probe.readAllStandardOutput());
}

} // namespace

// Board 1 as this game deals it. Shared board numbers only mean something while every build deals
// exactly this: a change to the generator or to the way its numbers become tiles shows here.
TEST(BoardNumbers, BoardOneDealsTheRecordedBoard)
{
    // Twelve lines of twelve kind.colour cells, row 1 first; any change here changes the board
    // that number 1 names.
    const QString recorded = QStringLiteral(
        "3.7 3.5 3.3 2.7 1.1 3.5 1.3 3.6 2.4 3.9 3.3 3.3\n"
        "3.3 3.9 3.3 2.3 1.4 2.4 2.8 3.10 3.3 2.4 2.7 2.4\n"
        "2.4 1.8 3.7 2.7 2.3 3.7 3.5 1.2 1.7 1.1 1.5 1.4\n"
        "3.7 2.1 2.6 1.6 3.1 1.7 1.1 1.6 1.5 2.5 2.10 2.6\n"
        "3.1 2.4 1.9 1.8 3.1 3.7 2.7 2.2 2.3 3.10 1.9 1.1\n"
        "2.2 2.4 3.8 1.3 1.9 2.1 2.2 2.2 2.3 3.10 1.6 2.7\n"
        "3.2 2.8 1.4 1.5 3.7 2.10 1.10 1.10 2.7 2.10 3.5 1.6\n"
        "1.5 3.9 3.6 3.3 3.8 1.1 3.6 2.7 2.10 2.9 3.5 2.4\n"
        "2.10 2.2 3.6 3.2 2.8 1.3 2.2 1.9 3.9 1.2 2.2 3.8\n"
        "1.2 2.3 3.6 1.8 2.6 1.10 2.8 3.8 3.5 2.1 2.8 2.10\n"
        "3.2 1.4 1.10 2.3 1.7 2.8 1.1 1.8 3.5 1.5 3.7 2.1\n"
        "3.1 1.3 1.6 2.2 2.7 1.6 1.4 3.10 3.7 1.3 3.10 2.4\n");
    EXPECT_EQ(Printed(Dealt(1)).toStdString(), recorded.toStdString());
}

TEST(BoardNumbers, TheSameNumberDealsTheSameBoardInTwoProcesses)
{
    // The numbers include both ends of the board number range.
    for (const std::uint32_t number : {FirstBoardNumber, 4711U, 123456U, LastBoardNumber}) {
        const QString first = DealtInAnotherProcess(number);
        // Two separate processes mean no state left in one process can make the deals agree.
        const QString second = DealtInAnotherProcess(number);
        EXPECT_EQ(first.toStdString(), second.toStdString()) << number;
        // The probe must also agree with the deal made in this process.
        EXPECT_EQ(first.toStdString(), Printed(Dealt(number)).toStdString()) << number;
    }
    // Neighbouring numbers must differ across processes too.
    EXPECT_NE(DealtInAnotherProcess(4711).toStdString(), DealtInAnotherProcess(4712).toStdString());
}

TEST(BoardNumbers, ADealCanBeRepeatedAndNeighbouringNumbersDealDifferentBoards)
{
    // One generator object deals twice.
    BoardGenerator generator(77);
    Board first, again;
    first.DealBoard(generator);
    again.DealBoard(generator); // DealBoard starts the sequence again, as it reseeds before every deal
    EXPECT_EQ(first, again);

    std::set<QString> boards;
    for (std::uint32_t number = 1; number <= 200; ++number)
        boards.insert(Printed(Dealt(number)));
    // All 200 printed boards must differ.
    EXPECT_EQ(boards.size(), 200U);
}

TEST(BoardNumbers, TilesAreSpreadEvenlyOverKindsAndColours)
{
    // 500 boards are 72,000 kinds and as many colours: each kind and colour must turn up close to its
    // share, and every cell must hold a tile.
    std::array<int, 4> kinds{};
    // Index 0 is never counted; the extra slot lets a colour index the array directly.
    std::array<int, ColourCount + 1> colours{};
    for (std::uint32_t number = 1000; number < 1500; ++number) {
        const Board board = Dealt(number);
        for (int col = 1; col <= BoardSize; ++col) {
            for (int row = 1; row <= BoardSize; ++row) {
                ASSERT_TRUE(Board::isTile(board.Kinds[col][row]));
                ASSERT_GE(board.Colours[col][row], 1);
                ASSERT_LE(board.Colours[col][row], ColourCount);
                ++kinds[board.Kinds[col][row]];
                ++colours[board.Colours[col][row]];
            }
        }
    }
    for (int kind = Rock; kind <= Paper; ++kind)
        EXPECT_NEAR(kinds[static_cast<std::size_t>(kind)], 24000, 600) << "kind " << kind;
    for (int colour = 1; colour <= ColourCount; ++colour)
        EXPECT_NEAR(colours[static_cast<std::size_t>(colour)], 7200, 350) << "colour " << colour;
}

TEST(BoardNumbers, NewGamesGetNumbersInRangeThatDealTheirOwnBoard)
{
    NumberedDealer dealer;
    for (int game = 0; game < 50; ++game) {
        // Each number the dealer picks for a new game must lie in the board number range.
        const std::uint32_t number = dealer.newBoardNumber();
        ASSERT_GE(number, FirstBoardNumber);
        ASSERT_LE(number, LastBoardNumber);
        Board board;
        // generatorFor must deal the same board as a BoardGenerator seeded with that number.
        board.DealBoard(*dealer.generatorFor(number));
        EXPECT_EQ(board, Dealt(number));
    }
}

TEST(BoardGenerator, UniformReachesBothEndsAndNothingOutside)
{
    BoardGenerator generator(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // 2000 draws over seven values should reach both ends, -3 and 3.
        const int value = generator.uniform(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7U);
    // When the low and high bounds are equal, that value is returned.
    EXPECT_EQ(generator.uniform(9, 9), 9);
}
