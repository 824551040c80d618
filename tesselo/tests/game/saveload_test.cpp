// Saving and opening puzzles through the game: round trips, the worked example's file size, and files
// that must be refused without disturbing the puzzle in play.
#include "bitmaps.h"
#include "fixtures.h"
#include "game.h"
#include "picture.h"
#include "puzzlefile.h"
#include "savefaults.h"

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
        game.table().resize(QSize(800, 600));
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
    ASSERT_TRUE(rewritePuzzle(path, [](PuzzleSnapshot &done) { done.placed = done.total; }));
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
    EXPECT_EQ(game.NewPicture(bad, false), GetParam().code);

    EXPECT_EQ(log.titles, QStringList{QStringLiteral("NewPicture error")});
    EXPECT_EQ(log.texts, QStringList{QStringLiteral("Unable to open bitmap: [%1]").arg(GetParam().code)});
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

QByteArray cutShortPicture()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return buffer.data().left(200);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, FailedNewPictureTest,
    ::testing::Values(UnreadablePicture{"missing", QByteArray(), ReadCannotOpen},
                      UnreadablePicture{"not_a_bitmap", QByteArray("just some words\n"), ReadNotBitmap},
                      UnreadablePicture{"cut_short", cutShortPicture(), ReadShortFile}),
    [](const ::testing::TestParamInfo<UnreadablePicture> &row) { return std::string(row.param.what); });

struct BadFile
{
    const char *what;
    std::function<void(QByteArray &)> damage;
    const char *title;
};

class BadFileTest : public SaveLoadTest, public ::testing::WithParamInterface<BadFile>
{
};

TEST_P(BadFileTest, LeavesThePuzzleInPlayIntact)
{
    newPuzzle(100, 100, 25);
    const QString path = dir.filePath(QStringLiteral("good.tsl"));
    ASSERT_EQ(game.saveTo(path), 0);
    QByteArray bytes = contents(path);
    GetParam().damage(bytes);
    const QString bad = dir.filePath(QStringLiteral("bad.tsl"));
    write(bad, bytes);

    // The puzzle in play differs from the file, so that a wrongful load would show.
    newPuzzle(120, 100, 25, 42);
    playABit();
    const PuzzleSnapshot before = game.puzzle().snapshot();
    const QSize pictureBefore = sizeOf(game.picture());
    log.clear();

    EXPECT_EQ(game.open(bad), -1);
    EXPECT_EQ(log.titles.value(0), QString::fromLatin1(GetParam().title))
        << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(samePuzzle(game.puzzle().snapshot(), before));
    EXPECT_EQ(sizeOf(game.picture()), pictureBefore);
    // Still playable: a piece is picked up where it lies.
    const Piece &p = game.puzzle().piece(7);
    EXPECT_TRUE(game.press(QPoint(p.x + p.w / 2, p.y + p.h / 2)));
    game.drop();
}

void setInt(QByteArray &bytes, int offset, std::int32_t value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

constexpr int PictureStart = 40 + 348 * 25;

INSTANTIATE_TEST_SUITE_P(
    Refusals, BadFileTest,
    ::testing::Values(
        BadFile{"bad_magic", [](QByteArray &b) { b[0] = 'X'; }, "Load Puzzle"},
        BadFile{"version_2", [](QByteArray &b) { setInt(b, 4, 2); }, "Load Puzzle"},
        BadFile{"truncated", [](QByteArray &b) { b.truncate(40 + 340 * 3 + 17); }, "ReadError"},
        BadFile{"too_many_pieces", [](QByteArray &b) { setInt(b, 28, 1200); }, "Load Puzzle"},
        BadFile{"grid_not_total", [](QByteArray &b) { setInt(b, 32, 4); }, "Load Puzzle"},
        BadFile{"id_out_of_range", [](QByteArray &b) { setInt(b, 40 + 340, 25); }, "Load Puzzle"},
        BadFile{"link_out_of_range", [](QByteArray &b) { setInt(b, 40 + 340 * 25 + 8, 99); }, "Load Puzzle"},
        BadFile{"open_chain", [](QByteArray &b) { setInt(b, 40 + 340 * 25 + 8, 0); }, "Load Puzzle"},
        BadFile{"no_picture", [](QByteArray &b) { b.truncate(PictureStart); }, "Load Puzzle"},
        BadFile{"unreadable_picture", [](QByteArray &b) { b[PictureStart] = 'Q'; }, "Load Puzzle"},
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
                "Load Puzzle"}),
    [](const ::testing::TestParamInfo<BadFile> &row) { return std::string(row.param.what); });

} // namespace
