// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/bestscores.h"
#include "store/settings.h"

#include "testsupport/savefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tumblor;
using skarvel::testsupport::FileBytes;
using skarvel::testsupport::FolderEntries;

namespace {

// Noon by default on the given day of one fixed month, in UTC. Saved dates therefore end in Z and
// compare equal after a round trip.
QDateTime At(int day, int hour = 12)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, 0), Qt::UTC);
}

// The brace list follows the field order of ScoreEntry: score, board number, date, name.
ScoreEntry Entry(std::int32_t score, int day, const char *name = "Anna", std::uint32_t board = 4711)
{
    return {score, board, At(day), QString::fromUtf8(name)};
}

QList<std::int32_t> Scores(const BestScores &table)
{
    QList<std::int32_t> scores;
    for (const ScoreEntry &entry : table.entries())
        scores.append(entry.score);
    return scores;
}

// An ASSERT in a void helper returns only from the helper. The calling test goes on, but it is
// marked failed.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What a call said: "ok", or the message of the FileError it raised.
template<class Call> std::string Outcome(Call call)
{
    // Only FileError is turned into text. Any other exception escapes to the test framework and
    // fails the test.
    try {
        call();
        return "ok";
    } catch (const FileError &error) {
        return error.message().toStdString();
    }
}

// Each test gets a fresh temporary folder, which is deleted with the fixture, so no test sees the
// files of another.
class StoreTest : public testing::Test
{
protected:
    QString Path(const char *name) const { return folder.filePath(QString::fromUtf8(name)); }
    QTemporaryDir folder;
};

} // namespace

TEST(BestScores, KeepsTheTenBestBestFirstAndTheEarlierOfEqualScoresAbove)
{
    BestScores table;
    // The entries are given days 1 to 10, so the two 700s differ only in date: index 1 has day 2
    // and index 3 has day 4.
    const int scores[] = {50, 700, 12, 700, 300, 5, 900, 44, 61, 250};
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(table.qualifies(scores[i]));
        EXPECT_GE(table.insert(Entry(scores[i], i + 1)), 0);
    }
    EXPECT_EQ(Scores(table), (QList<std::int32_t>{900, 700, 700, 300, 250, 61, 50, 44, 12, 5}));
    EXPECT_EQ(table.entries()[1].date, At(2)) << "the earlier 700 stands above the later";

    // Full: a game must beat the tenth to enter, and pushes it out.
    EXPECT_FALSE(table.qualifies(5));
    // A score equal to the tenth does not beat it, so insert returns -1 and the table is
    // unchanged.
    EXPECT_EQ(table.insert(Entry(5, 20)), -1);
    // The new 700 goes in at index 3, below the two older 700s, and the 5 at the bottom drops out.
    EXPECT_EQ(table.insert(Entry(700, 20)), 3) << "an equal score enters below the games before it";
    EXPECT_EQ(Scores(table), (QList<std::int32_t>{900, 700, 700, 700, 300, 250, 61, 50, 44, 12}));
}

TEST(BestScores, AGameThatScoredMoreAfterItWasEnteredMovesUp)
{
    BestScores table;
    table.insert(Entry(300, 1, "Bo"));
    table.insert(Entry(120, 2, "Anna"));
    const ScoreEntry entered = table.entries()[1];
    // replace finds the entry as it was entered and returns the index of the new entry after
    // sorting. The 450 now tops the 300, so the index is 0.
    EXPECT_EQ(table.replace(entered, Entry(450, 3, "Anna")), 0);
    EXPECT_EQ(Scores(table), (QList<std::int32_t>{450, 300}));
    EXPECT_EQ(table.entries()[0].name, QStringLiteral("Anna"));
}

TEST(BestScores, NamesAndDatesAreKeptAsTheFileKeepsThem)
{
    BestScores table;
    // Tabs, line breaks and runs of blanks each become one space, and blanks at both ends are
    // trimmed.
    ScoreEntry entry = Entry(10, 1, "  Ann\ta\nB  ");
    entry.date = QDateTime(QDate(2026, 12, 1), QTime(13, 14, 15, 678), Qt::OffsetFromUTC, 3600);
    table.insert(entry);
    EXPECT_EQ(table.entries()[0].name, QStringLiteral("Ann a B"));
    // The date is kept in UTC to the whole second: 13:14:15.678 at one hour east of UTC becomes
    // 12:14:15 UTC, and the milliseconds are dropped.
    EXPECT_EQ(table.entries()[0].date, QDateTime(QDate(2026, 12, 1), QTime(12, 14, 15), Qt::UTC));
    EXPECT_EQ(BestScores::cleanName(QString(60, QLatin1Char('x'))).size(), BestScores::MaxNameLength);
}

