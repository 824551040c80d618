// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/tileimage.h"
#include "core/laprecords.h"
#include "core/trackfile.h"
#include "editor/checkwalk.h"
#include "editor/forms/trackedit.h"
#include "recordingfeedback.h"
#include "win/profile.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace sk2;

namespace {

// The default oval's tile codes cell by cell, the same layout the course check walks.
const std::array<int, 20> Oval = {3, 6, 6, 6, 4, 5, 12, 12, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2};

// Each test works on a track file of its own in a fresh folder, holding the default oval.
class TrackEditTest : public ::testing::Test
{
protected:
    // The track folder and the windows directory both point at the temporary folder, so the track
    // file and the settings each test touches live there and go with it; the file is opened only
    // after both paths are set.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        SetTrackFolder(folder.path());
        win::SetWindowsDirectory(folder.path());
        OpenTrackFile();
    }
    // The editor goes first, then the file is closed and both paths are cleared, so nothing
    // carries into the next test.
    void TearDown() override
    {
        editor.reset();
        CloseTrackFile();
        SetTrackFolder(QString());
        win::SetWindowsDirectory(QString());
    }

    TTrackEdit &Open()
    {
        // Opening again replaces the editor: the new one is built before the old one is destroyed,
        // and both report to the same feedback.
        editor = std::make_unique<TTrackEdit>(nullptr, &feedback);
        return *editor;
    }
    template<typename T> T *Child(const char *name) const
    {
        // Children are found by object name at any depth, and a missing one fails the test with
        // its name.
        T *child = editor->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }
    // Menu items are QActions found by object name, so triggering one does what choosing it from
    // the menu would.
    void Trigger(const char *action) const { Child<QAction>(action)->trigger(); }
    QString ShownName() const { return Child<QLineEdit>("EditTrackName")->text(); }

    // A drop of source onto target as the window system delivers it, with the keys held then.
    static bool Drop(TileImage *target, TileImage *source, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        // The source builds the drag data as a real drag would, and the data is freed when the
        // drop is done.
        std::unique_ptr<QMimeData> data(source->dragData());
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        // The drop goes where the last accepted drag entry was, so the drag enters first.
        QDragEnterEvent enter(QPoint(10, 10), actions, data.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &enter);
        // A target that refuses the entry gets no drop event at all.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(10, 10), actions, data.get(), Qt::LeftButton, keys);
        QCoreApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    // A cell's tag is the tile code it holds, and 0 for an empty cell.
    std::array<int, 20> Tags() const
    {
        std::array<int, 20> tags{};
        for (int cell = 0; cell < 20; ++cell)
            tags[cell] = editor->Cell(cell)->tag();
        return tags;
    }
    // Read from the file, not from the editor, so this shows only what has been written.
    static std::array<int, 20> StoredTiles(int index)
    {
        const TTrackRec rec = ReadTrack(index);
        std::array<int, 20> tiles{};
        std::copy(rec.Tiles.begin(), rec.Tiles.end(), tiles.begin());
        return tiles;
    }

    QTemporaryDir folder;
    RecordingFeedback feedback;
    std::unique_ptr<TTrackEdit> editor;
};

} // namespace

TEST_F(TrackEditTest, OpensOnTheFirstTrackWithItsPicturesAndTheButtonsOfTheFirstTrack)
{
    TTrackEdit &edit = Open();
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("Track editor"));
    EXPECT_EQ(ShownName(), QStringLiteral("My First Track"));
    EXPECT_EQ(Tags(), Oval);
    for (int cell = 0; cell < 20; ++cell) {
        const QImage &picture = edit.Cell(cell)->picture();
        ASSERT_FALSE(picture.isNull()) << cell;
        // Each cell shows the same picture as the palette tile for its code.
        EXPECT_EQ(picture, edit.PaletteImage(TileImageNumber(Oval[cell]))->picture()) << cell;
    }
    EXPECT_EQ(edit.CurrentIndex, 0);
    EXPECT_FALSE(edit.TracksChanged);
    // Nothing has changed yet, so Undo is off; on the first track, Previous is off.
    EXPECT_FALSE(Button("BitBtnUndo")->isEnabled());
    EXPECT_FALSE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_TRUE(Button("BitBtnNext")->isEnabled());
    EXPECT_TRUE(feedback.events.isEmpty());
}

