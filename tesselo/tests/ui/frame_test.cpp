// SPDX-License-Identifier: GPL-3.0-or-later
// The whole game through its real windows on the offscreen platform: menus, dialogs, prompts, files
// and play with the mouse.
#include "../game/fixtures.h"
#include "core/puzzlefile.h"
#include "game/bitmaps.h"
#include "modalanswerer.h"
#include "ui/framewindow.h"
#include "ui/gallerydialog.h"
#include "ui/previewwindow.h"
#include "ui/statuswindow.h"
#include "ui/tablewindow.h"
#include "ui/welcomepanel.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <new>
#include <stdexcept>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        frame = std::make_unique<FrameWindow>();
        frame->autosave().setFolder(autosaveFolder());
        frame->game().random().seed(11);
        chooseListedFiles();
        frame->resize(900, 700);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override
    {
        if (!frame)
            return;
        // Leave without questions: nothing is unsaved once the test is over.
        frame->game().setDirty(false);
        ModalAnswerer yes;
        yes.answers = {QMessageBox::Yes};
        frame->close();
    }

    // The file dialogs choose the files of chosenFiles in turn, and are cancelled when none is left.
    void chooseListedFiles()
    {
        frame->setFileDialogRunner([this](QFileDialog &dialog) {
            dialogTitles.append(dialog.windowTitle());
            dialogFilters.append(dialog.nameFilters().join(QStringLiteral(";;")));
            return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        });
    }

    bool enabled(Command command) const { return frame->action(command)->isEnabled(); }
    QString autosaveFolder() const { return dir.filePath(QStringLiteral("autosave")); }
    QStringList autosaves() const
    {
        return QDir(autosaveFolder()).entryList({QStringLiteral("autosave-*.tsl")}, QDir::Files);
    }

    void openPicture(int width, int height)
    {
        chosenFiles.append(writePicture(dir, QStringLiteral("picture.bmp"), width, height));
        frame->newPicture();
    }

    // Runs New Jigsaw, choosing `count` pieces in the dialog and pressing OK.
    void newJigsaw(int count)
    {
        ModalAnswerer answerer;
        answerer.onDialog = [count](QWidget *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("count%1").arg(count))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        };
        frame->newJigsaw();
    }

    QWidget *viewport() const { return frame->tableWindow()->viewport(); }
    const Puzzle &puzzle() const { return frame->game().puzzle(); }

    // Seconds of play go by.
    void play(int seconds)
    {
        for (int second = 0; second < seconds; ++second)
            frame->game().tick();
    }
    Piece &p(int id) { return frame->game().puzzle().piece(id); }
    static QPoint centre(const Piece &piece) { return QPoint(piece.x + piece.w / 2, piece.y + piece.h / 2); }

    // Drags with the mouse, in window coordinates of the table.
    void mouseDrag(QPoint from, QPoint to)
    {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport(), (from + to) / 2);
        QTest::mouseMove(viewport(), to);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
    }

    QTemporaryDir dir;
    std::unique_ptr<FrameWindow> frame;
    QStringList chosenFiles;
    QStringList dialogTitles;
    QStringList dialogFilters;
};

TEST_F(FrameTest, MenusStartGrayAndFollowThePuzzle)
{
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Tesselo"));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/tesselo/icon.png")));
    EXPECT_FALSE(enabled(IDM_F_NEWJIGSAW));
    EXPECT_TRUE(enabled(IDM_F_NEWPICTURE));
    EXPECT_TRUE(enabled(IDM_F_OPEN));
    EXPECT_FALSE(enabled(IDM_F_SAVE));
    EXPECT_FALSE(enabled(IDM_F_SAVEAS));
    EXPECT_FALSE(enabled(IDM_H_CONTENTS));
    EXPECT_TRUE(enabled(IDM_H_ABOUT));
    EXPECT_FALSE(enabled(IDM_V_ARRANGE));
    EXPECT_FALSE(enabled(IDM_V_PREVIEW));

    openPicture(100, 100);
    EXPECT_EQ(dialogTitles.value(0), QStringLiteral("Open New Picture"));
    EXPECT_EQ(dialogFilters.value(0),
              QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp);;Windows Bitmaps "
                             "(*.bmp);;All files (*.*)"));
    EXPECT_TRUE(enabled(IDM_F_NEWJIGSAW));
    EXPECT_FALSE(enabled(IDM_F_SAVEAS));
    EXPECT_TRUE(enabled(IDM_V_PREVIEW));

    newJigsaw(25);
    EXPECT_EQ(puzzle().total(), 25);
    EXPECT_TRUE(enabled(IDM_V_ARRANGE));
    EXPECT_TRUE(enabled(IDM_F_SAVEAS));
    EXPECT_FALSE(enabled(IDM_F_SAVE));
    EXPECT_TRUE(frame->game().isDirty());
    EXPECT_TRUE(frame->statusWindow()->isRunning());

    ModalAnswerer answerer;
    const QString saved = dir.filePath(QStringLiteral("first.tsl"));
    chosenFiles.append(saved);
    frame->saveAs();
    EXPECT_EQ(dialogTitles.value(1), QStringLiteral("Save Puzzle As"));
    EXPECT_EQ(dialogFilters.value(1), QStringLiteral("Tesselo Puzzles (*.tsl);;All files (*.*)"));
    EXPECT_TRUE(enabled(IDM_F_SAVE));
    EXPECT_FALSE(frame->game().isDirty());
    EXPECT_EQ(answerer.texts.value(0), QStringLiteral("%1 has been successfully saved.").arg(saved));
    EXPECT_EQ(frame->puzzlePath(), saved);

    chosenFiles.append(saved);
    frame->open();
    EXPECT_EQ(dialogTitles.value(2), QStringLiteral("Open Existing Puzzle"));
    EXPECT_TRUE(enabled(IDM_F_NEWJIGSAW));
    EXPECT_TRUE(enabled(IDM_F_SAVE));
    EXPECT_TRUE(enabled(IDM_F_SAVEAS));
}

TEST_F(FrameTest, NewJigsawWithoutAPictureExplainsAndOpensNoDialog)
{
    ModalAnswerer answerer;
    bool dialogOpened = false;
    answerer.onDialog = [&dialogOpened](QWidget *dialog) {
        dialogOpened = true;
        static_cast<QDialog *>(dialog)->reject();
    };
    // A picture that cannot be read leaves no picture but New Jigsaw enabled.
    chosenFiles.append(dir.filePath(QStringLiteral("missing.bmp")));
    frame->newPicture();
    ASSERT_EQ(answerer.titles.value(0), QStringLiteral("NewPicture error"));
    EXPECT_EQ(answerer.texts.value(0),
              QStringLiteral("Unable to open bitmap: [-1]\n%1 cannot be opened: No such file or directory.")
                  .arg(dir.filePath(QStringLiteral("missing.bmp"))));
    ASSERT_TRUE(enabled(IDM_F_NEWJIGSAW));

    frame->action(IDM_F_NEWJIGSAW)->trigger();
    EXPECT_EQ(answerer.titles.value(1), QStringLiteral("New Jigsaw Error"));
    EXPECT_EQ(answerer.texts.value(1),
              QStringLiteral("You must load a picture before creating a new puzzle."));
    EXPECT_FALSE(dialogOpened);
    EXPECT_FALSE(frame->game().hasPuzzle());
}

TEST_F(FrameTest, TheDialogRefusesMorePiecesThanThePictureAllows)
{
    openPicture(320, 200);
    ModalAnswerer answerer;
    int step = 0;
    answerer.onDialog = [&step](QWidget *dialog) {
        auto click = [dialog](const char *name) {
            dialog->findChild<QAbstractButton *>(QLatin1String(name))->click();
        };
        if (step++ == 0) {
            click("count250");
            click("IDOK"); // refused, the dialog stays
        } else {
            click("count100");
            click("IDOK");
        }
    };
    frame->newJigsaw();
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("New Jigsaw Error")});
    EXPECT_EQ(answerer.texts.value(0),
              QStringLiteral("Error: bitmap too small for 250 pieces. Puzzle must be 160 pieces or less."));
    EXPECT_EQ(step, 2);
    EXPECT_EQ(frame->game().settings().pieceCount, 100);
    EXPECT_TRUE(frame->game().hasPuzzle());
}