TEST_F(StoreTest, BestScoresAreWrittenAndReadBack)
{
    // The subfolder does not exist yet. Loading a missing file gives an empty table, not an error.
    const BestScoresFile file(Path("tumblor/scores"));
    EXPECT_TRUE(file.load().entries().isEmpty()) << "no file yet is an empty table";

    BestScores table;
    table.insert(Entry(1210, 3, "Zoë", 999999));
    table.insert(Entry(87, 4, "Bo", 1));
    table.insert(Entry(300, 5, "Anna"));
    file.save(table); // makes the folder
    // The file is one header line, then one line per game, best first. Each line holds score,
    // board number, UTC date and name, separated by tabs and ended by a line feed.
    EXPECT_EQ(FileBytes(file.path()),
              QByteArray("tumblor best scores 1\n"
                         "1210\t999999\t2026-12-03T12:00:00Z\tZo\xc3\xab\n"
                         "300\t4711\t2026-12-05T12:00:00Z\tAnna\n"
                         "87\t1\t2026-12-04T12:00:00Z\tBo\n"));
    EXPECT_EQ(file.load().entries(), table.entries());

    // A table in another order (edited by hand, say) is put in order as it is read.
    WriteFile(file.path(), "tumblor best scores 1\n5\t2\t2026-12-01T10:00:00Z\tA\n9\t3\t2026-12-02T10:00:00Z\tB\n");
    // Loading sorts the table, so the 9, written second, comes first.
    EXPECT_EQ(Scores(file.load()), (QList<std::int32_t>{9, 5}));
}

TEST_F(StoreTest, ABadScoresFileIsRefusedWithItsNameAndLeftAsItIs)
{
    const QByteArray header("tumblor best scores 1\n");
    const QByteArray good("10\t4711\t2026-12-01T10:00:00Z\tAnna\n");
    // Eleven valid lines, one more than the table holds.
    QByteArray eleven = header;
    for (int i = 0; i < 11; ++i)
        eleven += good;
    // Board numbers 1 and 999999 are saved and loaded above, while 0 and 1000000 are refused, so
    // the accepted range is 1 to 999999. The picture case gives its length because its bytes
    // include zeros, which would end a plain C string early. The too large case puts MaxFileBytes
    // of filler after the header, which takes the file past the limit.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"another header", "tumblor best scores 2\n" + good},
        {"no line break at the end", header + good.chopped(1)},
        {"windows line breaks", "tumblor best scores 1\r\n"},
        {"eleven games", eleven},
        {"a field short", header + "10\t4711\t2026-12-01T10:00:00Z\n"},
        {"a field more", header + "10\t4711\t2026-12-01T10:00:00Z\tAnna\tx\n"},
        {"negative score", header + "-1\t4711\t2026-12-01T10:00:00Z\tAnna\n"},
        {"score not a number", header + "ten\t4711\t2026-12-01T10:00:00Z\tAnna\n"},
        {"board number 0", header + "10\t0\t2026-12-01T10:00:00Z\tAnna\n"},
        {"board number too large", header + "10\t1000000\t2026-12-01T10:00:00Z\tAnna\n"},
        {"no date", header + "10\t4711\tyesterday\tAnna\n"},
        {"no name", header + "10\t4711\t2026-12-01T10:00:00Z\t\n"},
        {"name too long", header + "10\t4711\t2026-12-01T10:00:00Z\t" + QByteArray(41, 'x') + "\n"},
        {"not UTF-8", header + "10\t4711\t2026-12-01T10:00:00Z\tAnn\xff\n"},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"too large", header + QByteArray(BestScores::MaxFileBytes, 'x')},
    };
    // Every case must fail with the same message naming the path, and must leave the file exactly
    // as it was written.
    const BestScoresFile file(Path("scores"));
    for (const auto &c : cases) {
        WriteFile(file.path(), c.bytes);
        EXPECT_EQ(Outcome([&] { file.load(); }), file.path().toStdString() + " is not a tumblor scores file.")
            << c.what;
        EXPECT_EQ(FileBytes(file.path()), c.bytes) << c.what;
    }
}

