// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/alerts.h"
#include "game/gallery.h"
#include "game/game.h"

#include <QMainWindow>
#include <QTimer>

#include <functional>

class QAction;
class QFileDialog;

namespace tesselo {

class ErrorBox;
class PreviewWindow;
class StatusWindow;
class TableWindow;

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
// the dirty flag and current puzzle path.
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

    // What the program does once its window shows: the file named on the command line is opened; without
    // one, the puzzles that ended without the player's save are offered back.
    void start(const QString &file);

    // Where the puzzle in play is kept as play goes on.
    AutosaveStore &autosave() { return m_autosave; }
    // Offers back the puzzles of copies of the game that ended without the player's save, the newest
    // first, until one is taken on; those declined are gone.
    void offerAutosaves();
    // The session ends without the window being closed (a signal, a logout): the puzzle in play is kept
    // in the autosave, to be offered at the next start.
    void endSession();

    // Where the picture gallery looks; its own pictures, the user's and the system's at first.
    void setGalleryPlaces(const QList<GalleryPlace> &places) { m_galleryPlaces = places; }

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
    QString runFileDialog(const QString &title, const QString &filters, const QString &start, bool save);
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
    TableWindow *m_table = nullptr;
    PreviewWindow *m_preview = nullptr;
    StatusWindow *m_status = nullptr;
    QWidget *m_client = nullptr;
    int m_lineH = 0;
    QString m_puzzlePath;
    QString m_picturePath;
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