TEST_F(TrackEditTest, DraggingMovesWithinTheGridCopiesWithCtrlAndAlwaysCopiesFromThePalette)
{
    TTrackEdit &edit = Open();
    struct Case
    {
        const char *what;
        TileImage *source;
        int target;
        Qt::KeyboardModifiers keys;
        int sourceTagAfter; // -1: the source is a palette tile, which never changes
    };
    // The cases run in order on one grid, so each later case sees the changes made before it; a
    // move leaves the grid source empty (tag 0, no picture), while a copy leaves it as it was.
    const Case cases[] = {
        {"palette crossing onto cell 7", edit.PaletteImage(6), 7, Qt::NoModifier, -1},
        {"palette with Ctrl", edit.PaletteImage(7), 8, Qt::ControlModifier, -1},
        {"grid cell moved", edit.Cell(0), 6, Qt::NoModifier, 0},
        {"grid cell copied with Ctrl", edit.Cell(1), 11, Qt::ControlModifier, 6},
        {"grid cell onto itself", edit.Cell(4), 4, Qt::NoModifier, 4},
    };
    for (const Case &c : cases) {
        // Undo is switched off before each drop, so each case shows that its own drop turns it on.
        Button("BitBtnUndo")->setEnabled(false);
        TileImage *target = edit.Cell(c.target);
        // Taken before the drop, because a move empties the source.
        const int tag = c.source->tag();
        const QImage picture = c.source->picture();
        EXPECT_TRUE(Drop(target, c.source, c.keys)) << c.what;
        EXPECT_EQ(target->tag(), tag) << c.what;
        EXPECT_EQ(target->picture(), picture) << c.what;
        if (c.sourceTagAfter < 0) {
            EXPECT_EQ(c.source->tag(), tag) << c.what;
            EXPECT_FALSE(c.source->picture().isNull()) << c.what;
        } else {
            EXPECT_EQ(c.source->tag(), c.sourceTagAfter) << c.what;
            EXPECT_EQ(c.source->picture().isNull(), c.sourceTagAfter == 0) << c.what;
        }
        EXPECT_TRUE(Button("BitBtnUndo")->isEnabled()) << c.what;
    }
    // A palette tile is not a drop target, and a drag from another editor is not recognised.
    EXPECT_FALSE(edit.PaletteImage(0)->acceptDrops());
    // A second editor's palette tile offers the same tile, yet this editor's cell refuses it and
    // no tag changes.
    TTrackEdit other(nullptr, &feedback);
    const std::array<int, 20> before = Tags();
    EXPECT_FALSE(Drop(edit.Cell(12), other.PaletteImage(6)));
    EXPECT_EQ(Tags(), before);
}