TEST_F(FrameTest, TheDialogRemembersTheLastAcceptedCountAndStyle)
{
    openPicture(320, 200);
    QStringList checkedOnOpen;
    auto checked = [](QWidget *dialog) {
        QStringList names;
        for (auto *radio : dialog->findChildren<QRadioButton *>())
            if (radio->isChecked())
                names.append(radio->objectName());
        names.sort();
        return names.join(QLatin1Char(' '));
    };
    {
        ModalAnswerer answerer;
        answerer.onDialog = [&](QWidget *dialog) {
            checkedOnOpen.append(checked(dialog));
            dialog->findChild<QRadioButton *>(QStringLiteral("count50"))->click();
            dialog->findChild<QRadioButton *>(QStringLiteral("styleRectangular"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("IDOK"))->click();
        };
        frame->newJigsaw();
    }
    {
        ModalAnswerer answerer;
        answerer.onDialog = [&](QWidget *dialog) {
            checkedOnOpen.append(checked(dialog));
            dialog->findChild<QRadioButton *>(QStringLiteral("count1000"))->click();
            dialog->findChild<QPushButton *>(QStringLiteral("IDCANCEL"))->click();
        };
        frame->newJigsaw();
    }
    EXPECT_EQ(checkedOnOpen, (QStringList{QStringLiteral("count250 styleTabbed"),
                                          QStringLiteral("count50 styleRectangular")}));
    EXPECT_EQ(frame->game().settings().pieceCount, 50);
    EXPECT_EQ(frame->game().settings().pieceStyle, 0);
}

// A puzzle of 25 pieces on a 100 x 100 picture, pieces laid out apart from one another: piece 0 near the
// top left, the others on a grid to the right.
class PlayTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        openPicture(100, 100);
        newJigsaw(25);
        ASSERT_EQ(puzzle().total(), 25);
        for (int id = 0; id < puzzle().total(); ++id) {
            p(id).x = id == 0 ? 60 : 300 + (id % 5) * 60;
            p(id).y = id == 0 ? 60 : 40 + (id / 5) * 60;
        }
        frame->game().table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));
        viewport()->update();
    }

    QPoint placeBeside(int anchor, int id)
    {
        return QPoint(p(anchor).x + p(id).srcX - p(anchor).srcX, p(anchor).y + p(id).srcY - p(anchor).srcY);
    }

    // Drags piece `id` with the mouse so that its box's corner ends at `to` plus `offset`.
    void dragPiece(int id, QPoint to, QPoint offset = {})
    {
        const QPoint grab = centre(p(id));
        mouseDrag(grab, grab + (to - QPoint(p(id).x, p(id).y)) + offset);
    }

    // Saves the puzzle as `name` in the test's folder (a box must be there to answer the message), then
    // joins piece 1 to piece 0: the puzzle has a file and changes that are not saved. Returns the file.
    QString saveThenJoin(const QString &name)
    {
        const QString path = dir.filePath(name);
        chosenFiles.append(path);
        frame->saveAs();
        dragPiece(1, placeBeside(0, 1));
        return path;
    }

    // What the player sees of the table at a window position.
    QRgb onScreen(QPoint at) { return viewport()->grab(QRect(at, QSize(1, 1))).toImage().pixel(0, 0); }
};

// The puzzle in play is kept in the autosave after a join, without a word. A session that ends without
// the window being closed (a signal, a logout) leaves it to the next start, which offers it back: taken
// on, it is the puzzle as it was, still unsaved and with no name. A puzzle the player chose not to save
// at Exit is not offered, nor one declined.
TEST_F(PlayTest, APuzzleThatEndedUnsavedIsOfferedBackAtTheNextStart)
{
    ModalAnswerer answerer;
    EXPECT_EQ(autosaves().size(), 1) << "a new puzzle has unsaved changes from the start";
    play(5);
    dragPiece(1, placeBeside(0, 1));
    ASSERT_EQ(puzzle().placed(), 2);
    const QString kept = frame->autosave().path();
    ASSERT_TRUE(QTest::qWaitFor([&kept] {
        PuzzleSnapshot saved;
        return LoadPuzzle(kept, saved, nullptr) == 0 && saved.placed == 2;
    }));
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
    const PuzzleSnapshot played = puzzle().snapshot();

    // The session ends: the program's window goes without being closed.
    frame.reset();
    EXPECT_EQ(autosaves(), QStringList{QFileInfo(kept).fileName()});

    const auto nextStart = [this] {
        frame = std::make_unique<FrameWindow>();
        frame->autosave().setFolder(autosaveFolder());
        chooseListedFiles();
        frame->show();
        frame->start(QString());
    };
    answerer.answers = {QMessageBox::Yes};
    nextStart();
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Tesselo")});
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Continue the puzzle you were playing?")});
    const PuzzleSnapshot restored = puzzle().snapshot();
    EXPECT_EQ(restored.pieces, played.pieces);
    EXPECT_EQ(restored.groups, played.groups);
    EXPECT_EQ(std::tie(restored.placed, restored.score, restored.elapsed),
              std::tie(played.placed, played.score, played.elapsed));
    EXPECT_TRUE(frame->game().isDirty());
    EXPECT_TRUE(frame->puzzlePath().isEmpty());
    EXPECT_TRUE(frame->statusWindow()->isRunning());
    // Now this copy's own: the old copy's file is gone.
    EXPECT_EQ(autosaves(), QStringList{QFileInfo(frame->autosave().path()).fileName()});
    EXPECT_NE(frame->autosave().path(), kept);

    // Exit, and No to saving: nothing is kept, and the next start offers nothing.
    answerer.titles.clear();
    answerer.texts.clear();
    answerer.answers = {QMessageBox::Yes, QMessageBox::No};
    frame->close();
    EXPECT_EQ(answerer.texts, (QStringList{QStringLiteral("Are you sure you want to quit tesselo?"),
                                           QStringLiteral("Save current puzzle before exiting?")}));
    EXPECT_TRUE(autosaves().isEmpty());
    frame.reset();
    answerer.titles.clear();
    nextStart();
    EXPECT_TRUE(answerer.titles.isEmpty());

}

TEST_F(PlayTest, APuzzleDeclinedAtTheNextStartIsNotOfferedAgain)
{
    frame.reset();
    ASSERT_EQ(autosaves().size(), 1);
    for (int start = 0; start < 2; ++start) {
        ModalAnswerer answerer;
        answerer.answers = {QMessageBox::No};
        frame = std::make_unique<FrameWindow>();
        frame->autosave().setFolder(autosaveFolder());
        frame->show();
        frame->start(QString());
        EXPECT_EQ(answerer.titles, start == 0 ? QStringList{QStringLiteral("Tesselo")} : QStringList());
        EXPECT_FALSE(frame->game().hasPuzzle());
        EXPECT_TRUE(autosaves().isEmpty());
    }
}

// Saving the puzzle, or opening one, leaves no autosave: the player's file holds it all.
TEST_F(PlayTest, AnAutosaveIsKeptOnlyWhileThereAreUnsavedChanges)
{
    ModalAnswerer answerer;
    ASSERT_EQ(autosaves().size(), 1);
    const QString saved = dir.filePath(QStringLiteral("mine.tsl"));
    chosenFiles.append(saved);
    frame->saveAs();
    EXPECT_TRUE(autosaves().isEmpty());
    dragPiece(1, placeBeside(0, 1));
    ASSERT_TRUE(QTest::qWaitFor([this] { return autosaves().size() == 1; }));
    EXPECT_TRUE(QFileInfo(saved).exists());
    PuzzleSnapshot mine;
    ASSERT_EQ(LoadPuzzle(saved, mine, nullptr), 0);
    EXPECT_EQ(mine.placed, 1) << "the autosave never writes over the player's file";

    chosenFiles.append(saved);
    answerer.answers = {QMessageBox::Yes}; // to end the puzzle with unsaved changes
    frame->open();
    EXPECT_TRUE(autosaves().isEmpty());
    openPicture(100, 100);
    EXPECT_TRUE(autosaves().isEmpty());
}

