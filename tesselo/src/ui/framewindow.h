#pragma once

#include "alerts.h"
#include "game.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QFileDialog;

namespace tesselo {

class ErrorBox;
class StatusWindow;
class TableWindow;

// The menu command identifiers; each action carries its identifier as data.
enum Command {
    IDM_F_NEWJIGSAW = 1050,
    IDM_F_NEWPICTURE = 1100,
    IDM_F_OPEN = 1200,
    IDM_F_SAVE = 1250,
    IDM_F_SAVEAS = 1300,
    IDM_F_EXIT = 1400,
    IDM_V_ZOOMIN = 2050,
    IDM_V_ZOOMOUT = 2100,
    IDM_V_WHOLETABLE = 2150,
    IDM_V_ACTUALSIZE = 2200,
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
    StatusWindow *statusWindow() const { return m_status; }
    QAction *action(Command command) const;
    const QString &puzzlePath() const { return m_puzzlePath; }

    // Opens a file named on the command line: a puzzle file as Open does, any other file as the new
    // picture, as New Picture does.
    void openFile(const QString &path);

    // The commands of the menu.
    void newJigsaw();
    void newPicture();
    void open();
    void save();
    void saveAs();
    void zoomIn();
    void zoomOut();
    void zoomToWholeTable();
    void zoomToActualSize();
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
    void assignKeys();
    QAction *addCommand(QMenu *menu, Command command, const QString &text, const QString &errorTitle,
                        void (FrameWindow::*handler)());
    void layOutChildren();
    void enableCommand(Command command, bool enabled);
    bool saveTo(const QString &path);
    bool mayQuit();
    QString runFileDialog(const QString &title, const QString &filters, const QString &start, bool save);
    void loadPicture(const QString &path);
    void openPuzzle(const QString &path);
    void buildPuzzle(bool fromFile);
    void puzzleBuilt(bool fromFile);
    void repaintAll();

    Game m_game;
    ErrorBox *m_errors;
    TableWindow *m_table = nullptr;
    StatusWindow *m_status = nullptr;
    QWidget *m_client = nullptr;
    int m_lineH = 0;
    QString m_puzzlePath;
    QString m_picturePath;
    FileDialogRunner m_runFileDialog;
    AlertSink m_previousSink;
};

} // namespace tesselo