TEST_F(TrackEditTest, NewThenPreviousWritesTheNewTrackAsTheNextRecord)
{
    TTrackEdit &edit = Open();
    // The new track gets the next index but is not written yet, so the file still holds one track
    // and Next is off on it.
    Button("BitBtnNew")->click();
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(edit.CurrentIndex, 1);
    EXPECT_EQ(ShownName(), QStringLiteral("My new Track"));
    for (int cell = 0; cell < 20; ++cell) {
        EXPECT_EQ(edit.Cell(cell)->tag(), 0);
        EXPECT_TRUE(edit.Cell(cell)->picture().isNull());
    }
    EXPECT_TRUE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_FALSE(Button("BitBtnNext")->isEnabled());
    EXPECT_FALSE(Button("BitBtnUndo")->isEnabled());

    // Palette image 5 is a west-east straight.
    Drop(edit.Cell(17), edit.PaletteImage(5)); // one straight, the rest left empty
    // Leaving the new track writes it as record 1, shows record 0 again and marks the tracks as
    // changed.
    Button("BitBtnPrevious")->click();
    ASSERT_EQ(TrackCount(), 2);
    std::array<int, 20> expected;
    expected.fill(Tile::PlainGrass); // empty cells are stored as plain grass
    expected[17] = Tile::StraightWestEast;
    EXPECT_EQ(StoredTiles(1), expected);
    EXPECT_EQ(TrackName(ReadTrack(1)), QStringLiteral("My new Track"));
    EXPECT_EQ(edit.CurrentIndex, 0);
    EXPECT_EQ(ShownName(), QStringLiteral("My First Track"));
    EXPECT_EQ(Tags(), Oval);
    EXPECT_FALSE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_TRUE(Button("BitBtnNext")->isEnabled());
    EXPECT_TRUE(edit.TracksChanged);

    // When read back, the cells left empty come as plain grass, not as empty cells.
    Button("BitBtnNext")->click();
    EXPECT_EQ(edit.CurrentIndex, 1);
    EXPECT_EQ(Tags(), expected);
    EXPECT_TRUE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_FALSE(Button("BitBtnNext")->isEnabled());
    EXPECT_TRUE(feedback.events.isEmpty());
}

TEST_F(TrackEditTest, CopyKeepsTheGridUnderANewNameAndEnablesUndo)
{
    TTrackEdit &edit = Open();
    Drop(edit.Cell(6), edit.PaletteImage(8)); // grass where grass was: still a change
    Trigger("Copycurrenttrack1");
    EXPECT_EQ(ShownName(), QStringLiteral("Copy of My First Track"));
    EXPECT_EQ(Tags(), Oval);
    EXPECT_EQ(edit.CurrentIndex, 1);
    EXPECT_TRUE(Button("BitBtnUndo")->isEnabled());
    // Leaving by the menu's Exit writes the copy as record 1, with the oval's codes unchanged.
    Trigger("Exit1");
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(StoredTiles(1), Oval);
    EXPECT_EQ(TrackName(ReadTrack(1)), QStringLiteral("Copy of My First Track"));
}

TEST_F(TrackEditTest, CloseWritesTheTrackButTheTitleBarCloseAndEscapeDoNot)
{
    TTrackEdit &edit = Open();
    edit.show();
    Drop(edit.Cell(6), edit.PaletteImage(7)); // a pond inside the oval
    Child<QLineEdit>("EditTrackName")->setText(QStringLiteral("Pond Oval"));

    // Escape does not close the dialog.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&edit, &escape);
    EXPECT_TRUE(edit.isVisible());

    // Closing by the window hides the dialog without writing: the file still holds the oval under
    // its old name, and TracksChanged stays false.
    edit.close();
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(StoredTiles(0), Oval);
    EXPECT_EQ(TrackName(ReadTrack(0)), QStringLiteral("My First Track"));
    EXPECT_FALSE(edit.TracksChanged);

    edit.show();
    // The Close button writes the pond and the new name, and ends the dialog as accepted.
    Button("BitBtnClose")->click();
    EXPECT_FALSE(edit.isVisible());
    EXPECT_EQ(edit.result(), QDialog::Accepted);
    EXPECT_EQ(StoredTiles(0)[6], Tile::GrassWithPond);
    EXPECT_EQ(TrackName(ReadTrack(0)), QStringLiteral("Pond Oval"));
    EXPECT_TRUE(edit.TracksChanged);
}

