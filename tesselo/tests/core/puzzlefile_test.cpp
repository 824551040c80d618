// SPDX-License-Identifier: GPL-3.0-or-later
// The puzzle file's bytes, its reading, the checks that refuse damaged files, and saving that either
// completes or leaves the old file alone.
#include "core/dibdecode.h"
#include "core/puzzlefile.h"
#include "testsupport/savefaults.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace tesselo;

namespace {

// A finished 2 x 1 puzzle: piece 1 in front, both in one group led by piece 0, joined 60 seconds into
// play, which scored 1.
PuzzleSnapshot twoPieces()
{
    // Records are pushed for id 1 and then id 0, so piece 1 is the front record. Piece 1 gets srcX
    // 5, x 310 and sheetX 20, and piece 0 gets -5, 300 and 0. Each left-edge point is (sheetX + 5,
    // i) and each top-edge point is (sheetX + 5 + i/2, 5).
    PuzzleSnapshot p;
    p.style = 1;
    p.elapsed = 75;
    p.score = 1;
    p.placed = 2;
    p.lastJoin = 60;
    p.total = 2;
    p.rows = 1;
    p.cols = 2;
    for (int id : {1, 0}) {
        PieceRecord r;
        r.id = id;
        r.srcX = id * 10 - 5;
        r.srcY = -5;
        r.x = 300 + id * 10;
        r.y = 200;
        r.sheetX = id * 20;
        r.sheetY = 0;
        for (int i = 0; i < 19; ++i) {
            r.leftEdge[i] = {r.sheetX + 5, i};
            r.topEdge[i] = {r.sheetX + 5 + i / 2, 5};
        }
        r.w = 20;
        r.h = 20;
        p.pieces.push_back(r);
    }
    p.groups = {{1, 0}, {1, 0}};
    return p;
}

// Arbitrary bytes: the writer copies the picture device as it is after the tables, and the reader
// hands it back unchanged.
const QByteArray Picture("BM-the-picture-bytes");

// EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that returns a
// value.
QByteArray encode(const PuzzleSnapshot &p)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QBuffer picture;
    picture.setData(Picture);
    picture.open(QIODevice::ReadOnly);
    EXPECT_TRUE(writePuzzleStream(out, p, picture));
    return out.data();
}

// Reads a little-endian int32 at a byte offset; offset + 4 must lie within bytes.
std::int32_t intAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

void setInt(QByteArray &bytes, int offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

// The stream is named "puzzle.tsl", which is the name the refusal texts quote. Returns 0 on
// success and -1 on refusal.
int readBytes(const QByteArray &bytes, PuzzleSnapshot &into, PuzzleProblem &problem)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    return readPuzzleStream(in, QStringLiteral("puzzle.tsl"), into, &problem);
}

TEST(PuzzleFileTest, WritesTheHeaderPiecesGroupsAndPictureAtTheirOffsets)
{
    const QByteArray bytes = encode(twoPieces());
    // The header is 40 bytes. Each piece costs 348 bytes: a 340-byte record plus an 8-byte entry
    // in the group table.
    ASSERT_EQ(bytes.size(), 40 + 348 * 2 + Picture.size());
    EXPECT_EQ(bytes.left(4), QByteArray("TESO"));
    // Ten int32s: magic, version, style, elapsed, score, placed, lastJoin, total, rows, cols. The
    // damage rows below use these offsets: 8 style, 12 elapsed, 16 score, 20 placed, 24 lastJoin,
    // 28 total, 36 cols.
    const std::int32_t header[] = {PuzzleMagic, 1, 1, 75, 1, 2, 60, 2, 1, 2};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(intAt(bytes, 4 * i), header[i]) << "header field " << i;
    // The front piece first: id, srcX, srcY, x, y, sheetX, sheetY, edges, w, h.
    EXPECT_EQ(intAt(bytes, 40), 1);
    // Piece 1's srcX is 1*10 - 5 = 5, and its x at offset 12 is 300 + 10 = 310.
    EXPECT_EQ(intAt(bytes, 40 + 4), 5);
    EXPECT_EQ(intAt(bytes, 40 + 12), 310);
    // The left edge starts at offset 28. Point 0 has x = sheetX + 5 = 25.
    EXPECT_EQ(intAt(bytes, 40 + 28), 25);      // left edge, point 0, x
    EXPECT_EQ(intAt(bytes, 40 + 28 + 4), 0);   // and y
    // The top edge starts at 28 + 19*8 = 180. Point 1 sits 8 bytes in, with x = 20 + 5 + 1/2 = 25.
    EXPECT_EQ(intAt(bytes, 40 + 180 + 8), 25); // top edge, point 1, x
    EXPECT_EQ(intAt(bytes, 40 + 332), 20);
    // The second record starts at 340 with id 0.
    EXPECT_EQ(intAt(bytes, 40 + 340), 0); // the back piece follows
    // Groups by id: next, then group.
    EXPECT_EQ(intAt(bytes, 40 + 680), 1);
    EXPECT_EQ(intAt(bytes, 40 + 684), 0);
    EXPECT_EQ(intAt(bytes, 40 + 688), 1);
    EXPECT_EQ(bytes.mid(40 + 696), Picture);
}