TEST_F(PlayTest, APuzzleIsSolvedByMouseDragsAndTheVictoryIsAnnouncedOnce)
{
    ModalAnswerer answerer;
    play(3);
    for (int id = 1; id < puzzle().total(); ++id)
        dragPiece(id, placeBeside(id % 5 == 0 ? id - 5 : id - 1, id));

    EXPECT_EQ(puzzle().placed(), puzzle().total());
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Victory!!!")});
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Congratulations! You finished the puzzle!")});
    EXPECT_FALSE(frame->statusWindow()->isRunning());
    // The first join after 3 seconds scored 25 - 1 - 3 + 0 = 21; the others each 25 - placed at least.
    EXPECT_GE(puzzle().score(), 21);

    // The whole picture moves as one, and no second message comes.
    const QPoint before(p(12).x, p(12).y);
    dragPiece(12, before + QPoint(20, 10));
    EXPECT_EQ(QPoint(p(0).x, p(0).y) - QPoint(p(12).x, p(12).y),
              QPoint(p(0).srcX - p(12).srcX, p(0).srcY - p(12).srcY));
    EXPECT_EQ(answerer.titles.size(), 1);
}

TEST_F(PlayTest, TheFirstJoinIsShownInTheStatusLineAndOnTheTable)
{
    play(12);
    const QPoint home = placeBeside(0, 1);
    dragPiece(1, home, QPoint(6, 0));
    EXPECT_EQ(puzzle().placed(), 1) << "6 pixels off does not join";
    dragPiece(1, home, QPoint(5, -5));
    EXPECT_EQ(puzzle().placed(), 2);
    EXPECT_EQ(puzzle().score(), 25 - 1 - 12 + 0);
    EXPECT_TRUE(frame->game().isDirty());

    // The table shows both pieces together, each with its part of the picture, and nothing where
    // piece 1 lay before.
    for (int id : {0, 1}) {
        const Piece &piece = p(id);
        EXPECT_EQ(onScreen(centre(piece)), pictureColour(piece.srcX + piece.w / 2, piece.srcY + piece.h / 2, 100, 100))
            << "piece " << id;
    }
    EXPECT_EQ(onScreen(QPoint(360 + 20, 40 + 20)), qRgb(255, 255, 255));
}

struct KeyCase
{
    Command command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *shown;      // the keys as the menu shows them
    const char *firstAsked; // the title of the first box or dialog the key brings up
    bool afterSaving = false; // Save is gray until the puzzle has a file
};

class KeyTest : public PlayTest, public ::testing::WithParamInterface<KeyCase>
{
};