TEST_F(TrackEditTest, UndoReloadsTheShownTrackButFailsOnANewTrackNotYetWritten)
{
    TTrackEdit &edit = Open();
    Drop(edit.Cell(0), edit.PaletteImage(8));
    // Undo reads the shown track back from the file, which restores the oval and switches Undo
    // off.
    Button("BitBtnUndo")->click();
    EXPECT_EQ(Tags(), Oval);
    EXPECT_FALSE(Button("BitBtnUndo")->isEnabled());

    Trigger("New1");
    Drop(edit.Cell(3), edit.PaletteImage(4));
    Child<QLineEdit>("EditTrackName")->setText(QStringLiteral("Half done"));
    Trigger("Save1"); // the menu's Undo item
    // The new track at index 1 has no record yet, so reading it fails; the failure is shown as an
    // exception, the grid, the name and Undo are left as they were, and nothing is added to the
    // file.
    EXPECT_EQ(feedback.events, QStringList{QStringLiteral("exception: Read beyond end of file")});
    EXPECT_EQ(edit.Cell(3)->tag(), Tile::StraightNorthSouth);
    EXPECT_EQ(ShownName(), QStringLiteral("Half done"));
    EXPECT_TRUE(Button("BitBtnUndo")->isEnabled());
    EXPECT_EQ(TrackCount(), 1);
}

TEST_F(TrackEditTest, CourseCheckOfTheOvalColoursTheRoadAndClearCheckTakesItAway)
{
    TTrackEdit &edit = Open();
    Trigger("Checkcourse1");
    QStringList expected;
    // One pause for each road cell, 14 on the oval, then the success message.
    for (int i = 0; i < 14; ++i)
        expected << QStringLiteral("pause 350");
    expected << QStringLiteral("information: Course check successful");
    EXPECT_EQ(feedback.events, expected);
    for (int cell = 0; cell < 20; ++cell) {
        const QImage &picture = edit.Cell(cell)->picture();
        // The oval holds only road and plain grass, so every road cell is checked at its red
        // centre, and grass must keep its palette picture.
        if (Oval[cell] == Tile::PlainGrass)
            EXPECT_EQ(picture, edit.PaletteImage(TileImageNumber(Oval[cell]))->picture()) << cell;
        else
            EXPECT_EQ(picture.pixel(25, 25) & RGB_MASK, CheckRed & RGB_MASK) << cell;
    }
    // A second check first clears the first, so the outcome is the same.
    feedback.events.clear();
    Trigger("Checkcourse1");
    EXPECT_EQ(feedback.events, expected);

    // Clearing gives each cell its palette picture back.
    Trigger("ClearCheck1");
    for (int cell = 0; cell < 20; ++cell)
        EXPECT_EQ(edit.Cell(cell)->picture(), edit.PaletteImage(TileImageNumber(Oval[cell]))->picture())
            << cell;
}

TEST_F(TrackEditTest, CourseCheckWithoutAStartCellSaysSoAndMarksNothing)
{
    TTrackEdit &edit = Open();
    // Palette image 8 is grass; laid on the start cell 17, it leaves the check no start, so
    // nothing is marked and clearing has nothing to say either.
    Drop(edit.Cell(17), edit.PaletteImage(8));
    Trigger("Checkcourse1");
    EXPECT_EQ(feedback.events, QStringList{QStringLiteral("error: cannot find start position for check")});
    feedback.events.clear();
    Trigger("ClearCheck1");
    EXPECT_TRUE(feedback.events.isEmpty());
}

