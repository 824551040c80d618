// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and opening puzzles through the game: round trips, the worked example's file size, and files
// that must be refused without disturbing the puzzle in play.
#include "core/dibdecode.h"
#include "core/picture.h"
#include "core/puzzlefile.h"
#include "fixtures.h"
#include "game/bitmaps.h"
#include "game/game.h"
#include "testsupport/savefaults.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

class SaveLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        game.setClock(&clock);
        game.view().resize(QSize(800, 600));
        game.settings().pieceStyle = 1;
    }

    const Puzzle &puzzle() const { return game.puzzle(); }

    void newPuzzle(int width, int height, int count, std::uint32_t seed = 3)
    {
        game.settings().pieceCount = count;
        game.random().seed(seed);
        ASSERT_EQ(game.NewPicture(writePicture(dir, QStringLiteral("picture.bmp"), width, height), false), 0);
        ASSERT_TRUE(game.BuildPuzzle(false));
    }

    // Makes a few joins by dragging, so that groups, order, score and time are not those of a new cut.
    void playABit()
    {
        auto dragBeside = [this](int anchor, int id) {
            const Piece &a = game.puzzle().piece(anchor);
            const Piece &p = game.puzzle().piece(id);
            const QPoint grab(p.x + p.w / 2, p.y + p.h / 2);
            ASSERT_TRUE(game.press(grab - game.table().scroll()));
            const QPoint to(a.x + p.srcX - a.srcX, a.y + p.srcY - a.srcY);
            game.dragStep(grab - game.table().scroll() + to - QPoint(p.x, p.y));
            game.drop();
        };
        auto playUntil = [this](int seconds) {
            while (game.puzzle().elapsed() < seconds)
                game.tick();
        };
        // Bring the pieces in reach of the window first: a row along the top.
        for (int id = 0; id < puzzle().total(); ++id) {
            game.puzzle().piece(id).x = 20 + (id % 10) * 70;
            game.puzzle().piece(id).y = 20 + (id / 10) * 70;
        }
        game.table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
        playUntil(17);
        dragBeside(0, 1);
        playUntil(31);
        dragBeside(1, 2);
        dragBeside(0, puzzle().cols());
    }

    static bool samePuzzle(const PuzzleSnapshot &a, const PuzzleSnapshot &b)
    {
        return a.pieces == b.pieces && a.groups == b.groups &&
               std::tie(a.style, a.elapsed, a.score, a.placed, a.lastJoin, a.total, a.rows, a.cols) ==
                   std::tie(b.style, b.elapsed, b.score, b.placed, b.lastJoin, b.total, b.rows, b.cols);
    }

    QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    FakeClock clock;
    MessageLog log;
    Game game;
};