// Each key pressed in the real window runs its command, and its menu item shows it.
TEST_P(KeyTest, TheUsualKeysRunTheirCommands)
{
    const KeyCase c = GetParam();
    EXPECT_EQ(frame->action(c.command)->shortcut().toString(QKeySequence::PortableText), QLatin1String(c.shown));

    if (c.afterSaving) {
        ModalAnswerer answerer;
        chosenFiles.append(dir.filePath(QStringLiteral("saved.tsl")));
        frame->saveAs();
        ASSERT_EQ(frame->puzzlePath(), dir.filePath(QStringLiteral("saved.tsl")));
    }
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    dialogTitles.clear();
    QStringList asked;
    ModalAnswerer answerer;
    // Whatever is asked is turned down, so that nothing changes but what the test looks at.
    answerer.answers = {QMessageBox::No};
    answerer.onDialog = [&asked](QWidget *dialog) {
        asked.append(dialog->windowTitle());
        static_cast<QDialog *>(dialog)->reject();
    };
    QTest::keyClick(frame.get(), c.key, c.modifiers);
    // Exit closes the window through a queued request; the rest answer at once.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !answerer.titles.isEmpty() || !asked.isEmpty() || !dialogTitles.isEmpty(); }, 2000));
    asked = answerer.titles + asked + dialogTitles;
    EXPECT_EQ(asked.value(0).toStdString(), c.firstAsked);
    EXPECT_TRUE(frame->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, KeyTest,
    ::testing::Values(KeyCase{IDM_F_NEWPICTURE, Qt::Key_N, Qt::ControlModifier, "Ctrl+N", "Load New Picture"},
                      KeyCase{IDM_F_NEWJIGSAW, Qt::Key_J, Qt::ControlModifier, "Ctrl+J", "New Jigsaw"},
                      KeyCase{IDM_F_OPEN, Qt::Key_O, Qt::ControlModifier, "Ctrl+O", "Load Puzzle"},
                      KeyCase{IDM_F_SAVE, Qt::Key_S, Qt::ControlModifier, "Ctrl+S", "Save Puzzle", true},
                      KeyCase{IDM_F_SAVEAS, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier,
                              "Ctrl+Shift+S", "Save Puzzle As"},
                      KeyCase{IDM_F_EXIT, Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q", "Exit Tesselo"}));

TEST_F(PlayTest, ArrangePiecesLaysTheLoosePiecesOutAndShowsThem)
{
    dragPiece(1, placeBeside(0, 1));
    ASSERT_EQ(puzzle().placed(), 2);
    frame->game().setDirty(false);
    const QPoint group0(p(0).x, p(0).y);
    const QPoint group1(p(1).x, p(1).y);
    QList<QPoint> before;
    for (int id = 0; id < puzzle().total(); ++id)
        before.append(QPoint(p(id).x, p(id).y));

    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_R, Qt::ControlModifier);

    EXPECT_EQ(QPoint(p(0).x, p(0).y), group0) << "the joined pair stays";
    EXPECT_EQ(QPoint(p(1).x, p(1).y), group1);
    EXPECT_TRUE(frame->game().isDirty());
    for (int id = 2; id < puzzle().total(); ++id) {
        const Piece &piece = p(id);
        EXPECT_NE(QPoint(piece.x, piece.y), before[id]) << "piece " << id << " was laid out";
        // Each in sight is shown at its new place, with its part of the picture.
        if (!viewport()->rect().contains(centre(piece)))
            continue;
        EXPECT_EQ(onScreen(centre(piece)),
                  pictureColour(piece.srcX + piece.w / 2, piece.srcY + piece.h / 2, 100, 100))
            << "piece " << id;
    }
}

struct ZoomKeyCase
{
    Command command;
    Qt::Key key;
    const char *shown;
    double zoomFromActualSize; // 0: the whole table
};

class ZoomKeyTest : public PlayTest, public ::testing::WithParamInterface<ZoomKeyCase>
{
};

// The zoom keys in the real window change how large the table is shown and what the scroll bars span.
TEST_P(ZoomKeyTest, TheZoomKeysZoomTheTable)
{
    const ZoomKeyCase c = GetParam();
    EXPECT_EQ(frame->action(c.command)->shortcut().toString(QKeySequence::PortableText), QLatin1String(c.shown));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    ASSERT_DOUBLE_EQ(frame->game().view().zoom(), 1.0);
    // Piece 0 in the middle of the window, about which the keys zoom.
    const QSize client = viewport()->size();
    p(0).x = client.width() / 2 - p(0).w / 2;
    p(0).y = client.height() / 2 - p(0).h / 2;
    frame->game().table().RedrawTable(QRect(0, 0, TableWidth, TableHeight));

    QTest::keyClick(frame.get(), c.key, Qt::ControlModifier);

    const double expected =
        c.zoomFromActualSize > 0 ? c.zoomFromActualSize
                                 : std::min(client.width() / double(TableWidth), client.height() / double(TableHeight));
    EXPECT_DOUBLE_EQ(frame->game().view().zoom(), expected);
    const QScrollBar *bar = frame->tableWindow()->horizontalScrollBar();
    EXPECT_EQ(bar->maximum(), std::max(0, 2047 - int(client.width() / expected + 1e-6)));
    // The table is shown at that size: the middle of piece 0 is drawn where the zoom puts it, smoothed
    // a little when smaller (the picture's blue changes from pixel to pixel; its red and green do not).
    const QPointF shownAt = QPointF(centre(p(0)) - frame->game().table().scroll()) * expected;
    const QRgb shown = onScreen(shownAt.toPoint());
    const QRgb picture = pictureColour(p(0).srcX + p(0).w / 2, p(0).srcY + p(0).h / 2, 100, 100);
    EXPECT_NEAR(qRed(shown), qRed(picture), 6);
    EXPECT_NEAR(qGreen(shown), qGreen(picture), 6);
}

// Ctrl + wheel zooms by a step a notch, about the pointer: the table point under it stays there. The
// wheel alone scrolls.
TEST_F(PlayTest, TheWheelWithCtrlZoomsAboutThePointer)
{
    const auto turn = [this](QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
        QWheelEvent wheel(QPointF(at), QPointF(viewport()->mapToGlobal(at)), QPoint(), QPoint(0, notches * 120),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport(), &wheel);
    };
    const QPoint pointer(250, 180);
    const QPoint under = frame->game().view().toTable(pointer);

    turn(pointer, 1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(frame->game().view().zoom(), 1.5);
    turn(pointer, 1, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(frame->game().view().zoom(), 2.0);
    const QPoint now = frame->game().view().toTable(pointer);
    EXPECT_LE(std::abs(now.x() - under.x()), 1);
    EXPECT_LE(std::abs(now.y() - under.y()), 1);
    EXPECT_EQ(frame->tableWindow()->horizontalScrollBar()->value(), frame->game().table().scroll().x());

    turn(pointer, -3, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(frame->game().view().zoom(), 2.0 / 3);

    const QPoint scrolled = frame->game().table().scroll();
    turn(pointer, -1, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(frame->game().view().zoom(), 2.0 / 3);
    EXPECT_GT(frame->game().table().scroll().y(), scrolled.y()) << "the wheel alone scrolls down";
}

INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeyTest,
                         ::testing::Values(ZoomKeyCase{IDM_V_ZOOMIN, Qt::Key_Plus, "Ctrl++", 1.5},
                                           ZoomKeyCase{IDM_V_ZOOMIN, Qt::Key_Equal, "Ctrl++", 1.5},
                                           ZoomKeyCase{IDM_V_ZOOMOUT, Qt::Key_Minus, "Ctrl+-", 2.0 / 3},
                                           ZoomKeyCase{IDM_V_WHOLETABLE, Qt::Key_0, "Ctrl+0", 0},
                                           ZoomKeyCase{IDM_V_ACTUALSIZE, Qt::Key_1, "Ctrl+1", 1.0}));

TEST_F(PlayTest, ThePreviewShowsTheFinishedPictureAboveTheTableWithItsAspectKept)
{
    EXPECT_EQ(frame->action(IDM_V_PREVIEW)->shortcut().toString(QKeySequence::PortableText), QLatin1String("Ctrl+P"));
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);

    PreviewWindow *preview = frame->previewWindow();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    EXPECT_TRUE(frame->action(IDM_V_PREVIEW)->isChecked());
    // A window of its own that the frame keeps above itself.
    EXPECT_TRUE(preview->isWindow());
    EXPECT_EQ(preview->windowType(), Qt::Tool);
    EXPECT_EQ(preview->parentWidget(), frame.get());

    // Made wide, it shows the square picture as large as its height allows, in the middle.
    preview->resize(400, 100);
    const QImage shown = preview->grab().toImage();
    const QRgb middle = shown.pixel(200, 50);
    EXPECT_NEAR(qRed(middle), qRed(pictureColour(50, 50, 100, 100)), 6);
    EXPECT_NEAR(qGreen(middle), qGreen(pictureColour(50, 50, 100, 100)), 6);
    EXPECT_NEAR(qRed(shown.pixel(152, 50)), qRed(pictureColour(2, 50, 100, 100)), 8) << "its left edge";
    EXPECT_EQ(shown.pixel(140, 50), shown.pixel(10, 10)) << "beside the picture lies the surround";
    EXPECT_NE(shown.pixel(10, 10), middle);

    // Another picture is shown as soon as it is loaded.
    {
        ModalAnswerer answerer;
        answerer.answers = {QMessageBox::Yes};
        chosenFiles.append(writePicture(dir, QStringLiteral("wide.bmp"), 300, 100));
        frame->newPicture();
    }
    EXPECT_EQ(preview->picture().size(), QSize(300, 100));

    // The key hides it again, pressed in the frame or in the preview; closing it clears the menu's mark.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(preview->isVisible());
    QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(preview->isVisible());
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(preview->isVisible());
    QTest::keyClick(frame.get(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(preview->isVisible());
    preview->close();
    EXPECT_FALSE(frame->action(IDM_V_PREVIEW)->isChecked());
}

TEST(FittedAreaTest, KeepsThePicturesAspectInTheMiddle)
{
    EXPECT_EQ(fittedArea(QSize(100, 100), QRect(0, 0, 400, 100)), QRect(150, 0, 100, 100));
    EXPECT_EQ(fittedArea(QSize(640, 480), QRect(0, 0, 320, 480)), QRect(0, 120, 320, 240));
    EXPECT_EQ(fittedArea(QSize(2000, 10), QRect(0, 0, 100, 100)), QRect(0, 49, 100, 1));
    EXPECT_TRUE(fittedArea(QSize(), QRect(0, 0, 100, 100)).isEmpty());
}

TEST_F(PlayTest, SaveAsAsksBeforeOverwritingAndKeepsTheNameOnlyWhenSaved)
{
    const QString existing = dir.filePath(QStringLiteral("existing.tsl"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ModalAnswerer answerer;
    answerer.answers = {QMessageBox::No};
    chosenFiles.append(existing);
    frame->saveAs();
    EXPECT_EQ(answerer.titles.value(0), QStringLiteral("Save Puzzle"));
    EXPECT_EQ(answerer.texts.value(0),
              QStringLiteral("The file '%1' exists. Overwrite it with the current puzzle?").arg(existing));
    EXPECT_TRUE(frame->puzzlePath().isEmpty());
    EXPECT_FALSE(enabled(IDM_F_SAVE));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("keep me"));
    }

    answerer.answers = {QMessageBox::Yes};
    chosenFiles.append(existing);
    frame->saveAs();
    EXPECT_EQ(answerer.texts.value(2), QStringLiteral("%1 has been successfully saved.").arg(existing));
    EXPECT_EQ(QFileInfo(existing).size(),
              40 + 348 * 25 + QFileInfo(dir.filePath(QStringLiteral("picture.bmp"))).size());

    // Save now writes to that name without asking.
    answerer.titles.clear();
    frame->save();
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Save Puzzle")});
    EXPECT_EQ(dialogTitles.size(), 3);
}

TEST_F(PlayTest, ExitAsksTwiceForAnUnsavedPuzzleAndStaysOpenWhenTheSaveFails)
{
    ModalAnswerer answerer;
    answerer.answers = {QMessageBox::No};
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Are you sure you want to quit tesselo?")});

    // Yes, then Yes to saving, into a folder that does not exist: the save fails and the game stays.
    answerer.texts.clear();
    answerer.answers = {QMessageBox::Yes, QMessageBox::Yes};
    chosenFiles.append(dir.filePath(QStringLiteral("no/such/folder/puzzle.tsl")));
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(answerer.texts.size(), 3);
    EXPECT_EQ(answerer.texts.value(1), QStringLiteral("Save current puzzle before exiting?"));
    EXPECT_TRUE(answerer.texts.value(2).startsWith(QStringLiteral("Unable to open")));
    EXPECT_TRUE(frame->game().isDirty());

    // Yes, then No: the game closes without saving.
    answerer.texts.clear();
    answerer.answers = {QMessageBox::Yes, QMessageBox::No};
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(answerer.titles.value(answerer.titles.size() - 1), QStringLiteral("Exit Tesselo"));
    EXPECT_EQ(answerer.texts.size(), 2);
}

TEST_F(FrameTest, ScrollBarsMoveTheTableByLinesPagesAndTheReleasedThumb)
{
    QScrollBar *bar = frame->tableWindow()->horizontalScrollBar();
    const Table &table = frame->game().table();
    const int page = (2 * table.visibleSize().width()) / 3;
    ASSERT_EQ(bar->maximum(), 2047 - table.visibleSize().width());

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(table.scroll().x(), 10);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(table.scroll().x(), 10 + page);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(table.scroll().x(), 0);
    EXPECT_EQ(bar->value(), 0);

    // Dragging the thumb moves nothing until it is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(500);
    EXPECT_EQ(table.scroll().x(), 0);
    bar->setSliderDown(false);
    EXPECT_EQ(table.scroll().x(), 500);

    // The last line reaches the table's edge; the thumb stops at its range's end.
    for (int i = 0; i < 200; ++i)
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(table.scroll().x(), 2048 - table.visibleSize().width());
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(FrameTest, ExitWithoutAPuzzleAsksNothing)
{
    ModalAnswerer answerer;
    frame->close();
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(answerer.texts.isEmpty());
}

TEST_F(PlayTest, AFailedOpenLeavesThePuzzleThePathAndTheUnsavedChangesAsTheyWere)
{
    ModalAnswerer answerer;
    const QString good = saveThenJoin(QStringLiteral("good.tsl"));
    ASSERT_EQ(frame->puzzlePath(), good);
    ASSERT_TRUE(frame->game().isDirty());
    const PuzzleSnapshot before = puzzle().snapshot();

    const QString bad = dir.filePath(QStringLiteral("bad.tsl"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("TESX and nothing else");
    }
    chosenFiles.append(bad);
    answerer.answers = {QMessageBox::Yes}; // to end the puzzle with unsaved changes
    frame->open();
    EXPECT_EQ(answerer.texts.last(), QStringLiteral("%1 is not a valid Puzzle file.").arg(bad));
    EXPECT_EQ(frame->puzzlePath(), good);
    EXPECT_TRUE(frame->game().isDirty());
    const PuzzleSnapshot after = puzzle().snapshot();
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.groups, before.groups);
    EXPECT_EQ(after.placed, before.placed);
}

TEST_F(PlayTest, NewPictureDuringAPuzzleAsksFirstAndEndsItOnlyOnYes)
{
    ModalAnswerer answerer;
    answerer.answers = {QMessageBox::No};
    frame->newPicture();
    EXPECT_EQ(answerer.titles.value(0), QStringLiteral("Load New Picture"));
    EXPECT_TRUE(frame->game().hasPuzzle());
    EXPECT_EQ(dialogTitles.size(), 1);

    dragPiece(1, placeBeside(0, 1));
    play(90);
    ASSERT_GT(puzzle().score(), 0);
    answerer.answers = {QMessageBox::Yes};
    chosenFiles.append(writePicture(dir, QStringLiteral("other.bmp"), 120, 80));
    frame->newPicture();
    EXPECT_FALSE(frame->game().hasPuzzle());
    EXPECT_EQ(puzzle().score(), 0);
    EXPECT_EQ(puzzle().elapsed(), 0);
    EXPECT_EQ(puzzle().total(), 0);
    EXPECT_FALSE(frame->statusWindow()->isRunning());
    EXPECT_FALSE(enabled(IDM_F_SAVEAS));
}

TEST_F(PlayTest, APictureThatCannotBeReadLeavesThePuzzleInPlayAndItsMenus)
{
    ModalAnswerer answerer;
    const QString saved = dir.filePath(QStringLiteral("saved.tsl"));
    chosenFiles.append(saved);
    frame->saveAs();
    dragPiece(1, placeBeside(0, 1));
    ASSERT_EQ(puzzle().placed(), 2);
    ASSERT_TRUE(frame->game().isDirty());
    const PuzzleSnapshot before = puzzle().snapshot();
    const QRgb piece0 = onScreen(centre(p(0)));
    answerer.titles.clear();
    answerer.texts.clear();

    const QString bad = dir.filePath(QStringLiteral("notes.bmp"));
    {
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
    }
    answerer.answers = {QMessageBox::Yes};
    chosenFiles.append(bad);
    frame->newPicture();

    EXPECT_EQ(answerer.titles,
              (QStringList{QStringLiteral("Load New Picture"), QStringLiteral("NewPicture error")}));
    EXPECT_EQ(answerer.texts.value(1),
              QStringLiteral("Unable to open bitmap: [-2]\n%1 is not a picture tesselo can read.").arg(bad));
    EXPECT_TRUE(frame->game().hasPuzzle());
    const PuzzleSnapshot after = puzzle().snapshot();
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.groups, before.groups);
    EXPECT_EQ(std::tie(after.placed, after.score, after.elapsed), std::tie(before.placed, before.score, before.elapsed));
    EXPECT_TRUE(frame->statusWindow()->isRunning());
    EXPECT_EQ(onScreen(centre(p(0))), piece0) << "the table still shows the pieces";
    // The puzzle can still be saved where it was, and its unsaved changes are not forgotten.
    EXPECT_TRUE(enabled(IDM_F_SAVE));
    EXPECT_TRUE(enabled(IDM_F_SAVEAS));
    EXPECT_TRUE(enabled(IDM_F_NEWJIGSAW));
    EXPECT_EQ(frame->puzzlePath(), saved);
    EXPECT_TRUE(frame->game().isDirty());
}

// The session ends (the program's signal watcher calls FrameWindow::endSession, then
// QCoreApplication::exit) with an unsaved puzzle in play, at a given moment of the exit questions: the
// program asks nothing more, once its window is gone no temporary file of it is left, and the puzzle is
// kept in the autosave for the next start.
enum class SessionEnd { WhilePlaying, AtTheQuitQuestion, AtTheSaveQuestion, InTheSaveDialog };

// Every dialog and message box the program shows, even one whose loop returns at once because the
// session is already ending; each is answered Yes until the one at which the session ends.
class Watcher : public QObject
{
public:
    Watcher(int endAt, std::function<void()> endSession)
        : m_endAt(endAt)
        , m_endSession(std::move(endSession))
    {
        qApp->installEventFilter(this);
    }
    ~Watcher() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog)
            return false;
        const auto *box = qobject_cast<QMessageBox *>(dialog);
        shown.append(box ? box->text() : QString::fromLatin1(dialog->metaObject()->className()));
        if (shown.size() == m_endAt) {
            QTimer::singleShot(0, m_endSession);
        } else if (box) {
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Yes)->click(); });
        }
        return false;
    }

private:
    int m_endAt;
    std::function<void()> m_endSession;
};

class SessionEndTest : public PlayTest, public ::testing::WithParamInterface<SessionEnd>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
        PlayTest::SetUp();
    }

    void TearDown() override
    {
        PlayTest::TearDown();
        qputenv("TMPDIR", previousTemp);
    }

    QStringList temporaryFiles() const
    {
        return QDir(temp.path()).entryList({QStringLiteral("tsl*")}, QDir::Files | QDir::Hidden);
    }

    QTemporaryDir temp;
    QByteArray previousTemp;
};