// What a race makes of a course is said by the course check and, once the changed course is saved,
// by the save: a road that looks whole on which no lap can count is told what to change, road a lap
// does not need is named. An open course is left to the check's red road and beep.
TEST_F(TrackEditTest, TheCheckAndTheSaveSayWhatARaceMakesOfACourse)
{
    // Rows and columns in these texts count from 1: cell 6 is row 2, column 2, and cell 17 is row
    // 4, column 3.
    const QString stray = QStringLiteral("The road tiles in row 2, column 2 and row 2, column 4 are not part of "
                                         "the course: a lap does not need them.");
    const QString northSouth = QStringLiteral("its start cell (row 4, column 3) holds a north-south straight, "
                                              "beside which the finish line would stand: lay a west-east "
                                              "straight, a curve or a crossing there");
    const QString notJoined = QStringLiteral("its road runs into the west side of the start cell (row 4, column "
                                             "3), where that tile has no road: lay a tile there that joins the "
                                             "road up");
    struct Case
    {
        const char *what;
        std::vector<std::pair<int, int>> drops; // cell, palette image dropped on the oval
        int cellsWalked;
        QStringList checkSays; // after the pauses
        QStringList saveSays;
    };
    // "Stray road" lays a north-south straight (palette 4) on cell 6 and palette 0 on cell 8, both
    // inside the oval, so the walk still closes; the two start cases replace cell 17; "a straight
    // missing" lays grass on 18, so the walk stops after the start cell and the save says nothing.
    const Case cases[] = {
        {"stray road inside the oval",
         {{6, 4}, {8, 0}},
         14,
         {QStringLiteral("information: Course check successful\n\n") + stray},
         {QStringLiteral("information: The track \"My First Track\" is saved. ") + stray}},
        {"a north-south straight at the start",
         {{17, 4}},
         1,
         {QStringLiteral("beep"), QStringLiteral("error: This course cannot be raced: %1.").arg(northSouth)},
         {QStringLiteral("information: The track \"My First Track\" is saved, but it cannot be raced: %1.")
              .arg(northSouth)}},
        {"a north-east curve at the start, which the road comes back into from the west",
         {{17, 0}},
         14,
         {QStringLiteral("beep"), QStringLiteral("error: This course cannot be raced: %1.").arg(notJoined)},
         {QStringLiteral("information: The track \"My First Track\" is saved, but it cannot be raced: %1.")
              .arg(notJoined)}},
        {"a straight missing", {{18, 8}}, 1, {QStringLiteral("beep")}, {}},
    };
    for (const Case &c : cases) {
        // Each case starts from the oval written anew as record 0, so no drop from an earlier case
        // carries over.
        TTrackRec oval = DefaultTrack();
        WriteTrack(0, oval);
        TTrackEdit &edit = Open();
        for (const auto &[cell, image] : c.drops)
            ASSERT_TRUE(Drop(edit.Cell(cell), edit.PaletteImage(image))) << c.what;
        feedback.events.clear();
        Trigger("Checkcourse1");
        QStringList expected;
        for (int i = 0; i < c.cellsWalked; ++i)
            expected << QStringLiteral("pause 350");
        // The check's verdict follows one pause for each cell walked.
        EXPECT_EQ(feedback.events, expected + c.checkSays) << c.what;

        feedback.events.clear();
        // Close writes the changed course, and the save reports on it.
        Button("BitBtnClose")->click();
        EXPECT_EQ(feedback.events, c.saveSays) << c.what;

        // Saved again unchanged, the course is not spoken of a second time.
        Open();
        feedback.events.clear();
        Button("BitBtnClose")->click();
        EXPECT_TRUE(feedback.events.isEmpty()) << c.what;
    }
}

TEST_F(TrackEditTest, CopyToClipboardPutsTheGridPictureThere)
{
    TTrackEdit &edit = Open();
    // Moving cell 7 onto 8 leaves 7 empty, which must appear white in the picture.
    Drop(edit.Cell(8), edit.Cell(7)); // leaves cell 7 empty
    Trigger("CopyToclipboard1");
    // The clipboard holds both the PNG and the SVG; the PNG is checked pixel by pixel against each
    // cell's own picture.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    const QImage image = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_EQ(image.size(), QSize(265, 200));
    for (int cell = 0; cell < 20; ++cell) {
        const QImage &picture = edit.Cell(cell)->picture();
        for (QPoint at : {QPoint(25, 25), QPoint(3, 3), QPoint(49, 46)}) {
            const QRgb expected = picture.isNull() ? qRgb(255, 255, 255) : picture.pixel(at);
            // For example, cell 8 at (25, 25) lies at (3 * 53 + 25, 1 * 50 + 25) = (184, 75).
            const QPoint where((cell % 5) * 53 + at.x(), (cell / 5) * 50 + at.y());
            EXPECT_EQ(image.pixel(where) & RGB_MASK, expected & RGB_MASK) << cell;
        }
    }
}