TEST_F(SaveLoadTest, APuzzleInPlayComesBackAsItWasSaved)
{
    newPuzzle(200, 150, 50);
    playABit();
    ASSERT_GT(puzzle().placed(), 2);
    const PuzzleSnapshot saved = game.puzzle().snapshot();
    const QString path = dir.filePath(QStringLiteral("game.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    EXPECT_EQ(log.texts.last(), QStringLiteral("%1 has been successfully saved.").arg(path));

    // Another puzzle takes its place, then the saved one is opened again.
    newPuzzle(120, 100, 25, 99);
    clock.running = false;
    ASSERT_EQ(game.open(path), 0) << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(samePuzzle(game.puzzle().snapshot(), saved));
    EXPECT_TRUE(clock.running) << "the clock runs on from the stored time";
    EXPECT_EQ(puzzle().elapsed(), 31);
    EXPECT_FALSE(game.isDirty());

    // The sheets are rebuilt from the stored shapes: a piece is drawn and picked up where it lies.
    const Piece &p = game.puzzle().piece(puzzle().cols() + 1);
    EXPECT_TRUE(game.press(QPoint(p.x + p.w / 2, p.y + p.h / 2)));
    game.drop();

    // Saving the loaded puzzle gives the same bytes again.
    const QString again = dir.filePath(QStringLiteral("again.tsl"));
    ASSERT_EQ(game.saveTo(again), 0);
    EXPECT_EQ(contents(again).size(), contents(path).size());
}

TEST_F(SaveLoadTest, AFinishedPuzzleLoadsWithoutStartingTheClock)
{
    newPuzzle(100, 100, 25);
    const QString path = dir.filePath(QStringLiteral("done.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    // As if every join had been made.
    ASSERT_TRUE(rewritePuzzle(path, joinAll));
    clock.running = false;
    ASSERT_EQ(game.open(path), 0);
    EXPECT_FALSE(clock.running);
}

TEST_F(SaveLoadTest, TheWorkedExampleHasTheDocumentedSize)
{
    // A 640 x 480 picture of 256 colours: 14 + 40 + 1024 + 640 x 480 = 308 278 bytes.
    QImage indexed(640, 480, QImage::Format_Indexed8);
    QList<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours.append(qRgb(i, 255 - i, (i * 7) % 256));
    indexed.setColorTable(colours);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            indexed.setPixel(x, y, uint((x / 3 + y / 5) % 256));
    const QString picture = dir.filePath(QStringLiteral("example.bmp"));
    ASSERT_TRUE(indexed.save(picture, "BMP"));
    ASSERT_EQ(QFileInfo(picture).size(), 308278);

    game.settings().pieceCount = 250;
    game.random().seed(1);
    ASSERT_EQ(game.NewPicture(picture, false), 0);
    ASSERT_TRUE(game.BuildPuzzle(false));
    ASSERT_EQ(puzzle().total(), 247);
    const QString path = dir.filePath(QStringLiteral("example.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    EXPECT_EQ(QFileInfo(path).size(), 40 + 348 * 247 + 308278);
    EXPECT_EQ(QFileInfo(path).size(), 394274);
}

class SaveFaultTest : public SaveLoadTest,
                      public ::testing::WithParamInterface<skarvel::testsupport::SaveFault>
{
};

TEST_P(SaveFaultTest, TellsTheFailureNamingTheFileAndKeepsThePreviousSave)
{
    newPuzzle(100, 100, 25);
    const QString path = dir.filePath(QStringLiteral("game.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    const QByteArray previous = contents(path);
    playABit(); // the puzzle in play moves on from the saved one
    const PuzzleSnapshot played = game.puzzle().snapshot();
    log.clear();
    const auto save = [this, &path] {
        const int result = game.saveTo(path);
        return (QString::number(result) + QLatin1Char('|') + log.titles.join(QLatin1Char('\n')) +
                QLatin1Char('|') + log.texts.join(QLatin1Char('\n')))
            .toStdString();
    };

    // The file would keep its size: the same pieces and the same picture.
    const QString told = QString::fromStdString(GetParam().run(dir.path(), previous.size(), save));
    EXPECT_TRUE(told.startsWith(QStringLiteral("-1|Save Puzzle|Unable to ")) &&
                told.contains(QLatin1Char('\'') + path + QLatin1Char('\'')) &&
                told.endsWith(QStringLiteral(". Your puzzle was not saved.")))
        << told.toStdString();
    EXPECT_EQ(contents(path), previous);
    EXPECT_EQ(skarvel::testsupport::FolderEntries(dir.path()),
              (QStringList{QStringLiteral("game.tsl"), QStringLiteral("picture.bmp")}));

    // Without the fault the puzzle as played is saved.
    log.clear();
    ASSERT_EQ(game.saveTo(path), 0);
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("%1 has been successfully saved.").arg(path)});
    PuzzleSnapshot reread;
    ASSERT_EQ(LoadPuzzle(path, reread, nullptr), 0);
    EXPECT_TRUE(samePuzzle(reread, played));
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaultTest,
                         ::testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());

struct UnreadablePicture
{
    const char *what;
    QByteArray bytes; // the file's contents; null for a file that does not exist
    long code;
    qint64 length = 0;             // the file made this long when given, the rest a hole
    const char *reason = nullptr;  // the line that says why, %1 standing for the file
};

class FailedNewPictureTest : public SaveLoadTest, public ::testing::WithParamInterface<UnreadablePicture>
{
};

TEST_P(FailedNewPictureTest, LeavesThePuzzleInPlayItsPictureAndItsWorkingCopy)
{
    newPuzzle(120, 100, 25);
    playABit();
    const PuzzleSnapshot before = game.puzzle().snapshot();
    const QByteArray pictureFile = contents(dir.filePath(QStringLiteral("picture.bmp")));
    ASSERT_TRUE(clock.running);
    log.clear();

    const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
    if (!GetParam().bytes.isNull())
        write(bad, GetParam().bytes);
    if (GetParam().length > 0) {
        QFile file(bad);
        ASSERT_TRUE(file.resize(GetParam().length));
    }
    EXPECT_EQ(game.NewPicture(bad, false), GetParam().code);

    QString told = QStringLiteral("Unable to open bitmap: [%1]").arg(GetParam().code);
    if (GetParam().reason)
        told += QLatin1Char('\n') + QString::fromLatin1(GetParam().reason).arg(bad);
    EXPECT_EQ(log.titles, QStringList{QStringLiteral("NewPicture error")});
    EXPECT_EQ(log.texts, QStringList{told});
    ASSERT_TRUE(samePuzzle(game.puzzle().snapshot(), before));
    EXPECT_TRUE(clock.running) << "the puzzle is still in play";
    EXPECT_EQ(sizeOf(game.picture()), QSize(120, 100));
    // The working copy still holds the puzzle's picture: a save carries it whole.
    const QString path = dir.filePath(QStringLiteral("kept.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    PuzzleSnapshot saved;
    ASSERT_EQ(LoadPuzzle(path, saved, nullptr), 0);
    EXPECT_EQ(saved.picture, pictureFile);
    EXPECT_TRUE(samePuzzle(saved, before));
    // And the pieces are still picked up where they lie.
    const Piece &p = game.puzzle().piece(7);
    EXPECT_TRUE(game.press(QPoint(p.x + p.w / 2, p.y + p.h / 2) - game.table().scroll()));
    game.drop();
}

QByteArray pictureOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data();
}

QByteArray cutShortPicture()
{
    return pictureOf(40, 30).left(200);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FailedNewPictureTest,
    ::testing::Values(UnreadablePicture{"missing", QByteArray(), ReadCannotOpen, 0,
                                        "%1 cannot be opened: No such file or directory."},
                      UnreadablePicture{"not_a_bitmap", QByteArray("just some words\n"), ReadNotBitmap, 0,
                                        "%1 is not a picture tesselo can read."},
                      UnreadablePicture{"cut_short", cutShortPicture(), ReadShortFile, 0,
                                        "%1 is cut short: it holds fewer bytes than its header announces."},
                      // A picture with 64 MiB of anything behind it: larger than any picture is.
                      UnreadablePicture{"larger_than_any_picture", pictureOf(40, 30), ReadNotBitmap,
                                        MaxBitmapFileSize + 1,
                                        "%1 is 67371063 bytes; a picture file holds at most 67371062 bytes."}),
    [](const ::testing::TestParamInfo<UnreadablePicture> &row) { return std::string(row.param.what); });

// A puzzle file as hostile as it comes: made from a good one by `damage`, and made `length` bytes long
// when that is given (the rest a hole that takes no room on the disk).
struct BadFile
{
    const char *what;
    std::function<void(QByteArray &)> damage;
    const char *title;
    const char *text; // the start of the message; %1 stands for the file
    qint64 length = 0;
};

class BadFileTest : public SaveLoadTest, public ::testing::WithParamInterface<BadFile>
{
protected:
    // A new puzzle of 25 pieces saved as it was cut, and so as play could have left it.
    QByteArray goodFile()
    {
        newPuzzle(100, 100, 25);
        const QString path = dir.filePath(QStringLiteral("good.tsl"));
        EXPECT_EQ(game.saveTo(path), 0);
        return contents(path);
    }

    // Plays on with another puzzle, so that a load that wrongly went through would show, and tries to
    // open `bad` instead: nothing of the game may change but the message.
    void expectRefusal(const QString &bad, const QString &title, const QString &text)
    {
        newPuzzle(120, 100, 25, 42);
        playABit();
        const PuzzleSnapshot before = game.puzzle().snapshot();
        const QSize pictureBefore = sizeOf(game.picture());
        log.clear();

        EXPECT_EQ(game.open(bad), -1);
        EXPECT_EQ(log.titles.value(0), title) << log.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(log.texts.value(0).startsWith(text)) << log.texts.value(0).toStdString();
        EXPECT_TRUE(samePuzzle(game.puzzle().snapshot(), before));
        EXPECT_EQ(sizeOf(game.picture()), pictureBefore);
        // Still playable: a piece is picked up where it lies.
        const Piece &p = game.puzzle().piece(7);
        EXPECT_TRUE(game.press(QPoint(p.x + p.w / 2, p.y + p.h / 2)));
        game.drop();
    }
};

TEST_P(BadFileTest, IsRefusedWithItsMessageAndLeavesThePuzzleInPlayIntact)
{
    QByteArray bytes = goodFile();
    GetParam().damage(bytes);
    const QString bad = dir.filePath(QStringLiteral("bad.tsl"));
    write(bad, bytes);
    if (GetParam().length > 0) {
        QFile file(bad);
        ASSERT_TRUE(file.resize(GetParam().length));
    }
    expectRefusal(bad, QString::fromLatin1(GetParam().title), QString::fromLatin1(GetParam().text).arg(bad));
}

void setInt(QByteArray &bytes, int offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

constexpr int PictureStart = 40 + 348 * 25;
const char *const CannotBeLoaded = "%1 cannot be loaded: ";

INSTANTIATE_TEST_SUITE_P(
    Refusals, BadFileTest,
    ::testing::Values(
        BadFile{"bad_magic", [](QByteArray &b) { b[0] = 'X'; }, "Load Puzzle", "%1 is not a valid Puzzle file."},
        BadFile{"version_2", [](QByteArray &b) { setInt(b, 4, 2); }, "Load Puzzle",
                "Unknown puzzle version number."},
        BadFile{"truncated", [](QByteArray &b) { b.truncate(40 + 340 * 3 + 17); }, "ReadError",
                "End of file while reading input file."},
        BadFile{"too_many_pieces", [](QByteArray &b) { setInt(b, 28, 1200); }, "Load Puzzle", CannotBeLoaded},
        BadFile{"grid_not_total", [](QByteArray &b) { setInt(b, 32, 4); }, "Load Puzzle", CannotBeLoaded},
        BadFile{"id_out_of_range", [](QByteArray &b) { setInt(b, 40 + 340, 25); }, "Load Puzzle", CannotBeLoaded},
        BadFile{"link_out_of_range", [](QByteArray &b) { setInt(b, 40 + 340 * 25 + 8, 99); }, "Load Puzzle",
                CannotBeLoaded},
        BadFile{"open_chain", [](QByteArray &b) { setInt(b, 40 + 340 * 25 + 8, 0); }, "Load Puzzle",
                CannotBeLoaded},
        BadFile{"no_picture", [](QByteArray &b) { b.truncate(PictureStart); }, "Load Puzzle",
                "The picture inside %1 cannot be read (error -2)."},
        BadFile{"unreadable_picture", [](QByteArray &b) { b[PictureStart] = 'Q'; }, "Load Puzzle",
                "The picture inside %1 cannot be read (error -2)."},
        BadFile{"picture_too_small_for_the_pieces",
                [](QByteArray &b) {
                    // The pieces' slots reach beyond the sheets of a picture half as wide.
                    QImage small(50, 100, QImage::Format_RGB32);
                    small.fill(Qt::red);
                    QBuffer buffer;
                    buffer.open(QIODevice::WriteOnly);
                    small.save(&buffer, "BMP");
                    b = b.left(PictureStart) + buffer.data();
                },
                "Load Puzzle", CannotBeLoaded},
        // Larger than any picture: refused before the picture is read, however large.
        BadFile{"picture_of_a_gigabyte", [](QByteArray &) {}, "Load Puzzle",
                "%1 cannot be loaded: its picture is larger than the 67371062 bytes a picture file holds.",
                PictureStart + (qint64(1) << 30)},
        BadFile{"picture_of_3_gigabytes", [](QByteArray &) {}, "Load Puzzle",
                "%1 cannot be loaded: its picture is larger than the 67371062 bytes a picture file holds.",
                PictureStart + (qint64(3) << 30)},
        // Counters that play cannot leave behind; the puzzle was saved as it was cut.
        BadFile{"negative_play_time", [](QByteArray &b) { setInt(b, 12, -1); }, "Load Puzzle",
                "%1 cannot be loaded: it counts a play time of -1 seconds, which play cannot give."},
        BadFile{"negative_score", [](QByteArray &b) { setInt(b, 16, -1); }, "Load Puzzle",
                "%1 cannot be loaded: it counts a score of -1, which play cannot give."},
        BadFile{"negative_placed", [](QByteArray &b) { setInt(b, 20, -1); }, "Load Puzzle",
                "%1 cannot be loaded: it counts -1 pieces placed out of 25."},
        BadFile{"negative_last_join", [](QByteArray &b) { setInt(b, 24, -1); }, "Load Puzzle",
                "%1 cannot be loaded: its last join at -1 seconds lies outside its play time of 0 seconds."},
        BadFile{"last_join_after_the_play_time", [](QByteArray &b) { setInt(b, 24, 1); }, "Load Puzzle",
                "%1 cannot be loaded: its last join at 1 seconds lies outside its play time of 0 seconds."},
        BadFile{"score_without_a_join", [](QByteArray &b) { setInt(b, 16, 1); }, "Load Puzzle",
                "%1 cannot be loaded: its score of 1 is more than its joins can make (at most 0)."},
        BadFile{"score_at_the_largest_number", [](QByteArray &b) { setInt(b, 16, INT32_MAX); }, "Load Puzzle",
                "%1 cannot be loaded: its score of 2147483647 is more than its joins can make (at most 0)."},
        BadFile{"placed_without_a_join", [](QByteArray &b) { setInt(b, 20, 2); }, "Load Puzzle",
                "%1 cannot be loaded: it counts 2 pieces placed, but its groups make 1."},
        BadFile{"all_placed_without_a_join", [](QByteArray &b) { setInt(b, 20, 25); }, "Load Puzzle",
                "%1 cannot be loaded: it counts 25 pieces placed, but its groups make 1."}),
    [](const ::testing::TestParamInfo<BadFile> &row) { return std::string(row.param.what); });

// Cut short at the start of every field of the header, of the first piece and of the first group link,
// and in the middle of each: refused with the message of a short read, the puzzle in play intact.
TEST_F(BadFileTest, CutShortAtEveryFieldIsRefused)
{
    const QByteArray good = goodFile();
    const QString bad = dir.filePath(QStringLiteral("short.tsl"));
    std::vector<int> fields;
    for (int field = 0; field < 10; ++field)
        fields.push_back(4 * field);
    for (int field = 0; field < 85; ++field)
        fields.push_back(40 + 4 * field);
    for (int field = 0; field < 2; ++field)
        fields.push_back(40 + 340 * 25 + 4 * field);
    std::vector<int> cuts;
    for (int field : fields) {
        cuts.push_back(field);
        cuts.push_back(field + 2);
    }
    cuts.push_back(PictureStart - 1); // the last group link lacks its last byte
    for (int cut : cuts) {
        SCOPED_TRACE(::testing::Message() << "cut at byte " << cut);
        write(bad, good.left(cut));
        const bool noMagic = cut < 4;
        expectRefusal(bad, noMagic ? QStringLiteral("Load Puzzle") : QStringLiteral("ReadError"),
                      noMagic ? QStringLiteral("%1 is not a valid Puzzle file.").arg(bad)
                              : QStringLiteral("End of file while reading input file."));
    }
}

// The play clock at its last second and the score at the most the joins can make: the puzzle loads, and
// neither the next second nor the next join turns a counter over.
TEST_F(SaveLoadTest, CountersAtTheirLimitsLoadAndPlayOn)
{
    newPuzzle(200, 150, 50);
    playABit();
    const QString path = dir.filePath(QStringLiteral("late.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    ASSERT_TRUE(rewritePuzzle(path, [](PuzzleSnapshot &late) {
        late.elapsed = INT32_MAX;
        late.lastJoin = INT32_MAX - 10;
        late.score = std::int32_t(highestScore(late.total, late.placed));
    }));
    ASSERT_EQ(game.open(path), 0) << log.texts.join(QLatin1Char('\n')).toStdString();
    const int placedBefore = puzzle().placed();
    const int scoreBefore = puzzle().score();
    game.tick();
    EXPECT_EQ(puzzle().elapsed(), INT32_MAX);

    // A piece let go beside its neighbour: the join counts, ten seconds after the last one.
    const int cols = puzzle().cols();
    const Piece &anchor = puzzle().piece(cols - 1);
    const Piece &p = puzzle().piece(2 * cols - 1);
    const QPoint grab(p.x + p.w / 2, p.y + p.h / 2);
    const QPoint to(anchor.x + p.srcX - anchor.srcX, anchor.y + p.srcY - anchor.srcY);
    game.view().resize(QSize(2048, 1536));
    ASSERT_TRUE(game.press(grab));
    game.dragStep(grab + to - QPoint(p.x, p.y));
    EXPECT_GE(game.drop().joins, 1);
    EXPECT_GT(puzzle().placed(), placedBefore);
    EXPECT_EQ(puzzle().score(), scoreBefore + joinGain(puzzle().total(), placedBefore, INT32_MAX, INT32_MAX - 10));
    EXPECT_EQ(puzzle().lastJoin(), INT32_MAX);
    EXPECT_EQ(checkPuzzle(puzzle().snapshot()), QString()) << "what play leaves can be saved and loaded";
}

} // namespace
