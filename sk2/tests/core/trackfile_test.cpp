// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackfile.h"

#include "testsupport/savefaults.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using namespace sk2;

namespace {

// These are the record's raw in-memory bytes. The tests compare them directly with file contents,
// so a record is laid out in memory exactly as it is stored in the file.
QByteArray Bytes(const TTrackRec &rec)
{
    return QByteArray(reinterpret_cast<const char *>(&rec), sizeof rec);
}

TTrackRec NamedTrack(const QString &name, std::int32_t fill)
{
    // Zero-initialising clears every byte the name does not use, which keeps byte comparisons of
    // two equal records exact.
    TTrackRec rec{};
    SetTrackName(rec, name);
    rec.Tiles.fill(fill);
    return rec;
}

// The message of the EInOutError that action raises, or "no error".
std::string IoErrorOf(const std::function<void()> &action)
{
    // Only EInOutError is caught; any other exception leaves the helper and fails the test.
    try {
        action();
    } catch (const EInOutError &error) {
        return error.what();
    }
    return "no error";
}

class TrackFile : public testing::Test
{
protected:
    // Each test gets a fresh empty folder. TearDown closes the file and clears the folder, because
    // the track file is global state shared by every test.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        SetTrackFolder(m_folder.path());
    }
    void TearDown() override
    {
        CloseTrackFile();
        SetTrackFolder(QString());
    }

    QString Folder() const { return m_folder.path(); }
    QString FilePath() const { return QDir(m_folder.path()).filePath(QStringLiteral("sk2.trk")); }