TEST_P(SessionEndTest, AsksNothingMoreAndLeavesNoTemporaryFile)
{
    // The picture in play comes from a puzzle file, so its working copy is the one unpacked from it; a
    // new puzzle is cut from it, unsaved and without a name.
    const QString saved = dir.filePath(QStringLiteral("saved.tsl"));
    {
        ModalAnswerer answerer;
        chosenFiles = {saved, saved};
        frame->saveAs();
        frame->open();
        ASSERT_EQ(frame->puzzlePath(), saved);
    }
    newJigsaw(25);
    ASSERT_TRUE(frame->puzzlePath().isEmpty());
    ASSERT_TRUE(frame->game().isDirty());
    ASSERT_EQ(temporaryFiles().size(), 1);
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    frame->setFileDialogRunner([](QFileDialog &dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });

    const QStringList questions = {QStringLiteral("Are you sure you want to quit tesselo?"),
                                   QStringLiteral("Save current puzzle before exiting?"),
                                   QStringLiteral("QFileDialog")};
    const int endAt = int(GetParam());
    const PuzzleSnapshot inPlay = puzzle().snapshot();
    const auto endSession = [this] {
        frame->endSession();
        QCoreApplication::exit(0);
    };
    Watcher watcher(endAt, endSession);
    if (endAt == 0)
        QTimer::singleShot(0, endSession);
    else
        QTimer::singleShot(0, frame.get(), [this] { frame->close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);

    EXPECT_EQ(watcher.shown.join(QLatin1Char('\n')).toStdString(),
              questions.mid(0, endAt).join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), files) << "nothing was saved";
    frame.reset();
    EXPECT_EQ(temporaryFiles(), QStringList());
    const QStringList kept = autosaves();
    ASSERT_EQ(kept.size(), 1);
    PuzzleSnapshot autosaved;
    ASSERT_EQ(LoadPuzzle(QDir(autosaveFolder()).filePath(kept.value(0)), autosaved, nullptr), 0);
    EXPECT_EQ(autosaved.pieces, inPlay.pieces);
}

std::string momentName(const ::testing::TestParamInfo<SessionEnd> &moment)
{
    const char *const names[] = {"WhilePlaying", "AtTheQuitQuestion", "AtTheSaveQuestion", "InTheSaveDialog"};
    return names[int(moment.param)];
}