TEST_F(TrackEditTest, PrintsToAPdfFileUnderTheNameLastReadOrWritten)
{
    TTrackEdit &edit = Open();
    // A name typed but not written must not become the title.
    Child<QLineEdit>("EditTrackName")->setText(QStringLiteral("Not saved yet"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString file = folder.filePath(QStringLiteral("track.pdf"));
    printer.setOutputFileName(file);
    edit.PrintGrid(printer);

    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Each match is counted with the newline or space after it, so "/Type /Pages" is not counted:
    // there must be exactly one page.
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), 1);
    EXPECT_TRUE(bytes.contains("/Subtype /Image"));
    // The document title, written as UTF-16 with its byte-order mark.
    QByteArray title("/Title (\xfe\xff");
    for (QChar c : QStringLiteral("My First Track"))
        title += QByteArray(1, char(c.unicode() >> 8)) + char(c.unicode() & 0xff);
    EXPECT_TRUE(bytes.contains(title + ')'));
}

TEST_F(TrackEditTest, WithoutATrackFileStartsANewFileWithTheFirstTrackToCome)
{
    // With the file closed and removed, the editor starts a first track of its own, with no record
    // and every cell empty.
    CloseTrackFile();
    QFile::remove(TrackFileName());
    TTrackEdit &edit = Open();
    EXPECT_EQ(ShownName(), QStringLiteral("My 1st Track"));
    EXPECT_FALSE(Button("BitBtnNext")->isEnabled());
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_EQ(Tags(), (std::array<int, 20>{}));
    Drop(edit.Cell(0), edit.PaletteImage(2));
    // Close writes it as record 0: palette image 2 is a south-east curve, and the empty cells are
    // stored as plain grass.
    Button("BitBtnClose")->click();
    EXPECT_EQ(QFile(TrackFileName()).size(), 336);
    EXPECT_EQ(TrackName(ReadTrack(0)), QStringLiteral("My 1st Track"));
    EXPECT_EQ(StoredTiles(0)[0], Tile::CurveSouthEast);
    EXPECT_EQ(StoredTiles(0)[1], Tile::PlainGrass);
    EXPECT_TRUE(feedback.events.isEmpty());
}

TEST_F(TrackEditTest, CodesThatNameNoTileShowNothingAndAreWrittenBackUnchanged)
{
    TTrackRec rec = DefaultTrack();
    // Codes 9 and -4 name no tile, so those cells show no picture, yet Close writes the codes back
    // as they were.
    SetTileCode(rec, 6, 9);
    SetTileCode(rec, 7, -4);
    WriteTrack(0, rec);
    TTrackEdit &edit = Open();
    EXPECT_TRUE(edit.Cell(6)->picture().isNull());
    EXPECT_TRUE(edit.Cell(7)->picture().isNull());
    Button("BitBtnClose")->click();
    EXPECT_EQ(StoredTiles(0)[6], 9);
    EXPECT_EQ(StoredTiles(0)[7], -4);
}

