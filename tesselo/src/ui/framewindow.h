// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/alerts.h"
#include "game/gallery.h"
#include "game/game.h"

#include <QMainWindow>
#include <QTimer>

#include <QMessageBox>

#include <functional>
#include <optional>

class QAction;
class QFileDialog;

namespace tesselo {

class AwayWatcher;
class ErrorBox;
class PreviewWindow;
class StatusWindow;
class TableWindow;
class WelcomePanel;

// The menu command identifiers; each action carries its identifier as data.
enum Command {
    IDM_F_NEWJIGSAW = 1050,
    IDM_F_NEWPICTURE = 1100,
    IDM_F_GALLERY = 1150,
    IDM_F_OPEN = 1200,
    IDM_F_SAVE = 1250,
    IDM_F_SAVEAS = 1300,
    IDM_F_EXIT = 1400,
    IDM_V_ZOOMIN = 2050,
    IDM_V_ZOOMOUT = 2100,
    IDM_V_WHOLETABLE = 2150,
    IDM_V_ACTUALSIZE = 2200,
    IDM_V_PREVIEW = 2250,
    IDM_V_ARRANGE = 2300,
    IDM_H_CONTENTS = 3050,
    IDM_H_ABOUT = 3150,
};

// The frame window: the menu, the table above the status line, the prompts around every command, and
// the dirty flag and current puzzle path, which its title shows ("harbour.tsl[*] — Tesselo").
class FrameWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FrameWindow(QWidget *parent = nullptr);
    ~FrameWindow() override;

    // Shows a prepared file dialog and returns the chosen file, or an empty text when it was cancelled.
    // Tests choose files through their own runner.
    using FileDialogRunner = std::function<QString(QFileDialog &dialog)>;
    void setFileDialogRunner(FileDialogRunner runner) { m_runFileDialog = std::move(runner); }

    Game &game() { return m_game; }
    TableWindow *tableWindow() const { return m_table; }
    // The window of the finished picture; null until it is first shown.
    PreviewWindow *previewWindow() const { return m_preview; }
    StatusWindow *statusWindow() const { return m_status; }
    QAction *action(Command command) const;
    const QString &puzzlePath() const { return m_puzzlePath; }

    // Opens a file named on the command line: a puzzle file as Open does, any other file as the new
    // picture, as New Picture does.
    void openFile(const QString &path);

    // What the program does once its window shows: what copies of the game killed outright left behind
    // is removed; the file named on the command line is opened; without one, the puzzles that ended
    // without the player's save are offered back. Then an empty table shows its welcome.
    void start(const QString &file);

    // Where the puzzle in play is kept as play goes on.
    AutosaveStore &autosave() { return m_autosave; }
    // Offers back the puzzles of copies of the game that ended without the player's save, the newest
    // first, until one is taken on; those declined are gone. One whose question the session ended
    // before it was answered stays, with all those after it, for the next start.
    void offerAutosaves();
    // The session ends without the window being closed (a signal, a logout): the puzzle in play is kept
    // in the autosave, to be offered at the next start.
    void endSession();

    // Where the picture gallery looks; its own pictures, the user's and the system's at first.
    void setGalleryPlaces(const QList<GalleryPlace> &places) { m_galleryPlaces = places; }

    // The welcome on the empty table; null before the program has started.
    WelcomePanel *welcomePanel() const { return m_welcome; }

    // The commands of the menu.
    void newJigsaw();
    void newPicture();
    void pictureGallery();
    void open();
    void save();
    void saveAs();
    void zoomIn();
    void zoomOut();
    void zoomToWholeTable();
    void zoomToActualSize();
    void preview();
    void arrangePieces();
    void about();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class SaveOutcome { Saved, NotSaved, Failed };
    // Asks the player; no answer when the session ended before the player gave one (the question then
    // returned by itself), or had already ended: an unanswered question is never an answer.
    std::optional<QMessageBox::StandardButton> question(const QString &title, const QString &text,
                                                        QMessageBox::StandardButtons buttons);
    // True only when the player said Yes.
    bool yes(const QString &title, const QString &text, QMessageBox::StandardButtons buttons);
    SaveOutcome saveCommand();
    SaveOutcome saveAsCommand();
    void createMenu();
    void createViewMenu();
    void pictureChanged();
    void assignKeys();
    QAction *addCommand(QMenu *menu, Command command, const QString &text, const QString &errorTitle,
                        void (FrameWindow::*handler)());
    void layOutChildren();
    void enableCommand(Command command, bool enabled);
    bool saveTo(const QString &path);
    bool mayQuit();
    bool mayEndPuzzleForPicture();
    bool mayEndUnsavedPuzzleForOpen();
    // Shows a file dialog on `folder` with no file name in it.
    QString runFileDialog(const QString &title, const QString &filters, const QString &folder, bool save);
    // Where the file dialogs start: the folder of the last picture, else the Pictures folder; the folder
    // of the last puzzle, else the Documents folder.
    QString pictureFolder() const;
    QString puzzleFolder() const;
    // The puzzle in play is now the file at `path` (empty: none of the player's).
    void setPuzzlePath(const QString &path);
    void showTitle();
    void showWelcome();
    // Asks whether a picture larger than the table shows at once is scaled down to fit (`*fitWithin`
    // set) or kept as it is; false when the player cancels.
    bool choosePictureSize(const QString &path, QSize *fitWithin);
    void loadPicture(const QString &path);
    void openPuzzle(const QString &path);
    void buildPuzzle(bool fromFile);
    void puzzleBuilt(bool fromFile);
    void repaintAll();
    // The autosave follows the puzzle in play: written while it has unsaved changes, gone when it has
    // none (saved, opened, or no puzzle at all).
    void keepAutosave();
    bool restoreAutosave(const QString &path);

    Game m_game;
    ErrorBox *m_errors;
    AwayWatcher *m_away;
    TableWindow *m_table = nullptr;
    PreviewWindow *m_preview = nullptr;
    StatusWindow *m_status = nullptr;
    QWidget *m_client = nullptr;
    WelcomePanel *m_welcome = nullptr;
    int m_lineH = 0;
    QString m_puzzlePath;
    QString m_lastPictureFolder; // of the last picture read from a file on disk
    QString m_lastPuzzleFolder;  // of the last puzzle opened or saved
    QList<GalleryPlace> m_galleryPlaces = defaultGalleryPlaces();
    FileDialogRunner m_runFileDialog;
    AlertSink m_previousSink;
    AutosaveStore m_autosave;
    QTimer m_autosaveAfterJoin;
    QTimer m_autosaveDuringPlay;
    bool m_closedByPlayer = false;
    bool m_sessionEnding = false;
};

} // namespace tesselo