    QByteArray FileBytes() const
    {
        QFile file(FilePath());
        // A missing or unreadable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void PutFile(const QByteArray &bytes) const
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(TrackFile, NameIsTheFolderWithItsSeparatorAndSk2Trk)
{
    EXPECT_EQ(TrackFileName(), FilePath());
}

TEST_F(TrackFile, AMissingFileIsCreatedWithTheDefaultOval)
{
    OpenTrackFile();
    EXPECT_TRUE(TrackFileOpen());
    EXPECT_EQ(TrackCount(), 1);

    const QByteArray bytes = FileBytes();
    // One record is 336 bytes: a 256-byte name field (a length byte, then 255 characters) and 20
    // tile codes of 4 bytes each, 256 + 80 = 336.
    ASSERT_EQ(bytes.size(), 336);
    EXPECT_EQ(bytes[0], 14);
    EXPECT_EQ(bytes.mid(1, 14), "My First Track");
    const std::int32_t oval[20] = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};
    for (int k = 0; k < 20; ++k) {
        const auto *at = reinterpret_cast<const unsigned char *>(bytes.constData() + 256 + 4 * k);
        // Each tile code is rebuilt as a little-endian 32-bit integer from the 4 bytes at 256 + 4
        // * k.
        const std::int32_t code = at[0] | at[1] << 8 | at[2] << 16 | at[3] << 24;
        EXPECT_EQ(code, oval[k]) << "cell " << k;
    }

    const TTrackRec read = ReadTrack(0);
    EXPECT_EQ(TrackName(read), QStringLiteral("My First Track"));
    EXPECT_EQ(Bytes(read), bytes);
}

TEST_F(TrackFile, ATrailingPieceIsNoTrackAndAnAppendOverwritesIt)
{
    const TTrackRec first = NamedTrack(QStringLiteral("First"), 5);
    const TTrackRec second = NamedTrack(QStringLiteral("Second"), 6);
    // The 28 extra bytes are less than one record, so the count is 2, from (2 * 336 + 28) / 336
    // truncated.
    PutFile(Bytes(first) + Bytes(second) + QByteArray(28, '\xAA'));

    OpenTrackFile();
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(IoErrorOf([] { ReadTrack(2); }), "Read beyond end of file");

    const TTrackRec third = NamedTrack(QStringLiteral("Third"), 7);
    // Writing at index 2, equal to the count, appends at byte 672 and overwrites the trailing
    // piece instead of leaving it in front of the record.
    WriteTrack(2, third);
    EXPECT_EQ(TrackCount(), 3);
    EXPECT_EQ(FileBytes(), Bytes(first) + Bytes(second) + Bytes(third));
    EXPECT_EQ(TrackName(ReadTrack(2)), QStringLiteral("Third"));
}

TEST_F(TrackFile, OverwritingARecordChangesOnlyThatRecord)
{
    const TTrackRec first = NamedTrack(QStringLiteral("First"), 5);
    const TTrackRec second = NamedTrack(QStringLiteral("Second"), 6);
    PutFile(Bytes(first) + Bytes(second));
    OpenTrackFile();

    const TTrackRec changed = NamedTrack(QStringLiteral("Changed"), 12);
    WriteTrack(0, changed);
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(FileBytes(), Bytes(changed) + Bytes(second));
}

TEST_F(TrackFile, ReadingOutsideTheRecordsFailsAndLeavesTheRecordAlone)
{
    OpenTrackFile();
    // The indices include the most negative int32, whose byte offset index * 336 does not fit in
    // 32 bits; that index must fail like the others.
    for (const std::int32_t index : {1, 2, 1000000, -1, -2147483647 - 1}) {
        TTrackRec rec = NamedTrack(QStringLiteral("Shown"), 4);
        EXPECT_EQ(IoErrorOf([&] { ReadTrack(index, rec); }), "Read beyond end of file") << index;
        // A failed read leaves the caller's record unchanged.
        EXPECT_EQ(Bytes(rec), Bytes(NamedTrack(QStringLiteral("Shown"), 4)));
    }
}

TEST_F(TrackFile, WritingLeavesNoGapAndTakesNoNegativeIndex)
{
    OpenTrackFile();
    const TTrackRec rec = NamedTrack(QStringLiteral("Far"), 5);
    // Index 2 with one record would leave a gap, and -1 lies before the file; both are refused
    // with the same text a bad read gives.
    EXPECT_EQ(IoErrorOf([&] { WriteTrack(2, rec); }), "Read beyond end of file");
    EXPECT_EQ(IoErrorOf([&] { WriteTrack(-1, rec); }), "Read beyond end of file");
    EXPECT_EQ(FileBytes().size(), 336);
    EXPECT_EQ(TrackCount(), 1);
}

TEST_F(TrackFile, AFullLengthNameSurvivesAWriteAndARead)
{
    OpenTrackFile();
    // 255 characters is the longest name the field holds. Its length byte, the first byte of
    // record 1 at offset 336, reads 255.
    const QString name = QString(254, QLatin1Char('n')) + QLatin1Char('!');
    WriteTrack(1, NamedTrack(name, 12));
    EXPECT_EQ(static_cast<unsigned char>(FileBytes()[336]), 255);
    EXPECT_EQ(TrackName(ReadTrack(1)), name);
}

TEST_F(TrackFile, OnlyTheNamesLengthCountsWhateverTheFieldHoldsAfterIt)
{
    QByteArray bytes = Bytes(DefaultTrack());
    // The 241 'Q's cover bytes 15 to 255, the whole rest of the name field after the 14-character
    // name.
    std::memset(bytes.data() + 15, 'Q', 241);
    PutFile(bytes);
    OpenTrackFile();
    EXPECT_EQ(TrackName(ReadTrack(0)), QStringLiteral("My First Track"));
}

TEST_F(TrackFile, AnExistingFileWithoutAWholeRecordGetsTheDefaultTrack)
{
    // Files of 0 and 100 bytes both hold no whole 336-byte record, and each is rewritten as
    // exactly one default record.
    for (const int size : {0, 100}) {
        PutFile(QByteArray(size, 'x'));
        OpenTrackFile();
        EXPECT_EQ(TrackCount(), 1) << size;
        EXPECT_EQ(FileBytes(), Bytes(DefaultTrack())) << size;
        // The file is closed before the next PutFile so the next open counts the newly written
        // file.
        CloseTrackFile();
    }
}

TEST_F(TrackFile, ReopeningCountsTheRecordsAnew)
{
    OpenTrackFile();
    {
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write(Bytes(NamedTrack(QStringLiteral("Added"), 6)));
    }
    // The count is taken when the file is opened, so bytes appended outside stay uncounted until
    // the reopen.
    EXPECT_EQ(TrackCount(), 1);
    ReopenTrackFile();
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(TrackName(ReadTrack(1)), QStringLiteral("Added"));

    ASSERT_TRUE(QFile::remove(FilePath()));
    // A failed reopen leaves the file closed, which is why the read afterwards reports "File not
    // open" and not a range error.
    EXPECT_EQ(IoErrorOf([] { ReopenTrackFile(); }), "File not found");
    EXPECT_EQ(IoErrorOf([] { ReadTrack(0); }), "File not open");
}

TEST_F(TrackFile, AnEmptyFileMadeForTheEditorHoldsNoTrackUntilItsFirstSave)
{
    OpenTrackFile();
    // The file is cut to zero records, and TrackCount follows at once.
    CreateEmptyTrackFile();
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_TRUE(FileBytes().isEmpty());
    EXPECT_EQ(IoErrorOf([] { ReadTrack(0); }), "Read beyond end of file");

    WriteTrack(0, NamedTrack(QStringLiteral("Mine"), 12));
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(TrackName(ReadTrack(0)), QStringLiteral("Mine"));
}

TEST_F(TrackFile, NothingIsReadOrWrittenWhileTheFileIsClosed)
{
    CloseTrackFile();
    EXPECT_FALSE(TrackFileOpen());
    EXPECT_EQ(IoErrorOf([] { ReadTrack(0); }), "File not open");
    OpenTrackFile();
    CloseTrackFile();
    EXPECT_FALSE(TrackFileOpen());
    EXPECT_EQ(IoErrorOf([] { WriteTrack(0, DefaultTrack()); }), "File not open");
}

TEST_F(TrackFile, SystemErrorsCarryTheSystemsText)
{
    // The name now opens /dev/full, which reads as empty but rejects every write. Creating the
    // default track therefore fails with "Disk full", and the file is left closed.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), FilePath()));
    EXPECT_EQ(IoErrorOf([] { OpenTrackFile(); }), "Disk full");
    EXPECT_FALSE(TrackFileOpen());

    ASSERT_TRUE(QFile::remove(FilePath()));
    ASSERT_TRUE(QDir().mkdir(FilePath()));
    // A directory at the file's path fails with an error that has no text of its own, so its
    // number is reported.
    EXPECT_EQ(IoErrorOf([] { OpenTrackFile(); }), "I/O error 21"); // EISDIR
}

namespace {

// A record write that meets a full disk: the file holds three records; the disk has room for `room`
// bytes of it.
struct TrackWriteFault
{
    // Used as the test's name through PrintTo and the name generator.
    const char *name;
    // The record written; 3 appends after the three existing records.
    std::int32_t index;
    // The largest file size in bytes the write may reach.
    qint64 room;
};

void PrintTo(const TrackWriteFault &fault, std::ostream *out)
{
    *out << fault.name;
}

class TrackFileFault : public TrackFile, public ::testing::WithParamInterface<TrackWriteFault>
{
};

QByteArray RecordOf(const QByteArray &file, int index)
{
    // The offset is widened to qsizetype before multiplying by 336.
    return file.mid(qsizetype(index) * 336, 336);
}

} // namespace

TEST_P(TrackFileFault, AWriteThatMeetsAFullDiskRaisesDiskFullAndKeepsTheOtherRecords)
{
    const QByteArray before = Bytes(NamedTrack(QStringLiteral("First"), 5)) +
                              Bytes(NamedTrack(QStringLiteral("Second"), 6)) +
                              Bytes(NamedTrack(QStringLiteral("Third"), 7));
    PutFile(before);
    OpenTrackFile();
    const TTrackRec rec = NamedTrack(QStringLiteral("Saved"), 12);
    const std::int32_t index = GetParam().index;

    {
        // Within this block the process may make the file only `room` bytes long. Writes past that
        // size fail, and the limit ends with the block.
        const skarvel::testsupport::FileSizeLimit limit(rlim_t(GetParam().room));
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(IoErrorOf([&] { WriteTrack(index, rec); }), "Disk full");
    }
    // The count stays 3 even if a failed append left a partial record behind.
    EXPECT_EQ(TrackCount(), 3);
    const QByteArray after = FileBytes();
    for (int other = 0; other < 3; ++other) {
        if (other != index) {
            EXPECT_EQ(RecordOf(after, other), RecordOf(before, other)) << "record " << other;
        }
    }
    // What a failed append leaves after the records is no track, and nothing reads it.
    EXPECT_EQ(IoErrorOf([] { ReadTrack(3); }), "Read beyond end of file");

    // With room again the same write is whole, over anything the failed one left.
    WriteTrack(index, rec);
    // The expected file is the three records with only record `index` replaced, or extended by it
    // when index is 3.
    EXPECT_EQ(FileBytes(),
              before.left(qsizetype(index) * 336) + Bytes(rec) + before.mid(qsizetype(index + 1) * 336));
}

// With three records taking 1008 bytes, the room values leave nothing for the append, only its
// 256-byte name field, or all of it but the last byte. For overwrites, record 2 starts exactly at
// the 672-byte limit, and only the first 100 bytes of record 1 fit below 436.
INSTANTIATE_TEST_SUITE_P(Faults, TrackFileFault,
                         ::testing::Values(TrackWriteFault{"append_without_room", 3, 3 * 336},
                                           TrackWriteFault{"append_cut_after_its_name", 3, 3 * 336 + 256},
                                           TrackWriteFault{"append_without_its_last_byte", 3, 4 * 336 - 1},
                                           TrackWriteFault{"overwrite_beyond_the_room", 2, 2 * 336},
                                           TrackWriteFault{"overwrite_cut_midway", 1, 336 + 100}),
                         [](const ::testing::TestParamInfo<TrackWriteFault> &fault) {
                             return std::string(fault.param.name);
                         });

TEST_F(TrackFile, TwoProgramsAppendingAtOnceKeepEveryRecord)
{
    // Each of two programs appends 200 tracks to the one file while both run.
    constexpr int Appends = 200;
    OpenTrackFile();
    QProcess first, second;
    // Each program gets the folder, its name prefix and the append count.
    for (auto [process, name] : {std::pair{&first, "A"}, std::pair{&second, "B"}})
        process->start(QStringLiteral(SK2_TRACK_APPENDER), {Folder(), QLatin1String(name), QString::number(Appends)});
    for (QProcess *process : {&first, &second}) {
        // Each program is given up to 110 seconds to finish.
        ASSERT_TRUE(process->waitForFinished(110000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
    }
    ReopenTrackFile();
    // The file holds the default oval plus 400 appended records, none lost to the other program.
    ASSERT_EQ(TrackCount(), 1 + 2 * Appends);
    QSet<QString> names;
    // Index 0 is the default oval, so the names are collected from index 1 on.
    for (int index = 1; index < TrackCount(); ++index)
        names.insert(TrackName(ReadTrack(index)));
    for (const char *name : {"A", "B"}) {
        for (int i = 0; i < Appends; ++i)
            EXPECT_TRUE(names.contains(QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(i))) << name << " " << i;
    }
}

TEST_F(TrackFile, AnAppendAfterAnotherProgramsLandsAfterItAndSaysWhere)
{
    OpenTrackFile();
    // Another copy of the game appends a track after this one counted.
    QByteArray other = FileBytes();
    const TTrackRec theirs = NamedTrack(QStringLiteral("Theirs"), 5);
    other.append(reinterpret_cast<const char *>(&theirs), sizeof theirs);
    PutFile(other);
    ASSERT_EQ(TrackCount(), 1);

    // This program still counts one record and asks for index 1, but another program has taken it.
    // The write lands after it at 2 and returns the index it really used; the count becomes 3.
    EXPECT_EQ(WriteTrack(1, NamedTrack(QStringLiteral("Mine"), 6)), 2);
    EXPECT_EQ(TrackCount(), 3);
    EXPECT_EQ(TrackName(ReadTrack(1)), QStringLiteral("Theirs"));
    EXPECT_EQ(TrackName(ReadTrack(2)), QStringLiteral("Mine"));
}

TEST_F(TrackFile, TheEditorNeverEmptiesAFileAnotherProgramMade)
{
    // No file when the editor looked; another program made one with its tracks meanwhile.
    EXPECT_TRUE(CreateTrackFileIfMissing());
    // A file made for the editor holds no records.
    EXPECT_EQ(TrackCount(), 0);
    const TTrackRec mine = NamedTrack(QStringLiteral("Mine"), 6);
    WriteTrack(0, mine);
    const QByteArray before = FileBytes();
    // The file already exists, so false is returned and its contents and count are kept.
    EXPECT_FALSE(CreateTrackFileIfMissing());
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(TrackFile, DeletingATrackMovesTheLaterRecordsDownAndKeepsATrailingPiece)
{
    const TTrackRec tracks[] = {NamedTrack(QStringLiteral("A"), 1), NamedTrack(QStringLiteral("B"), 2),
                                NamedTrack(QStringLiteral("C"), 3), NamedTrack(QStringLiteral("D"), 4)};
    // The 28-byte trailing piece stays at the end of the file after every deletion.
    const QByteArray piece(28, 'x');
    const struct
    {
        const char *what;
        std::int32_t index;
        QByteArray after;
    } cases[] = {
        {"the first", 0, Bytes(tracks[1]) + Bytes(tracks[2]) + Bytes(tracks[3]) + piece},
        {"one in the middle", 2, Bytes(tracks[0]) + Bytes(tracks[1]) + Bytes(tracks[3]) + piece},
        {"the last", 3, Bytes(tracks[0]) + Bytes(tracks[1]) + Bytes(tracks[2]) + piece},
    };
    for (const auto &c : cases) {
        PutFile(Bytes(tracks[0]) + Bytes(tracks[1]) + Bytes(tracks[2]) + Bytes(tracks[3]) + piece);
        OpenTrackFile();
        EXPECT_TRUE(DeleteTrack(c.index)) << c.what;
        EXPECT_EQ(TrackCount(), 3) << c.what;
        EXPECT_EQ(FileBytes(), c.after) << c.what;
        // Record 2 is read from the shifted file, not from before the deletion.
        EXPECT_EQ(Bytes(ReadTrack(2)), c.after.mid(2 * TrackRecordSize, TrackRecordSize)) << c.what;
        CloseTrackFile();
    }
}

TEST_F(TrackFile, TheLastTrackIsNeverDeletedAndNoRecordOutsideTheFileIs)
{
    OpenTrackFile();
    const QByteArray oval = FileBytes();
    // The only track is refused with false, and the file is left as it was.
    EXPECT_FALSE(DeleteTrack(0));
    EXPECT_EQ(FileBytes(), oval);
    EXPECT_EQ(TrackCount(), 1);
    WriteTrack(1, NamedTrack(QStringLiteral("B"), 2));
    // With two records, -1, 2 and 1000 raise the same error as an out-of-range read, and the count
    // stays 2.
    for (const std::int32_t index : {-1, 2, 1000})
        EXPECT_EQ(IoErrorOf([index] { DeleteTrack(index); }), "Read beyond end of file") << index;
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_TRUE(DeleteTrack(1));
    // Deleting track 1 leaves exactly the original oval bytes.
    EXPECT_EQ(FileBytes(), oval);
}