INSTANTIATE_TEST_SUITE_P(Moments, SessionEndTest,
                         ::testing::Values(SessionEnd::WhilePlaying, SessionEnd::AtTheQuitQuestion,
                                           SessionEnd::AtTheSaveQuestion, SessionEnd::InTheSaveDialog),
                         momentName);

// A fault that leaves a handler (here memory running out while the open dialog is made) ends that
// handler, is shown in the error box under the command's title, and the game goes on.
TEST_F(PlayTest, AFaultInACommandIsShownAndTheGameGoesOn)
{
    ModalAnswerer answerer;
    const PuzzleSnapshot before = puzzle().snapshot();
    frame->game().setDirty(false); // so that Open asks nothing first
    frame->setFileDialogRunner([](QFileDialog &) -> QString { throw std::bad_alloc(); });
    frame->action(IDM_F_OPEN)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.titles.isEmpty(); }, 5000));
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Load Puzzle")});
    EXPECT_EQ(answerer.texts,
              QStringList{QStringLiteral("There is not enough memory to finish this. It was stopped; the game goes on.")});
    EXPECT_EQ(puzzle().snapshot().pieces, before.pieces);
    EXPECT_TRUE(frame->isVisible());

    // The next command works as ever.
    chooseListedFiles();
    const QString saved = dir.filePath(QStringLiteral("after.tsl"));
    chosenFiles.append(saved);
    frame->action(IDM_F_SAVEAS)->trigger();
    EXPECT_EQ(answerer.texts.value(1), QStringLiteral("%1 has been successfully saved.").arg(saved));
    EXPECT_EQ(frame->puzzlePath(), saved);
}

// A fault while a group is dropped comes after the drop is complete: the joined pieces lie together on
// the table, and play goes on.
TEST_F(PlayTest, AFaultWhileAGroupIsDroppedIsShownAndPlayGoesOn)
{
    ModalAnswerer answerer;
    frame->tableWindow()->setJoinHandler([] { throw std::runtime_error("the status line could not be drawn"); });
    dragPiece(1, placeBeside(0, 1));
    ASSERT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.titles.isEmpty(); }, 5000));
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Tesselo")});
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("the status line could not be drawn")});
    EXPECT_EQ(puzzle().placed(), 2);
    EXPECT_EQ(puzzle().pieceTable(1).group, puzzle().pieceTable(0).group);
    EXPECT_FALSE(frame->game().table().isDragging());
    EXPECT_EQ(onScreen(centre(p(1))), pictureColour(p(1).srcX + p(1).w / 2, p(1).srcY + p(1).h / 2, 100, 100))
        << "the dropped piece is drawn where it lies";

    frame->tableWindow()->setJoinHandler({});
    dragPiece(2, placeBeside(1, 2));
    EXPECT_EQ(puzzle().placed(), 3);
}

// A picture larger than the table shows at once is offered scaled down to fit, the default; the player
// may keep it as it is, or think again and keep the picture there was. One too large to keep can only
// be scaled down.
TEST_F(FrameTest, ALargePictureIsOfferedScaledDown)
{
    openPicture(100, 100);
    const QString large = dir.filePath(QStringLiteral("large.png"));
    ASSERT_TRUE(QImage(2000, 1000, QImage::Format_RGB32).save(large, "PNG", 100));
    const QString huge = dir.filePath(QStringLiteral("strip.png"));
    ASSERT_TRUE(QImage(20000, 100, QImage::Format_Mono).save(huge, "PNG"));
    const QString scale = QStringLiteral("Scale it down to fit within 1600 x 1200 pixels?");
    const QString largeQuestion =
        QStringLiteral("%1 is 2000 x 1000 pixels, larger than the table shows at once. %2 No keeps it as it is.")
            .arg(large, scale);
    const QString hugeQuestion =
        QStringLiteral("%1 is 20000 x 100 pixels; at most 16384 on a side.\n%2").arg(huge, scale);
    struct Row
    {
        QString file;
        int answer;
        QString question;
        QSize picture;
    };
    const Row rows[] = {
        {large, QMessageBox::Cancel, largeQuestion, QSize(100, 100)},
        {large, QMessageBox::Yes, largeQuestion, QSize(1600, 800)},
        {large, QMessageBox::No, largeQuestion, QSize(2000, 1000)},
        {huge, QMessageBox::Cancel, hugeQuestion, QSize(2000, 1000)},
        {huge, QMessageBox::Yes, hugeQuestion, QSize(1600, 8)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.question.toStdString() + " answered " + std::to_string(row.answer));
        ModalAnswerer answerer;
        answerer.answers = {row.answer};
        chosenFiles.append(row.file);
        frame->newPicture();
        EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Load New Picture")});
        EXPECT_EQ(answerer.texts, QStringList{row.question});
        EXPECT_EQ(sizeOf(frame->game().picture()), row.picture);
    }
}