TEST(PuzzleFileTest, ReadsBackWhatItWrote)
{
    const PuzzleSnapshot written = twoPieces();
    PuzzleSnapshot read;
    PuzzleProblem problem;
    ASSERT_EQ(readBytes(encode(written), read, problem), 0) << problem.text.toStdString();
    EXPECT_EQ(read.pieces, written.pieces);
    EXPECT_EQ(read.groups, written.groups);
    EXPECT_EQ(read.picture, Picture);
    EXPECT_EQ(std::tie(read.style, read.elapsed, read.score, read.placed, read.lastJoin, read.total,
                       read.rows, read.cols),
              std::tie(written.style, written.elapsed, written.score, written.placed, written.lastJoin,
                       written.total, written.rows, written.cols));
}

// Damage is one change to the encoded bytes of twoPieces, plus the title and the start of the text
// the refusal must give.
struct Damage
{
    const char *what;
    std::function<void(QByteArray &)> apply;
    const char *title;
    const char *text; // the start of the message
};

class DamagedFileTest : public ::testing::TestWithParam<Damage>
{
};

TEST_P(DamagedFileTest, IsRefusedWithAClearMessage)
{
    QByteArray bytes = encode(twoPieces());
    GetParam().apply(bytes);
    PuzzleSnapshot read;
    // The read target is primed with -7, so any partial fill by a refused read would show.
    read.total = -7; // untouched by a refusal
    PuzzleProblem problem;
    EXPECT_EQ(readBytes(bytes, read, problem), -1);
    EXPECT_EQ(read.total, -7);
    EXPECT_EQ(problem.title, QString::fromLatin1(GetParam().title));
    EXPECT_TRUE(problem.text.startsWith(QString::fromLatin1(GetParam().text))) << problem.text.toStdString();
}

// Record0 is the front record; Groups is 40 + 2*340 = 720, the start of the group table.
constexpr int Record0 = 40;
constexpr int Groups = 40 + 2 * 340;

