// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/laprecords.h"

#include "core/trackrecord.h"
#include "testsupport/savefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sk2;

namespace {

// Fields go in the order track number, track name, screen size, lap time, player; the screen size
// is 800 x 600 unless given.
LapRecord Lap(std::int32_t track, const char *trackName, std::int32_t milliseconds, const char *player,
              std::int32_t screenSize = ScreenSize800x600)
{
    return {track, QString::fromUtf8(trackName), screenSize, milliseconds, QString::fromUtf8(player)};
}

// Each test gets a fresh temporary folder. Path names a file inside it, and Put writes raw bytes
// there, failing the test on a short write.
class LapRecordsFileTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    QString Path(const char *name = LapRecordsFileName) const { return folder.filePath(QLatin1String(name)); }
    void Put(const QByteArray &bytes, const char *name = LapRecordsFileName) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed.
    QTemporaryDir folder;
};

} // namespace

TEST(LapRecords, AFasterLapOfTheSameTrackAndScreenSizeBecomesTheRecord)
{
    LapRecords records;
    // The first lap of a track, name and screen size is always kept, since there is nothing to
    // beat.
    EXPECT_TRUE(records.offer(Lap(2, "Oval", 23000, "Ada")));
    const struct
    {
        const char *what;
        LapRecord lap;
        bool kept;
        // The cases run in order against the records the earlier ones left. After "faster"
        // replaces Ada's 23000 with Bo's 22990, the 640 x 480 lap and track 3's lap are kept apart
        // and leave that record as it is. A tie keeps the holder, and a lap of 0 ms is refused.
        LapRecord recordAfter; // of track 2, "Oval", 800 x 600
    } cases[] = {
        {"slower", Lap(2, "Oval", 24000, "Bo"), false, Lap(2, "Oval", 23000, "Ada")},
        {"as fast", Lap(2, "Oval", 23000, "Bo"), false, Lap(2, "Oval", 23000, "Ada")},
        {"faster", Lap(2, "Oval", 22990, "Bo"), true, Lap(2, "Oval", 22990, "Bo")},
        {"another screen size", Lap(2, "Oval", 30000, "Cy", ScreenSize640x480), true,
         Lap(2, "Oval", 22990, "Bo")},
        {"another track", Lap(3, "Oval", 30000, "Cy"), true, Lap(2, "Oval", 22990, "Bo")},
        {"no time", Lap(2, "Oval", 0, "Cy"), false, Lap(2, "Oval", 22990, "Bo")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(records.offer(c.lap), c.kept) << c.what;
        EXPECT_EQ(records.best(2, QStringLiteral("Oval"), ScreenSize800x600), c.recordAfter) << c.what;
    }
    // The 640 x 480 lap stands as a record of its own, not as a slower try at the 800 x 600 one.
    EXPECT_EQ(records.best(2, QStringLiteral("Oval"), ScreenSize640x480),
              Lap(2, "Oval", 30000, "Cy", ScreenSize640x480));

    // Renamed in the editor, the track under number 2 is another track: it has no record, and its
    // first lap, however slow, replaces the old track's.
    EXPECT_EQ(records.best(2, QStringLiteral("Eight"), ScreenSize800x600), std::nullopt);
    EXPECT_TRUE(records.offer(Lap(2, "Eight", 90000, "Dee")));
    EXPECT_EQ(records.best(2, QStringLiteral("Oval"), ScreenSize800x600), std::nullopt);
    EXPECT_EQ(records.best(2, QStringLiteral("Eight"), ScreenSize800x600), Lap(2, "Eight", 90000, "Dee"));
}

// Deleting track 1 drops its records for both screen sizes and moves the tracks after it down one
// number, so "Third" goes from track 2 to track 1 and is found there.
TEST(LapRecords, ADeletedTrackLosesItsRecordsAndTheTracksAfterItKeepTheirs)
{
    LapRecords records;
    records.offer(Lap(0, "First", 10000, "Ada"));
    records.offer(Lap(1, "Second", 20000, "Bo"));
    records.offer(Lap(1, "Second", 21000, "Bo", ScreenSize640x480));
    records.offer(Lap(2, "Third", 30000, "Cy"));
    records.trackDeleted(1);
    EXPECT_EQ(records.all(), (QList<LapRecord>{Lap(0, "First", 10000, "Ada"), Lap(1, "Third", 30000, "Cy")}));
    EXPECT_EQ(records.best(1, QStringLiteral("Third"), ScreenSize800x600), Lap(1, "Third", 30000, "Cy"));
}

// Times are cut off, not rounded, to hundredths: 9 ms shows as 0:00.00, 23456 as 0:23.45, and
// 754321 (12 min 34.321 s) as 12:34.32. Minutes go past 59 without an hours field.
TEST(LapRecords, TimesAreShownInMinutesSecondsAndHundredths)
{
    const struct
    {
        std::int32_t milliseconds;
        const char *text;
    } cases[] = {
        {0, "0:00.00"}, {9, "0:00.00"}, {23456, "0:23.45"}, {60000, "1:00.00"}, {754321, "12:34.32"}};
    for (const auto &c : cases)
        EXPECT_EQ(LapTimeText(c.milliseconds), QLatin1String(c.text)) << c.milliseconds;

    // BestLap takes the smallest nonzero time; with no laps, or only laps of 0 ms, there is none.
    EXPECT_EQ(BestLap({}), std::nullopt);
    EXPECT_EQ(BestLap({0}), std::nullopt) << "a lap of no time is no lap";
    EXPECT_EQ(BestLap({31000, 29500, 0, 30000}), 29500);
}

TEST_F(LapRecordsFileTest, RecordsAreWrittenAndReadBack)
{
    const LapRecordsFile file(Path());
    // A missing file is no fault: read gives empty records and no refusal.
    EXPECT_TRUE(file.read().records.all().isEmpty()) << "no file, no records";
    EXPECT_TRUE(file.read().refusal.isEmpty());

    // A name at the maximum length made of a non-ASCII letter checks that both the length limit
    // and the character survive the round trip.
    const QString longName(MaxRecordPlayerNameLength, QChar(0x00e9));
    LapRecords expected;
    expected.offer(Lap(0, "My First Track", 23450, "Åsa \"fast\" Ek"));
    // Empty track and player names are accepted and kept.
    expected.offer(Lap(7, "", 61000, "", ScreenSize640x480));
    // Covers the limits themselves: a 1 ms lap and a track name at MaxTrackNameLength.
    expected.offer({3, QString(MaxTrackNameLength, QLatin1Char('x')), ScreenSize800x600, 1, longName});
    // update hands its function the records the file holds, writes back what the function leaves,
    // and returns an empty string when nothing went wrong.
    EXPECT_EQ(file.update([&](LapRecords &records) { records = expected; }), QString());

    const LapRecordsReading reading = file.read();
    EXPECT_TRUE(reading.refusal.isEmpty());
    EXPECT_EQ(reading.records, expected);
    // The same round trip in memory: toData then fromData gives equal records.
    EXPECT_EQ(LapRecords::fromData(expected.toData(), Path()), expected);

    // Changes go to what the file holds now, not to a copy read earlier.
    file.update([](LapRecords &records) { records.offer(Lap(0, "My First Track", 20000, "Bo")); });
    // The 20000 ms lap beats the 23450 ms record of the same track, name and screen size, so it
    // replaces that record and the count stays at 3.
    EXPECT_EQ(file.read().records.best(0, QStringLiteral("My First Track"), ScreenSize800x600),
              Lap(0, "My First Track", 20000, "Bo"));
    EXPECT_EQ(file.read().records.all().size(), 3);
    EXPECT_EQ(skarvel::testsupport::FolderEntries(folder.path()),
              QStringList{QLatin1String(LapRecordsFileName)})
        << "no lock or temporary file is left behind";
}

TEST_F(LapRecordsFileTest, ABadFileIsRefusedNamingItAndKeptAsideWhileNewRecordsStart)
{
    // Built through toData so that every bad case below is a small edit of real file text. Each
    // replace depends on toData writing exactly such text as "track": 1; if it found nothing, the
    // file would stay good and EXPECT_THROW would fail.
    const QByteArray good = [] {
        LapRecords records;
        records.offer(Lap(1, "Oval", 25000, "Ada"));
        return records.toData();
    }();
    QByteArray tooLarge = good;
    // Spaces inserted after the opening byte keep the JSON valid, so the only thing wrong is the
    // size.
    tooLarge.insert(1, QByteArray(MaxLapRecordsFileSize, ' '));
    const struct
    {
        const char *what;
        QByteArray bytes;
        const char *why;
    } cases[] = {
        {"not JSON", "track 1: 25 s", "not a lap records file"},
        {"cut short", good.left(good.size() / 2), "not a lap records file"},
        {"a list", "[1, 2]", "not a lap records file"},
        {"another version", QByteArray(good).replace("\"sk2LapRecords\": 1", "\"sk2LapRecords\": 2"),
         "not a lap records file of this version"},
        {"negative track", QByteArray(good).replace("\"track\": 1", "\"track\": -1"),
         "a record has no track number"},
        {"fractional track", QByteArray(good).replace("\"track\": 1", "\"track\": 1.5"),
         "a record has no track number"},
        {"no lap time", QByteArray(good).replace("\"lapMs\": 25000", "\"lapMs\": \"fast\""),
         "a record has no lap time"},
        {"lap of no time", QByteArray(good).replace("\"lapMs\": 25000", "\"lapMs\": 0"),
         "a record has no lap time"},
        {"no screen size", QByteArray(good).replace("800x600", "1024x768"), "a record has no screen size"},
        {"name too long",
         QByteArray(good).replace("\"Ada\"", '"' + QByteArray(MaxRecordPlayerNameLength + 1, 'a') + '"'),
         "a record has no player's name"},
        {"too large", tooLarge, "it is larger than 1048576 bytes"},
    };
    const LapRecordsFile file(Path());
    for (const auto &c : cases) {
        // Both names are cleared first, so every case puts its file aside as ".bad" rather than a
        // numbered name.
        QFile::remove(Path());
        QFile::remove(Path() + QStringLiteral(".bad"));
        Put(c.bytes);
        // fromData throws, while file.read below reports the same trouble as a refusal instead.
        EXPECT_THROW(LapRecords::fromData(c.bytes, Path()), ELapRecordsError) << c.what;

        // Reading a bad file gives no records, moves its bytes unchanged to the ".bad" name and
        // leaves no file under the original name.
        const LapRecordsReading reading = file.read();
        EXPECT_TRUE(reading.records.all().isEmpty()) << c.what;
        EXPECT_EQ(
            reading.refusal,
            QStringLiteral("The lap records file \"%1\" was refused (%2). It was kept as \"%1.bad\", and new "
                           "records start from now.")
                .arg(Path(), QLatin1String(c.why)))
            << c.what;
        EXPECT_EQ(skarvel::testsupport::FileBytes(Path() + QStringLiteral(".bad")), c.bytes) << c.what;
        EXPECT_FALSE(QFile::exists(Path())) << c.what;
    }

    // Found bad when a race's laps are kept, the file is put aside beside the earlier one, and the
    // new lap starts a new file.
    Put("not records");
    const QString refusal =
        file.update([](LapRecords &records) { records.offer(Lap(0, "Oval", 30000, "Bo")); });
    EXPECT_TRUE(refusal.contains(QStringLiteral("It was kept as \"%1.bad.2\"").arg(Path())))
        << refusal.toStdString();
    EXPECT_EQ(skarvel::testsupport::FileBytes(Path() + QStringLiteral(".bad.2")), QByteArray("not records"));
    EXPECT_EQ(skarvel::testsupport::FileBytes(Path() + QStringLiteral(".bad")), tooLarge);
    EXPECT_EQ(file.read().records.all(), QList<LapRecord>{Lap(0, "Oval", 30000, "Bo")});
}

namespace {

// Runs the write test once for each fault in WholeFileSaveFaults.
class LapRecordsWriteFault : public ::testing::TestWithParam<skarvel::testsupport::SaveFault>
{
};

} // namespace

TEST_P(LapRecordsWriteFault, IsReportedNamingTheFileAndLeavesTheRecordsAsTheyWere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QLatin1String(LapRecordsFileName));
    const LapRecordsFile file(path);
    // One saved record gives a known file whose bytes must come through the failed save untouched.
    file.update([](LapRecords &records) { records.offer(Lap(0, "Oval", 30000, "Ada")); });
    const QByteArray before = skarvel::testsupport::FileBytes(path);
    LapRecords many;
    // 200 records with long names make a file large enough that the fault can strike partway
    // through writing it.
    for (int track = 0; track < 200; ++track)
        many.offer(Lap(track, "A track with a long name to make the file large", 20000 + track, "Bo"));
    // Catches ELapRecordsError and returns its message, so both outcomes come back as a string run
    // can hand on.
    const auto save = [&] {
        try {
            file.update([&](LapRecords &records) { records = many; });
            return std::string("saved");
        } catch (const ELapRecordsError &error) {
            return std::string(error.what());
        }
    };

    // run is given the folder, the size of the data to be written and the save call, and returns
    // what the save reported.
    const std::string reported = GetParam().run(folder.path(), many.toData().size(), save);
    const std::string expected = "Unable to write the lap records file \"" + path.toStdString() + '"';
    // Only the start of the message is fixed; whatever follows the quoted path may vary with the
    // fault.
    EXPECT_EQ(reported.substr(0, expected.size()), expected) << reported;
    // A failed save leaves the old bytes in place and no stray file beside them.
    EXPECT_EQ(skarvel::testsupport::FileBytes(path), before);
    EXPECT_EQ(skarvel::testsupport::FolderEntries(folder.path()),
              QStringList{QLatin1String(LapRecordsFileName)});

    // Once run returns, the same save goes through and all 200 records can be read back.
    EXPECT_EQ(save(), "saved");
    EXPECT_EQ(file.read().records, many);
}

// Each instance is named by SaveFaultName, so a failure shows which fault was injected.
INSTANTIATE_TEST_SUITE_P(Faults, LapRecordsWriteFault,
                         ::testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());