TEST_F(StoreTest, ABadFileIsKeptAsideUnderAFreeName)
{
    const BestScoresFile file(Path("scores"));
    WriteFile(file.path(), "first bad file");
    // The first name tried is the path plus .bad. When that name is taken, .bad2 is used.
    EXPECT_EQ(file.keepAside(), Path("scores.bad"));
    WriteFile(file.path(), "second bad file");
    EXPECT_EQ(file.keepAside(), Path("scores.bad2"));
    // Only the two kept files remain, so the file is moved each time, not copied.
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{QStringLiteral("scores.bad"), QStringLiteral("scores.bad2")}));
    EXPECT_EQ(FileBytes(Path("scores.bad")), QByteArray("first bad file"));
    EXPECT_EQ(FileBytes(Path("scores.bad2")), QByteArray("second bad file"));

    // Where the folder takes no new name, the file stays where it is and the caller is told.
    WriteFile(file.path(), "third bad file");
    // keepAside must throw here. An rfind from position 0 tests how the message starts, so only
    // the prefix that names the path and the next free name, .bad3, is checked; the system's
    // reason after it may vary.
    const std::string told = skarvel::testsupport::RunInReadOnlyFolder(
        folder.path(), [&] { return Outcome([&] { file.keepAside(); }); });
    EXPECT_EQ(told.rfind("Cannot keep " + file.path().toStdString() + " aside as " +
                             Path("scores.bad3").toStdString() + ": ",
                         0),
              0U)
        << told;
    // The failed rename leaves the third file where it was.
    EXPECT_EQ(FileBytes(file.path()), QByteArray("third bad file"));
}

TEST_F(StoreTest, SettingsKeepTheirValuesAndKeysOfNewerVersions)
{
    Settings settings(Path("config/tumblor.conf"));
    settings.load(); // no file yet: the defaults
    EXPECT_FALSE(settings.colourNumbers());
    EXPECT_EQ(settings.playerName(), QString());

    settings.setColourNumbers(true);
    settings.setPlayerName(QStringLiteral("Zoë = 1"));
    // The earlier name survives this call. The saved line shows that an '=' inside a value is
    // written as it stands.
    settings.setPlayerName(QStringLiteral("two\nlines")); // refused: it would make a second line
    settings.save();
    EXPECT_EQ(FileBytes(settings.path()), QByteArray("tumblor settings 1\nColourNumbers=1\nPlayerName=Zo\xc3\xab = 1\n"));

    // Theme is a key this version does not know; it is kept and written back. PlayerName is absent
    // from this file and is not written either.
    WriteFile(settings.path(), "tumblor settings 1\nColourNumbers=1\nTheme=dark\n");
    Settings again(settings.path());
    again.load();
    EXPECT_TRUE(again.colourNumbers());
    again.setColourNumbers(false);
    again.save();
    EXPECT_EQ(FileBytes(settings.path()), QByteArray("tumblor settings 1\nColourNumbers=0\nTheme=dark\n"));
}

TEST_F(StoreTest, SettingsThatLoadAreSavedSoThatTheyLoadAgainAsTheyWere)
{
    // Keys and values that begin with a byte order mark, blanks around a key, a carriage return inside
    // one: whatever a file holds that loads, its save must load to the same values.
    const QByteArray files[] = {
        "tumblor settings 1\n  \xef\xbb\xbf=mu0\nN\r\xcfla=\n",
        "tumblor settings 1\n\xef\xbb\xbfTheme=dark\nPlayerName=\xef\xbb\xbfZo\xc3\xab\n",
        "tumblor settings 1\n ColourNumbers =1\nPlayerName= Bo \n",
    };
    // One path is reused, and each iteration overwrites the file before loading it.
    for (const QByteArray &bytes : files) {
        const QString path = Path("tumblor.conf");
        WriteFile(path, bytes);
        Settings settings(path);
        settings.load();
        // What loaded must save to a file that loads to the same values, and saving that file
        // again must give the same bytes.
        settings.save();
        Settings again(path);
        EXPECT_EQ(Outcome([&] { again.load(); }), "ok") << bytes.toStdString();
        EXPECT_EQ(again.colourNumbers(), settings.colourNumbers()) << bytes.toStdString();
        EXPECT_EQ(again.playerName(), settings.playerName()) << bytes.toStdString();
        const QByteArray saved = FileBytes(path);
        again.save();
        EXPECT_EQ(FileBytes(path), saved) << bytes.toStdString();
    }
}