// Every row must give -1. Rows that change the front record (offset 40) touch piece 1; rows at
// Groups and Groups + 4 touch piece 0's two group fields, and Groups + 8 touches piece 1's first
// group field. The last row shows the score check reports a score at INT32_MAX.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DamagedFileTest,
    ::testing::Values(Damage{"bad magic", [](QByteArray &b) { b[3] = 'X'; }, "Load Puzzle",
                             "puzzle.tsl is not a valid Puzzle file."},
                      Damage{"empty", [](QByteArray &b) { b.clear(); }, "Load Puzzle",
                             "puzzle.tsl is not a valid Puzzle file."},
                      Damage{"version 2", [](QByteArray &b) { setInt(b, 4, 2); }, "Load Puzzle",
                             "Unknown puzzle version number."},
                      Damage{"cut in the header", [](QByteArray &b) { b.truncate(30); }, "ReadError",
                             "End of file while reading input file."},
                      Damage{"cut in the pieces", [](QByteArray &b) { b.truncate(Record0 + 400); },
                             "ReadError", "End of file while reading input file."},
                      Damage{"cut in the groups", [](QByteArray &b) { b.truncate(Groups + 12); }, "ReadError",
                             "End of file while reading input file."},
                      Damage{"over 1000 pieces", [](QByteArray &b) { setInt(b, 28, 1001); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"grid not the total", [](QByteArray &b) { setInt(b, 36, 3); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"no pieces", [](QByteArray &b) { setInt(b, 28, 0); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"id out of range", [](QByteArray &b) { setInt(b, Record0, 2); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"id twice", [](QByteArray &b) { setInt(b, Record0, 0); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"link out of range", [](QByteArray &b) { setInt(b, Groups, 5); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"leader out of range", [](QByteArray &b) { setInt(b, Groups + 4, -1); },
                             "Load Puzzle", "puzzle.tsl cannot be loaded"},
                      Damage{"chain that loops", [](QByteArray &b) { setInt(b, Groups + 8, 0); },
                             "Load Puzzle", "puzzle.tsl cannot be loaded"},
                      Damage{"member outside its chain", [](QByteArray &b) { setInt(b, Groups, 0); },
                             "Load Puzzle", "puzzle.tsl cannot be loaded"},
                      Damage{"unknown style", [](QByteArray &b) { setInt(b, 8, 7); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      Damage{"more placed than pieces", [](QByteArray &b) { setInt(b, 20, 3); },
                             "Load Puzzle", "puzzle.tsl cannot be loaded"},
                      Damage{"piece far off the table",
                             [](QByteArray &b) { setInt(b, Record0 + 12, 1 << 30); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded"},
                      // Counters that play cannot leave behind.
                      Damage{"negative play time", [](QByteArray &b) { setInt(b, 12, -1); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded: it counts a play time of -1 seconds, which play "
                             "cannot give."},
                      Damage{"negative score", [](QByteArray &b) { setInt(b, 16, -1); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded: it counts a score of -1, which play cannot give."},
                      Damage{"negative last join", [](QByteArray &b) { setInt(b, 24, -1); }, "Load Puzzle",
                             "puzzle.tsl cannot be loaded: its last join at -1 seconds lies outside its play "
                             "time of 75 seconds."},
                      Damage{"last join after the play time", [](QByteArray &b) { setInt(b, 24, 76); },
                             "Load Puzzle",
                             "puzzle.tsl cannot be loaded: its last join at 76 seconds lies outside its play "
                             "time of 75 seconds."},
                      Damage{"score above what the joins make", [](QByteArray &b) { setInt(b, 16, 2); },
                             "Load Puzzle",
                             "puzzle.tsl cannot be loaded: its score of 2 is more than its joins can make (at "
                             "most 1)."},
                      Damage{"placed not what the groups make", [](QByteArray &b) { setInt(b, 20, 1); },
                             "Load Puzzle",
                             "puzzle.tsl cannot be loaded: it counts 1 pieces placed, but its groups make 2."},
                      Damage{"score at the largest number", [](QByteArray &b) { setInt(b, 16, INT32_MAX); },
                             "Load Puzzle", "puzzle.tsl cannot be loaded: its score of 2147483647"}),
    [](const ::testing::TestParamInfo<Damage> &row) {
        // Test names may only hold letters, digits and underscores, so the spaces in what become
        // underscores.
        std::string name = row.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// A puzzle file whose picture goes on far beyond any picture: the tables, then zeros up to `size`
// bytes. Nothing of the tail is kept, so a tail of gigabytes costs nothing.
class LongFile : public QIODevice
{
public:
    // Unbuffered, so QIODevice reads no bytes ahead and m_given counts only what the reader
    // actually asked for.
    LongFile(QByteArray tables, qint64 size, bool sequential)
        : m_tables(std::move(tables))
        , m_size(size)
        , m_sequential(sequential)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return m_sequential; }
    // For a sequential device QIODevice::size() gives only bytesAvailable(), so the reader cannot
    // know the length in advance and has to find the excess by reading.
    qint64 size() const override { return m_sequential ? QIODevice::size() : m_size; }
    qint64 given() const { return m_given; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // Serves the table bytes first and then zeros up to m_size; at the end n is 0, which
        // signals end of input.
        const qint64 n = std::min(max, m_size - m_given);
        for (qint64 i = 0; i < n; ++i, ++m_given)
            data[i] = m_given < m_tables.size() ? m_tables[qsizetype(m_given)] : '\0';
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_tables;
    qint64 m_size;
    bool m_sequential;
    qint64 m_given = 0;
};

TEST(PuzzleFileTest, APictureLargerThanAnyPictureIsRefusedBeforeItIsRead)
{
    // Header, both records and the whole 16-byte group table; every byte after them counts as
    // picture.
    const QByteArray tables = encode(twoPieces()).left(Groups + 16);
    const QString refusal = QStringLiteral("puzzle.tsl cannot be loaded: its picture is larger than the %1 bytes "
                                           "a picture file holds.")
                                .arg(MaxBitmapFileSize);
    struct Case
    {
        const char *what;
        qint64 size;
        bool sequential;
    };
    const Case cases[] = {{"a file of 3 GiB", tables.size() + (qint64(3) << 30), false},
                          {"just over the limit", tables.size() + MaxBitmapFileSize + 1, false},
                          {"a stream just over the limit", tables.size() + MaxBitmapFileSize + 1, true}};
    // For the two seekable cases the size is known before reading, so the reader must stop at the
    // tables. The sequential case can only be refused after reading, so its byte count is not
    // checked.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LongFile file(tables, c.size, c.sequential);
        PuzzleSnapshot read;
        PuzzleProblem problem;
        EXPECT_EQ(readPuzzleStream(file, QStringLiteral("puzzle.tsl"), read, &problem), -1);
        EXPECT_EQ(problem.title, QStringLiteral("Load Puzzle"));
        EXPECT_EQ(problem.text, refusal);
        if (!c.sequential) {
            EXPECT_EQ(file.given(), tables.size()) << "nothing of the picture is read";
        }
    }
}

TEST(CheckPuzzleTest, CountersAtTheirLimitsAreWhatPlayCanLeave)
{
    // The play clock at its last second, the last join made then.
    PuzzleSnapshot p = twoPieces();
    // A last join at the very last second of play is allowed, since lastJoin may equal elapsed.
    p.elapsed = INT32_MAX;
    p.lastJoin = INT32_MAX;
    EXPECT_EQ(checkPuzzle(p), QString());
    // The most that every join of a 1000-piece puzzle can score: 999 + 998 + ... + 1.
    EXPECT_EQ(highestScore(1000, 1000), 499500);
    EXPECT_EQ(highestScore(1000, 1), 0);
    EXPECT_EQ(highestScore(25, 3), 24 + 23);
}

TEST(CheckPuzzleTest, PiecesMustFitTheSheetsOfTheirPicture)
{
    const PuzzleSnapshot p = twoPieces();
    // The sheets of a 20 x 10 picture are 45 x 22: both 20 x 20 slots fit.
    EXPECT_EQ(checkPuzzle(p, 20, 10), QString());
    // A 16 x 10 picture gives a 36-pixel-wide sheet: the second slot, 20 to 40, does not fit.
    EXPECT_FALSE(checkPuzzle(p, 16, 10).isEmpty());
    PuzzleSnapshot edge = p;
    // A single edge point far outside the 45-pixel-wide sheet is enough for a refusal.
    edge.pieces[0].topEdge[3] = {400, 5};
    EXPECT_FALSE(checkPuzzle(edge, 20, 10).isEmpty());
}

// A picture that cannot be read past its first bytes, as from a failing disk.
class FailingPicture : public QIODevice
{
public:
    // The first read returns the four bytes "BMxx" and every later read returns -1, so the save
    // fails after it has begun writing.
    FailingPicture() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return false; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        if (m_given)
            return -1;
        m_given = true;
        const qint64 n = std::min<qint64>(max, 4);
        std::memcpy(data, "BMxx", size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_given = false;
};

class SavePuzzleTest : public ::testing::Test
{
protected:
    // An unreadable or absent file gives an empty array.
    QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// A save that fails partway must leave the old contents and no stray file in the folder. A later
// save with a working picture then replaces the file with exactly the encoded bytes.
TEST_F(SavePuzzleTest, ReplacesTheFileOnlyWhenEverythingWasWritten)
{
    const QString path = dir.filePath(QStringLiteral("saved.tsl"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the previous puzzle");
    }
    FailingPicture failing;
    PuzzleProblem problem;
    EXPECT_EQ(SavePuzzle(path, twoPieces(), failing, &problem), -1);
    EXPECT_EQ(problem.title, QStringLiteral("Save Puzzle"));
    EXPECT_TRUE(problem.text.endsWith(QStringLiteral("Your puzzle was not saved.")))
        << problem.text.toStdString();
    EXPECT_EQ(contents(path), QByteArray("the previous puzzle"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("saved.tsl")});

    QBuffer picture;
    picture.setData(Picture);
    picture.open(QIODevice::ReadOnly);
    EXPECT_EQ(SavePuzzle(path, twoPieces(), picture, &problem), 0);
    EXPECT_EQ(contents(path), encode(twoPieces()));
}

// Each parameter is a SaveFault that run() applies around the save lambda in this folder.
class SavePuzzleFault : public SavePuzzleTest,
                        public ::testing::WithParamInterface<skarvel::testsupport::SaveFault>
{
};

TEST_P(SavePuzzleFault, TellsTheFailureAndKeepsEveryByteOfThePreviousFile)
{
    const QString path = dir.filePath(QStringLiteral("saved.tsl"));
    // elapsed differs, so the old and new bytes differ, and a partly written replacement would be
    // caught.
    PuzzleSnapshot earlier = twoPieces();
    earlier.elapsed = 12;
    const QByteArray previous = encode(earlier);
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(previous), previous.size());
    }
    // A fresh picture buffer is built on each call, because a save reads it through to the end.
    // The result becomes "saved" or "title|text".
    const auto save = [&path] {
        QBuffer picture;
        picture.setData(Picture);
        picture.open(QIODevice::ReadOnly);
        PuzzleProblem problem;
        if (SavePuzzle(path, twoPieces(), picture, &problem) == 0)
            return std::string("saved");
        return (problem.title + QLatin1Char('|') + problem.text).toStdString();
    };

    // run() gets the folder, the byte count the new file would have, and the save; its text is
    // checked as the lambda's "title|text".
    const QString told = QString::fromStdString(GetParam().run(dir.path(), encode(twoPieces()).size(), save));
    EXPECT_TRUE(told.startsWith(QStringLiteral("Save Puzzle|Unable to ")) &&
                told.contains(QLatin1Char('\'') + path + QLatin1Char('\'')) &&
                told.endsWith(QStringLiteral(". Your puzzle was not saved.")))
        << told.toStdString();
    // Every byte of the earlier save survives, and no other file is left in the folder.
    EXPECT_EQ(contents(path), previous);
    EXPECT_EQ(skarvel::testsupport::FolderEntries(dir.path()), QStringList{QStringLiteral("saved.tsl")});

    // Without the fault the same save goes through.
    EXPECT_EQ(save(), "saved");
    EXPECT_EQ(contents(path), encode(twoPieces()));
}

// One instance per fault from WholeFileSaveFaults, named by SaveFaultName.
INSTANTIATE_TEST_SUITE_P(Faults, SavePuzzleFault,
                         ::testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());

// The missing parent folders are not created, so opening the output fails and the message quotes
// the full path.
TEST_F(SavePuzzleTest, TellsWhenTheFileCannotBeMade)
{
    const QString path = dir.filePath(QStringLiteral("missing/folder/saved.tsl"));
    QBuffer picture;
    picture.setData(Picture);
    picture.open(QIODevice::ReadOnly);
    PuzzleProblem problem;
    EXPECT_EQ(SavePuzzle(path, twoPieces(), picture, &problem), -1);
    EXPECT_EQ(problem.text,
              QStringLiteral("Unable to open '%1' for output. Your puzzle was not saved.").arg(path));
}

// A missing file gives -1 and an open error under the Load Puzzle title.
TEST_F(SavePuzzleTest, LoadTellsWhenTheFileCannotBeOpened)
{
    const QString path = dir.filePath(QStringLiteral("absent.tsl"));
    PuzzleSnapshot read;
    PuzzleProblem problem;
    EXPECT_EQ(LoadPuzzle(path, read, &problem), -1);
    EXPECT_EQ(problem.title, QStringLiteral("Load Puzzle"));
    EXPECT_EQ(problem.text, QStringLiteral("Unable to open '%1'.").arg(path));
}

} // namespace