// The picture gallery shows the pictures of its places as they load, leaves out a file that is no
// picture, and starts New Picture with the one chosen, once the player agrees to end the puzzle in play.
TEST_F(FrameTest, ThePictureGalleryStartsNewPictureWithTheChosenPicture)
{
    const QString folder = dir.filePath(QStringLiteral("gallery"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString meadow = QDir(folder).filePath(QStringLiteral("meadow.png"));
    const QString lake = QDir(folder).filePath(QStringLiteral("lake.jpg"));
    ASSERT_TRUE(QImage(300, 200, QImage::Format_RGB32).save(meadow, "PNG"));
    ASSERT_TRUE(QImage(240, 180, QImage::Format_RGB32).save(lake, "JPEG"));
    {
        QFile broken(QDir(folder).filePath(QStringLiteral("broken.png")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("no picture in here");
    }
    frame->setGalleryPlaces({{QStringLiteral("Test pictures"), folder}});
    openPicture(100, 100);
    newJigsaw(25);

    ModalAnswerer answerer;
    answerer.answers = {QMessageBox::Yes};
    QStringList shown;
    answerer.onDialog = [&shown, &meadow](QWidget *dialog) {
        auto *gallery = qobject_cast<GalleryDialog *>(dialog);
        ASSERT_NE(gallery, nullptr);
        EXPECT_EQ(gallery->windowTitle(), QStringLiteral("Picture Gallery"));
        ASSERT_TRUE(QTest::qWaitFor([gallery] { return !gallery->isLoading(); }, 20000));
        QListWidget *list = gallery->pictureList();
        for (int row = 0; row < list->count(); ++row)
            shown.append(list->item(row)->data(Qt::UserRole).toString());
        list->setCurrentRow(int(shown.indexOf(meadow)));
        gallery->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open)->click();
    };
    frame->pictureGallery();

    EXPECT_EQ(shown, (QStringList{lake, meadow}));
    EXPECT_EQ(answerer.titles, QStringList{QStringLiteral("Load New Picture")});
    EXPECT_EQ(sizeOf(frame->game().picture()), QSize(300, 200));
    EXPECT_FALSE(frame->game().hasPuzzle());
    EXPECT_TRUE(enabled(IDM_F_NEWJIGSAW));
    EXPECT_FALSE(enabled(IDM_F_SAVEAS));
}

// The pictures that come with the game are real pictures, full of detail, and open as they are.
TEST_F(FrameTest, TheGameShipsPicturesForTheGallery)
{
    const QString shipped = defaultGalleryPlaces().value(0).folder;
    const QStringList pictures = listPictures(shipped);
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        const QImage thumbnail = loadThumbnail(picture);
        ASSERT_FALSE(thumbnail.isNull());
        QSet<QRgb> colours;
        for (int y = 0; y < thumbnail.height(); ++y) {
            for (int x = 0; x < thumbnail.width(); ++x)
                colours.insert(thumbnail.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 2000) << "a picture a jigsaw can be made of";
        ModalAnswerer answerer;
        frame->openFile(picture);
        EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(sizeOf(frame->game().picture()), QImageReader(picture).size());
    }
    // A gallery closed before it has finished stops looking at once.
    { GalleryDialog gallery(defaultGalleryPlaces()); }
}

// A file named on the command line: a puzzle is opened as Open opens it, anything else becomes the new
// picture; one that cannot be opened gets the message of the command it stands for.
TEST_F(FrameTest, AFileFromTheCommandLineIsOpenedAsAPuzzleOrAPicture)
{
    const QString picture = writePicture(dir, QStringLiteral("start.bmp"), 100, 100);
    {
        ModalAnswerer answerer;
        frame->openFile(picture);
        EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_TRUE(frame->game().hasPicture());
    EXPECT_TRUE(enabled(IDM_F_NEWJIGSAW));

    // A puzzle, whatever its name says.
    newJigsaw(25);
    ModalAnswerer answerer;
    const QString saved = dir.filePath(QStringLiteral("saved.puzzle"));
    ASSERT_EQ(frame->game().saveTo(saved), 0);
    answerer.titles.clear();
    answerer.texts.clear();
    frame->openFile(saved);
    EXPECT_EQ(frame->puzzlePath(), saved);
    EXPECT_TRUE(enabled(IDM_F_SAVE));
    EXPECT_EQ(puzzle().total(), 25);
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();

    const QString missingPuzzle = dir.filePath(QStringLiteral("gone.tsl"));
    const QString missingPicture = dir.filePath(QStringLiteral("gone.bmp"));
    frame->openFile(missingPuzzle);
    frame->openFile(missingPicture);
    EXPECT_EQ(answerer.titles, (QStringList{QStringLiteral("Load Puzzle"), QStringLiteral("NewPicture error")}));
    EXPECT_EQ(answerer.texts,
              (QStringList{QStringLiteral("Unable to open '%1'.").arg(missingPuzzle),
                           QStringLiteral("Unable to open bitmap: [-1]\n%1 cannot be opened: No such file or "
                                          "directory.")
                               .arg(missingPicture)}));
    EXPECT_EQ(frame->puzzlePath(), saved) << "the puzzle in play stays";

    // A picture of any kind becomes the new picture, whatever its name says.
    const QString photo = dir.filePath(QStringLiteral("holiday.tsl.jpg"));
    ASSERT_TRUE(QImage(120, 90, QImage::Format_RGB32).save(photo, "JPEG"));
    answerer.titles.clear();
    frame->openFile(photo);
    EXPECT_TRUE(answerer.titles.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(sizeOf(frame->game().picture()), QSize(120, 90));
    EXPECT_FALSE(frame->game().hasPuzzle());
    EXPECT_TRUE(frame->puzzlePath().isEmpty());
}

// Open ends the puzzle in play: with changes that are not saved, only after the player says Yes.
TEST_F(PlayTest, OpenAsksBeforeItEndsAPuzzleWithUnsavedChanges)
{
    ModalAnswerer answerer;
    const QString saved = saveThenJoin(QStringLiteral("saved.tsl"));
    ASSERT_TRUE(frame->game().isDirty());
    answerer.titles.clear();
    answerer.texts.clear();
    dialogTitles.clear();
    for (QMessageBox::StandardButton no : {QMessageBox::No, QMessageBox::Cancel}) {
        answerer.answers = {no};
        frame->open();
        EXPECT_EQ(answerer.titles.takeFirst(), QStringLiteral("Load Puzzle"));
        EXPECT_TRUE(dialogTitles.isEmpty()) << "no file asked for";
        EXPECT_EQ(puzzle().placed(), 2);
        EXPECT_TRUE(frame->game().isDirty());
    }
    answerer.answers = {QMessageBox::Yes};
    chosenFiles.append(saved);
    frame->open();
    EXPECT_EQ(
        answerer.texts.value(0),
        QStringLiteral("Opening a puzzle will end this puzzle, which has changes that are not saved. Are you "
                       "sure you want to do this?"));
    EXPECT_EQ(puzzle().placed(), 1);
    EXPECT_FALSE(frame->game().isDirty());
    // Nothing unsaved, nothing asked.
    answerer.titles.clear();
    frame->open();
    EXPECT_TRUE(answerer.titles.isEmpty());
    EXPECT_EQ(dialogTitles.size(), 2);
}

// The session ends while the offer of a puzzle that ended unsaved is open. The question was never
// answered: the puzzle stays where it is, and the next start offers it again.
TEST_F(PlayTest, AnOfferLeftUnansweredWhenTheSessionEndsWaitsForTheNextStart)
{
    frame.reset();
    const QStringList kept = autosaves();
    ASSERT_EQ(kept.size(), 1);
    QFile file(QDir(autosaveFolder()).filePath(kept.value(0)));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    const auto newFrame = [this] {
        frame = std::make_unique<FrameWindow>();
        frame->autosave().setFolder(autosaveFolder());
        frame->show();
    };
    newFrame();
    {
        Watcher watcher(1, [this] {
            frame->endSession();
            QCoreApplication::exit(0);
        });
        QTimer::singleShot(0, frame.get(), [this] { frame->start(QString()); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_EQ(watcher.shown, QStringList{QStringLiteral("Continue the puzzle you were playing?")});
    }
    EXPECT_FALSE(frame->game().hasPuzzle());
    frame.reset();
    EXPECT_EQ(autosaves(), kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    file.close();

    ModalAnswerer answerer;
    answerer.answers = {QMessageBox::Yes};
    newFrame();
    frame->start(QString());
    EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Continue the puzzle you were playing?")});
    EXPECT_TRUE(frame->game().hasPuzzle());
}

// The title names the puzzle's file, and Qt marks it while there are unsaved changes.
TEST_F(FrameTest, TheTitleNamesThePuzzlesFileAndMarksUnsavedChanges)
{
    const auto title = [this] {
        return std::make_pair(frame->windowTitle().toStdString(), frame->isWindowModified());
    };
    EXPECT_EQ(title(), std::make_pair(std::string("Tesselo"), false));
    openPicture(100, 100);
    EXPECT_EQ(title(), std::make_pair(std::string("Tesselo"), false)) << "a picture is no puzzle yet";
    newJigsaw(25);
    EXPECT_EQ(title(), std::make_pair(std::string("Untitled[*] — Tesselo"), true));

    ModalAnswerer answerer;
    const QString saved = dir.filePath(QStringLiteral("harbour.tsl"));
    chosenFiles.append(saved);
    frame->saveAs();
    EXPECT_EQ(title(), std::make_pair(std::string("harbour.tsl[*] — Tesselo"), false));
    EXPECT_EQ(frame->windowFilePath(), saved);
    frame->arrangePieces();
    EXPECT_EQ(title(), std::make_pair(std::string("harbour.tsl[*] — Tesselo"), true));
    frame->save();
    EXPECT_FALSE(frame->isWindowModified());

    // Opened under another name, it is that file.
    const QString copy = dir.filePath(QStringLiteral("copy.tsl"));
    ASSERT_TRUE(QFile::copy(saved, copy));
    chosenFiles.append(copy);
    frame->open();
    EXPECT_EQ(title(), std::make_pair(std::string("copy.tsl[*] — Tesselo"), false));

    answerer.answers = {QMessageBox::Yes};
    openPicture(100, 100);
    EXPECT_EQ(title(), std::make_pair(std::string("Tesselo"), false));
    EXPECT_TRUE(frame->windowFilePath().isEmpty());
}

// A puzzle saved, played on and continued from the autosave is still the player's file: Save writes
// there without asking, and the title names it.
TEST_F(PlayTest, APuzzleContinuedFromTheAutosaveKeepsTheFileItWasSavedAs)
{
    ModalAnswerer answerer;
    const QString saved = saveThenJoin(QStringLiteral("harbour.tsl"));
    ASSERT_EQ(puzzle().placed(), 2);
    frame.reset(); // the session ends

    answerer.answers = {QMessageBox::Yes};
    frame = std::make_unique<FrameWindow>();
    frame->autosave().setFolder(autosaveFolder());
    chooseListedFiles();
    frame->show();
    frame->start(QString());
    ASSERT_EQ(puzzle().placed(), 2);
    EXPECT_EQ(frame->puzzlePath(), saved);
    EXPECT_EQ(frame->windowTitle().toStdString(), "harbour.tsl[*] — Tesselo");
    EXPECT_TRUE(frame->isWindowModified());

    dialogTitles.clear();
    frame->action(IDM_F_SAVE)->trigger();
    EXPECT_TRUE(dialogTitles.isEmpty()) << "saved where it was, without asking for a name";
    PuzzleSnapshot mine;
    ASSERT_EQ(LoadPuzzle(saved, mine, nullptr), 0);
    EXPECT_EQ(mine.placed, 2);
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_TRUE(autosaves().isEmpty());
}

// The clock counts play only: it stands still while any dialog or message box of the game is open, and
// while the window is minimised, and goes on afterwards.
TEST_F(PlayTest, TheClockStandsStillWhileADialogIsOpenOrTheWindowIsMinimised)
{
    frame->setFileDialogRunner([](QFileDialog &dialog) {
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    });
    struct Away
    {
        const char *what;
        std::function<void()> command;
    };
    const Away commands[] = {
        {"the about box", [this] { frame->about(); }},
        {"a question", [this] { frame->newPicture(); }},
        {"the save dialog", [this] { frame->saveAs(); }},
        {"the New Jigsaw dialog", [this] { frame->newJigsaw(); }},
        {"the gallery", [this] { frame->pictureGallery(); }},
    };
    for (const Away &away : commands) {
        int before = -1;
        int after = -1;
        QTimer::singleShot(0, frame.get(), [this, &before, &after] {
            QWidget *open = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&open] {
                open = QApplication::activeModalWidget();
                return open && open->isVisible();
            }));
            before = puzzle().elapsed();
            QTest::qWait(1500);
            after = puzzle().elapsed();
            if (auto *box = qobject_cast<QMessageBox *>(open))
                box->button(QMessageBox::Cancel)->click();
            else
                static_cast<QDialog *>(open)->reject();
        });
        away.command();
        EXPECT_EQ(after, before) << away.what;
        EXPECT_TRUE(QTest::qWaitFor([this, after] { return puzzle().elapsed() > after; }, 5000))
            << "the clock goes on after " << away.what;
    }

    frame->showMinimized();
    ASSERT_TRUE(frame->isMinimized());
    const int before = puzzle().elapsed();
    QTest::qWait(1500);
    EXPECT_EQ(puzzle().elapsed(), before);
    frame->showNormal();
    EXPECT_TRUE(QTest::qWaitFor([this, before] { return puzzle().elapsed() > before; }, 5000));
}

// Sets an environment variable for as long as it lives.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name)
        , m_previous(qgetenv(name))
        , m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    QByteArray m_previous;
    bool m_wasSet;
};

// The file dialogs start where the player's files are, with no file name filled in: New Picture in the
// Pictures folder and then in the folder of the last picture read from a file; Open and Save As in the
// folder of the last puzzle, else in the Documents folder.
TEST_F(FrameTest, TheFileDialogsStartWhereThePlayersFilesAre)
{
    ScopedEnvironment home("HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    const QString pictures = dir.filePath(QStringLiteral("home/Pictures"));
    const QString documents = dir.filePath(QStringLiteral("home/Documents"));
    ASSERT_TRUE(QDir().mkpath(pictures) && QDir().mkpath(documents));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), pictures);
    QTemporaryDir shots;
    const QString puzzles = dir.filePath(QStringLiteral("puzzles"));
    ASSERT_TRUE(QDir().mkpath(puzzles));

    QStringList started; // each dialog's title, folder and file name
    bool openEnabled = false;
    frame->setFileDialogRunner([&](QFileDialog &dialog) {
        const auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        started.append(QStringLiteral("%1: %2 '%3'")
                           .arg(dialog.windowTitle(), dialog.directory().absolutePath(),
                                name ? name->text() : QStringLiteral("?")));
        const QString chosen = chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
        if (!chosen.isEmpty() && dialog.acceptMode() == QFileDialog::AcceptOpen) {
            // The player picks the file in the folder shown: the dialog's button takes it.
            const auto *box = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
            const QPushButton *button = box ? box->button(QDialogButtonBox::Open) : nullptr;
            dialog.selectFile(chosen);
            openEnabled = button && QTest::qWaitFor([button] { return button->isEnabled(); });
        }
        return chosen;
    });
    const auto expected = [](const char *title, const QString &folder) {
        return QStringLiteral("%1: %2 ''").arg(QLatin1String(title), folder);
    };

    frame->newPicture();
    frame->open();
    EXPECT_EQ(started, (QStringList{expected("Open New Picture", pictures),
                                    expected("Open Existing Puzzle", documents)}));
    started.clear();

    chosenFiles.append(writePicture(shots, QStringLiteral("boat.bmp"), 100, 100));
    frame->newPicture();
    EXPECT_TRUE(openEnabled) << "the file chosen in the folder shown can be opened";
    newJigsaw(25);
    ModalAnswerer answerer;
    chosenFiles.append(QDir(puzzles).filePath(QStringLiteral("boat.tsl")));
    frame->saveAs();
    answerer.answers = {QMessageBox::Yes};
    frame->newPicture();
    frame->open();
    // A picture of the game's own gallery lies in no folder of the player's.
    frame->openFile(QStringLiteral(":/tesselo/pictures/harbour-houses.jpg"));
    ASSERT_TRUE(frame->game().hasPicture());
    frame->newPicture();
    EXPECT_EQ(
        started,
        (QStringList{expected("Open New Picture", pictures), expected("Save Puzzle As", documents),
                     expected("Open New Picture", shots.path()), expected("Open Existing Puzzle", puzzles),
                     expected("Open New Picture", shots.path())}));
    started.clear();

    // Without a Pictures or Documents folder, the home folder.
    ASSERT_TRUE(QDir(pictures).removeRecursively() && QDir(documents).removeRecursively());
    auto fresh = std::make_unique<FrameWindow>();
    fresh->setFileDialogRunner([&](QFileDialog &dialog) {
        started.append(dialog.directory().absolutePath());
        return QString();
    });
    fresh->newPicture();
    fresh->open();
    EXPECT_EQ(started, (QStringList{QDir::homePath(), QDir::homePath()}));
}

// At a plain start with nothing to continue, the empty table welcomes the player with the three ways to
// begin; it is gone as soon as a picture is on the table.
TEST_F(FrameTest, TheEmptyTableWelcomesThePlayerUntilAPictureIsOnIt)
{
    WelcomePanel *welcome = frame->welcomePanel();
    ASSERT_TRUE(welcome);
    EXPECT_FALSE(welcome->isVisible()) << "not before the start";
    frame->start(QString());
    ASSERT_TRUE(welcome->isVisible());
    EXPECT_TRUE(frame->tableWindow()->geometry().contains(welcome->geometry()));
    QStringList buttons;
    for (const QPushButton *button : welcome->findChildren<QPushButton *>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("New Picture…"), QStringLiteral("Picture Gallery…"),
                                    QStringLiteral("Open…")}));

    // Each button runs its command; a command that brings nothing leaves the welcome.
    QStringList galleries;
    ModalAnswerer answerer;
    answerer.onDialog = [&galleries](QWidget *dialog) {
        galleries.append(QString::fromLatin1(dialog->metaObject()->className()));
        static_cast<QDialog *>(dialog)->reject();
    };
    const auto click = [welcome](const char *name) {
        QTest::mouseClick(welcome->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
    };
    click("welcomeOpen");
    ASSERT_TRUE(QTest::qWaitFor([this] { return dialogTitles.size() == 1; }));
    EXPECT_EQ(dialogTitles.value(0), QStringLiteral("Open Existing Puzzle"));
    click("welcomeGallery");
    ASSERT_TRUE(QTest::qWaitFor([&galleries] { return galleries.size() == 1; }));
    EXPECT_EQ(galleries.value(0), QStringLiteral("tesselo::GalleryDialog"));
    EXPECT_TRUE(welcome->isVisible());

    chosenFiles.append(writePicture(dir, QStringLiteral("picture.bmp"), 100, 100));
    click("welcomeNewPicture");
    ASSERT_TRUE(QTest::qWaitFor([this] { return frame->game().hasPicture(); }));
    EXPECT_EQ(dialogTitles.value(1), QStringLiteral("Open New Picture"));
    EXPECT_FALSE(welcome->isVisible());

    // A start with a file to open shows no welcome.
    frame->game().setDirty(false);
    auto other = std::make_unique<FrameWindow>();
    other->autosave().setFolder(autosaveFolder());
    other->show();
    other->start(dir.filePath(QStringLiteral("picture.bmp")));
    EXPECT_FALSE(other->welcomePanel()->isVisible());
}

} // namespace