TEST_F(TrackEditTest, DeletingATrackAsksFirstAndThePicksAndRecordsFollowTheTracksAfterIt)
{
    // B and C become records 1 and 2, after the oval.
    for (const char *name : {"B", "C"}) {
        TTrackRec track = DefaultTrack();
        SetTrackName(track, QLatin1String(name));
        WriteTrack(TrackCount(), track);
    }
    const Settings settings;
    // Race track 1 picks C (2), race track 2 picks B (1), and the last pick is the oval.
    settings.WriteInteger(Keys::RaceTrack(1), 2);
    settings.WriteInteger(Keys::RaceTrack(2), 1);
    settings.WriteInteger(Keys::LastPicked, 0);
    const LapRecordsFile records;
    // One lap record each for B and C, under their indices.
    records.update([](LapRecords &laps) {
        laps.offer({1, QStringLiteral("B"), ScreenSize800x600, 21000, QStringLiteral("Ada")});
        laps.offer({2, QStringLiteral("C"), ScreenSize800x600, 22000, QStringLiteral("Bo")});
    });
    TTrackEdit &edit = Open();
    Button("BitBtnNext")->click();
    ASSERT_EQ(ShownName(), QStringLiteral("B"));

    // No keeps the track, and so does a question the end of the session took away unanswered.
    for (const auto answer : {RecordingFeedback::Answer::No, RecordingFeedback::Answer::Unanswered}) {
        feedback.events.clear();
        feedback.confirmAnswer = answer;
        // The question names the track, and nothing changes unless it is answered Yes.
        Button("BitBtnDelete")->click();
        EXPECT_EQ(feedback.events,
                  QStringList{QStringLiteral("question: Delete the track \"B\"? It cannot be brought back.")});
        EXPECT_EQ(TrackCount(), 3);
        EXPECT_EQ(ShownName(), QStringLiteral("B"));
        EXPECT_TRUE(edit.DeletedTracks.isEmpty());
    }

    feedback.confirmAnswer = RecordingFeedback::Answer::Yes;
    // Deleting B moves C down to index 1, shows it, and notes 1 in DeletedTracks.
    Trigger("Delete1");
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(TrackName(ReadTrack(1)), QStringLiteral("C"));
    EXPECT_EQ(edit.CurrentIndex, 1);
    EXPECT_EQ(ShownName(), QStringLiteral("C"));
    EXPECT_TRUE(edit.TracksChanged);
    EXPECT_EQ(edit.DeletedTracks, QList<int>{1});
    EXPECT_TRUE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_FALSE(Button("BitBtnNext")->isEnabled());
    // The pick of C follows it from 2 to 1, and the pick of B becomes 0, the oval; B's lap record
    // goes, and C's moves to index 1.
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(1), -1), 1);
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(2), -1), 0);
    EXPECT_EQ(settings.ReadInteger(Keys::LastPicked, -1), 0);
    const LapRecords kept = records.read().records;
    EXPECT_EQ(kept.all(),
              (QList<LapRecord>{{1, QStringLiteral("C"), ScreenSize800x600, 22000, QStringLiteral("Bo")}}));

    // The last track of the file is shown after its successor goes, and the one left always stays.
    Button("BitBtnDelete")->click();
    // Deleting C, the last record, shows index 0, and DeletedTracks notes index 1 again, where C
    // sat.
    EXPECT_EQ(edit.CurrentIndex, 0);
    EXPECT_EQ(ShownName(), QStringLiteral("My First Track"));
    EXPECT_EQ(edit.DeletedTracks, (QList<int>{1, 1}));
    EXPECT_FALSE(Button("BitBtnPrevious")->isEnabled());
    EXPECT_FALSE(Button("BitBtnNext")->isEnabled());
    feedback.events.clear();
    // With one track left, the delete is refused with an error and no question is asked.
    Button("BitBtnDelete")->click();
    EXPECT_EQ(feedback.events, QStringList{QStringLiteral("error: The last track cannot be deleted.")});
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_EQ(Tags(), Oval);
}

TEST_F(TrackEditTest, DeletingANewTrackNotYetWrittenForgetsItAndLeavesTheFileAlone)
{
    TTrackEdit &edit = Open();
    Button("BitBtnNew")->click();
    EXPECT_EQ(TrackCount(), 1);
    Drop(edit.Cell(3), edit.PaletteImage(2));
    // The new track, never written, is dropped after the question: the file keeps its one track,
    // DeletedTracks stays empty, and the editor returns to the oval at index 0 with Undo off.
    Button("BitBtnDelete")->click();
    EXPECT_EQ(feedback.events,
              QStringList{
                  QStringLiteral("question: Delete the track \"My new Track\"? It cannot be brought back.")});
    EXPECT_EQ(TrackCount(), 1);
    EXPECT_TRUE(edit.DeletedTracks.isEmpty());
    EXPECT_EQ(edit.CurrentIndex, 0);
    EXPECT_EQ(ShownName(), QStringLiteral("My First Track"));
    EXPECT_EQ(Tags(), Oval);
    EXPECT_FALSE(Button("BitBtnUndo")->isEnabled());
}