TEST_F(StoreTest, ABadSettingsFileLeavesTheDefaultsAndIsKeptAsideByTheNextSave)
{
    // The three files are a foreign header, a line with no '=', and a file one byte over
    // MaxFileBytes. Each must be refused.
    for (const QByteArray &bad : {QByteArray("[General]\nColourNumbers=1\n"), QByteArray("tumblor settings 1\nno equals sign\n"),
                                  QByteArray(Settings::MaxFileBytes + 1, '\n')}) {
        // Each case has its own folder, so each save finds the plain .bad name free.
        QTemporaryDir own;
        const QString path = QDir(own.path()).filePath(QStringLiteral("tumblor.conf"));
        WriteFile(path, bad);
        Settings settings(path);
        EXPECT_EQ(Outcome([&] { settings.load(); }), path.toStdString() + " is not a tumblor settings file.");
        // A refused load leaves the defaults in place and does not touch the file.
        EXPECT_FALSE(settings.colourNumbers());
        EXPECT_EQ(FileBytes(path), bad);

        settings.setColourNumbers(true);
        settings.save();
        // The next save moves the bad file aside, then writes a fresh file that holds only the
        // value that was set.
        EXPECT_EQ(FileBytes(path + QStringLiteral(".bad")), bad);
        EXPECT_EQ(FileBytes(path), QByteArray("tumblor settings 1\nColourNumbers=1\n"));
    }
}

// Runs each test once per save fault, using the folder of StoreTest.
class PlayerFileFault : public StoreTest, public testing::WithParamInterface<skarvel::testsupport::SaveFault>
{};

TEST_P(PlayerFileFault, ASaveThatFailsSaysSoAndKeepsEveryByteOfThePreviousFile)
{
    BestScores earlier;
    earlier.insert(Entry(300, 1));
    BestScores later = earlier;
    // Nine more entries with long names make the new file larger than the one already on disk.
    for (int i = 0; i < 9; ++i)
        later.insert(Entry(400 + i, 2 + i, "Someone with a long name"));
    const BestScoresFile scores(Path("scores"));
    scores.save(earlier);
    Settings settings(Path("tumblor.conf"));
    settings.setPlayerName(QStringLiteral("Anna"));
    settings.save();
    const QByteArray previousScores = FileBytes(scores.path());
    const QByteArray previousSettings = FileBytes(settings.path());

    // run is given the folder, the size of the bytes the save will write, and the save itself, and
    // its string result is what the save reported.
    const std::string toldScores = GetParam().run(folder.path(), later.toBytes().size(),
                                                  [&] { return Outcome([&] { scores.save(later); }); });
    EXPECT_EQ(toldScores.rfind("Cannot save " + scores.path().toStdString() + ": ", 0), 0U) << toldScores;
    settings.setPlayerName(QString(2000, QLatin1Char('n')));
    // The settings file will be the header line, then the PlayerName line with its 2000 characters
    // and line feed. ColourNumbers was never set, so it is not written.
    const qint64 settingsSize = qstrlen("tumblor settings 1\nPlayerName=\n") + 2000;
    const std::string toldSettings =
        GetParam().run(folder.path(), settingsSize, [&] { return Outcome([&] { settings.save(); }); });
    EXPECT_EQ(toldSettings.rfind("Cannot save " + settings.path().toStdString() + ": ", 0), 0U) << toldSettings;

    EXPECT_EQ(FileBytes(scores.path()), previousScores);
    EXPECT_EQ(FileBytes(settings.path()), previousSettings);
    // No extra file may be left beside the two.
    EXPECT_EQ(FolderEntries(folder.path()), (QStringList{QStringLiteral("scores"), QStringLiteral("tumblor.conf")}));

    // Without the fault the same saves go through.
    EXPECT_EQ(Outcome([&] { scores.save(later); }), "ok");
    // With the fault gone, the new table loads back in full.
    EXPECT_EQ(scores.load().entries(), later.entries());
}

// WholeFileSaveFaults lists the faults, and SaveFaultName gives each test instance its name.
INSTANTIATE_TEST_SUITE_P(Faults, PlayerFileFault, testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());
