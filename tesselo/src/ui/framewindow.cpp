// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/framewindow.h"

#include "core/pictureimport.h"
#include "game/bitmaps.h"
#include "game/workingcopy.h"
#include "ui/awaywatcher.h"
#include "ui/errorbox.h"
#include "ui/gallerydialog.h"
#include "ui/jigsawdialogs.h"
#include "ui/messagebox.h"
#include "ui/previewwindow.h"
#include "ui/statuswindow.h"
#include "ui/tablewindow.h"
#include "ui/welcomepanel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QStandardPaths>

namespace tesselo {

namespace {

// Every kind of picture the game takes; the dialog matches the patterns whatever the letters' case.
const QString PictureFilters =
    QStringLiteral("Pictures (*.bmp *.png *.jpg *.jpeg *.gif *.tif *.tiff *.webp);;Windows Bitmaps (*.bmp);;"
                   "All files (*.*)");
const QString PuzzleFilters = QStringLiteral("Tesselo Puzzles (*.tsl);;All files (*.*)");

// The wait cursor for as long as it lives.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// A puzzle file by its first bytes, or, when it cannot be read, by its name.
bool isPuzzleFile(const QString &path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        return file.read(4) == QByteArrayLiteral("TESO");
    return QFileInfo(path).suffix().compare(QLatin1String("tsl"), Qt::CaseInsensitive) == 0;
}

QString execFileDialog(QFileDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The folder of a file on disk; empty for one of the game's own pictures, which live in its resources.
QString folderOnDisk(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')))
        return QString();
    return QFileInfo(path).absolutePath();
}

// `folder` when it is there, else the standard folder `fallback` when that is, else the home folder.
QString existingFolder(const QString &folder, QStandardPaths::StandardLocation fallback)
{
    for (const QString &candidate : {folder, QStandardPaths::writableLocation(fallback)}) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir())
            return candidate;
    }
    return QDir::homePath();
}

} // namespace

FrameWindow::FrameWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_errors(new ErrorBox(this))
    , m_away(new AwayWatcher(this))
    , m_runFileDialog(execFileDialog)
{
    setObjectName(QStringLiteral("TesseloMasterClass"));
    setWindowTitle(QStringLiteral("Tesselo"));
    setWindowIcon(QIcon(QStringLiteral(":/tesselo/icon.png")));
    m_previousSink = setAlertSink([this](AlertIcon icon, const QString &title, const QString &text) {
        showMessageBox(isVisible() ? this : nullptr, icon, title, text);
    });
    createMenu();

    const StatusMeasures measures = StatusMeasures::measure(fontMetrics());
    m_lineH = measures.lineH;
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    setCentralWidget(m_client);
    m_table = new TableWindow(m_game, *m_errors, m_client);
    m_status = new StatusWindow(m_game, measures, *m_errors, m_client);
    m_game.setClock(m_status);
    // The clock counts play only: not while a dialog or message box is open, nor while minimised.
    connect(m_away, &AwayWatcher::awayChanged, m_status, &StatusWindow::setHeld);
    m_game.setDirtyHandler([this] { showTitle(); });
    m_welcome =
        new WelcomePanel(action(IDM_F_NEWPICTURE), action(IDM_F_GALLERY), action(IDM_F_OPEN), m_client);
    m_welcome->hide();
    m_table->setJoinHandler([this] {
        m_status->repaintScore();
        m_status->repaintPieces();
        m_autosaveAfterJoin.start();
    });
    // Written a moment after a join, once the table shows it, and every half minute of play.
    m_autosaveAfterJoin.setSingleShot(true);
    m_autosaveAfterJoin.setInterval(250);
    connect(&m_autosaveAfterJoin, &QTimer::timeout, this,
            [this] { m_errors->guard(QStringLiteral("Tesselo"), [this] { keepAutosave(); }); });
    m_autosaveDuringPlay.setInterval(30000);
    connect(&m_autosaveDuringPlay, &QTimer::timeout, this, [this] {
        if (m_status->isRunning())
            m_errors->guard(QStringLiteral("Tesselo"), [this] { keepAutosave(); });
    });
    m_autosaveDuringPlay.start();
    resize(800, 600);
}

FrameWindow::~FrameWindow()
{
    if (!m_closedByPlayer)
        endSession();
    m_game.stopClock();
    m_game.setClock(nullptr);
    m_game.setDirtyHandler(nullptr);
    // The table and status windows use the game: they go before it does.
    m_client->removeEventFilter(this);
    delete takeCentralWidget();
    setAlertSink(std::move(m_previousSink));
}

QAction *FrameWindow::addCommand(QMenu *menu, Command command, const QString &text, const QString &errorTitle,
                                 void (FrameWindow::*handler)())
{
    QAction *action = menu->addAction(text);
    action->setData(int(command));
    connect(action, &QAction::triggered, this,
            [this, errorTitle, handler] { m_errors->guard(errorTitle, [this, handler] { (this->*handler)(); }); });
    return action;
}

void FrameWindow::createMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    addCommand(file, IDM_F_NEWJIGSAW, QStringLiteral("New &Jigsaw..."), QStringLiteral("New Jigsaw Error"),
               &FrameWindow::newJigsaw)
        ->setObjectName(QStringLiteral("IDM_F_NEWJIGSAW"));
    addCommand(file, IDM_F_NEWPICTURE, QStringLiteral("New &Picture..."), QStringLiteral("NewPicture error"),
               &FrameWindow::newPicture)
        ->setObjectName(QStringLiteral("IDM_F_NEWPICTURE"));
    addCommand(file, IDM_F_GALLERY, QStringLiteral("Picture &Gallery..."), QStringLiteral("NewPicture error"),
               &FrameWindow::pictureGallery)
        ->setObjectName(QStringLiteral("IDM_F_GALLERY"));
    file->addSeparator();
    addCommand(file, IDM_F_OPEN, QStringLiteral("&Open..."), QStringLiteral("Load Puzzle"), &FrameWindow::open)
        ->setObjectName(QStringLiteral("IDM_F_OPEN"));
    addCommand(file, IDM_F_SAVE, QStringLiteral("&Save"), QStringLiteral("Save Puzzle"), &FrameWindow::save)
        ->setObjectName(QStringLiteral("IDM_F_SAVE"));
    addCommand(file, IDM_F_SAVEAS, QStringLiteral("Save &As..."), QStringLiteral("Save Puzzle"),
               &FrameWindow::saveAs)
        ->setObjectName(QStringLiteral("IDM_F_SAVEAS"));
    file->addSeparator();
    QAction *exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("IDM_F_EXIT"));
    exit->setData(int(IDM_F_EXIT));
    // Exit asks for the close, which then runs the same questions as closing the window.
    connect(exit, &QAction::triggered, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });

    createViewMenu();

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *contents = help->addAction(QStringLiteral("&Contents"));
    contents->setObjectName(QStringLiteral("IDM_H_CONTENTS"));
    contents->setData(int(IDM_H_CONTENTS));
    help->addSeparator();
    addCommand(help, IDM_H_ABOUT, QStringLiteral("&About Tesselo"), QStringLiteral("About Tesselo"),
               &FrameWindow::about)
        ->setObjectName(QStringLiteral("IDM_H_ABOUT"));

    for (Command gray : {IDM_F_NEWJIGSAW, IDM_F_SAVE, IDM_F_SAVEAS, IDM_H_CONTENTS, IDM_V_ARRANGE})
        enableCommand(gray, false);
    enableCommand(IDM_F_OPEN, true);
    assignKeys();
}

void FrameWindow::createViewMenu()
{
    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    const QString zoomTitle = QStringLiteral("Zoom");
    addCommand(view, IDM_V_ZOOMIN, QStringLiteral("Zoom &In"), zoomTitle, &FrameWindow::zoomIn)
        ->setObjectName(QStringLiteral("IDM_V_ZOOMIN"));
    addCommand(view, IDM_V_ZOOMOUT, QStringLiteral("Zoom &Out"), zoomTitle, &FrameWindow::zoomOut)
        ->setObjectName(QStringLiteral("IDM_V_ZOOMOUT"));
    addCommand(view, IDM_V_WHOLETABLE, QStringLiteral("&Whole Table"), zoomTitle, &FrameWindow::zoomToWholeTable)
        ->setObjectName(QStringLiteral("IDM_V_WHOLETABLE"));
    addCommand(view, IDM_V_ACTUALSIZE, QStringLiteral("&Actual Size"), zoomTitle, &FrameWindow::zoomToActualSize)
        ->setObjectName(QStringLiteral("IDM_V_ACTUALSIZE"));
    view->addSeparator();
    QAction *preview = addCommand(view, IDM_V_PREVIEW, QStringLiteral("&Preview"), QStringLiteral("Preview"),
                                  &FrameWindow::preview);
    preview->setObjectName(QStringLiteral("IDM_V_PREVIEW"));
    preview->setCheckable(true);
    preview->setEnabled(false);
    view->addSeparator();
    addCommand(view, IDM_V_ARRANGE, QStringLiteral("A&rrange Pieces"), QStringLiteral("Arrange Pieces"),
               &FrameWindow::arrangePieces)
        ->setObjectName(QStringLiteral("IDM_V_ARRANGE"));
}

void FrameWindow::assignKeys()
{
    // Written out rather than taken from Qt's standard keys: those differ from platform to platform,
    // and some are missing altogether on others.
    struct CommandKeys
    {
        Command command;
        QLatin1String keys;
    };
    static const CommandKeys table[] = {
        {IDM_F_NEWPICTURE, QLatin1String("Ctrl+N")}, {IDM_F_NEWJIGSAW, QLatin1String("Ctrl+J")},
        {IDM_F_OPEN, QLatin1String("Ctrl+O")},       {IDM_F_SAVE, QLatin1String("Ctrl+S")},
        {IDM_F_SAVEAS, QLatin1String("Ctrl+Shift+S")}, {IDM_F_EXIT, QLatin1String("Ctrl+Q")},
        {IDM_V_ZOOMIN, QLatin1String("Ctrl++; Ctrl+=")}, {IDM_V_ZOOMOUT, QLatin1String("Ctrl+-")},
        {IDM_V_WHOLETABLE, QLatin1String("Ctrl+0")},       {IDM_V_ACTUALSIZE, QLatin1String("Ctrl+1")},
        {IDM_V_PREVIEW, QLatin1String("Ctrl+P")},          {IDM_V_ARRANGE, QLatin1String("Ctrl+R")},
    };
    for (const CommandKeys &entry : table) {
        // The first key is the one the menu shows.
        if (QAction *a = action(entry.command))
            a->setShortcuts(QKeySequence::listFromString(QString(entry.keys), QKeySequence::PortableText));
    }
}

QAction *FrameWindow::action(Command command) const
{
    for (QAction *a : findChildren<QAction *>()) {
        if (a->data().toInt() == int(command))
            return a;
    }
    return nullptr;
}

void FrameWindow::enableCommand(Command command, bool enabled)
{
    if (QAction *a = action(command))
        a->setEnabled(enabled);
}

bool FrameWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layOutChildren();
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::layOutChildren()
{
    const QSize client = m_client->size();
    m_table->setGeometry(0, 0, client.width(), std::max(0, client.height() - m_lineH));
    m_status->setGeometry(0, client.height() - m_lineH, client.width(), m_lineH);
    if (m_welcome)
        m_welcome->setGeometry(m_welcome->placeWithin(m_table->geometry().adjusted(10, 10, -10, -10)));
}

void FrameWindow::showTitle()
{
    // Qt shows the mark of unsaved changes in place of "[*]".
    if (!m_game.hasPuzzle()) {
        setWindowModified(false);
        setWindowFilePath(QString());
        setWindowTitle(QStringLiteral("Tesselo"));
        return;
    }
    const QString name =
        m_puzzlePath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(m_puzzlePath).fileName();
    setWindowFilePath(m_puzzlePath);
    setWindowTitle(QStringLiteral("%1[*] \u2014 Tesselo").arg(name));
    setWindowModified(m_game.isDirty());
}

void FrameWindow::setPuzzlePath(const QString &path)
{
    m_puzzlePath = path;
    if (!path.isEmpty())
        m_lastPuzzleFolder = folderOnDisk(path);
    showTitle();
}

void FrameWindow::showWelcome()
{
    // Only on an empty table: whatever the player brings to it takes its place.
    m_welcome->setVisible(!m_game.hasPicture());
    if (m_welcome->isVisible()) {
        layOutChildren();
        m_welcome->raise();
    }
}

std::optional<QMessageBox::StandardButton> FrameWindow::question(const QString &title, const QString &text,
                                                                 QMessageBox::StandardButtons buttons)
{
    if (m_sessionEnding)
        return std::nullopt;
    const QMessageBox::StandardButton answer = ask(this, AlertIcon::None, title, text, buttons);
    if (m_sessionEnding)
        return std::nullopt;
    return answer;
}

bool FrameWindow::yes(const QString &title, const QString &text, QMessageBox::StandardButtons buttons)
{
    return question(title, text, buttons) == QMessageBox::Yes;
}

void FrameWindow::repaintAll()
{
    m_table->viewport()->update();
    m_status->update();
}

void FrameWindow::keepAutosave()
{
    // Silent either way: a failed autosave must not interrupt play; the next join tries again.
    if (m_game.hasPuzzle() && m_game.isDirty())
        m_game.writeAutosave(m_autosave, m_puzzlePath);
    else
        m_autosave.discard();
}

void FrameWindow::endSession()
{
    // Whatever the questions of a close under way return from here on, they are not the player's answers.
    m_sessionEnding = true;
    m_autosaveAfterJoin.stop();
    m_autosaveDuringPlay.stop();
    try {
        keepAutosave();
    } catch (...) {
        // Nothing is left to tell it to: the session is over.
    }
}

void FrameWindow::start(const QString &file)
{
    m_errors->guard(QStringLiteral("Tesselo"), [this] {
        // A copy of the game killed outright could not remove its own; none of a running copy is taken.
        removeLeftoverWorkingCopies(QDir::tempPath());
        m_autosave.removeLeftovers();
    });
    if (file.isEmpty())
        offerAutosaves();
    else
        openFile(file);
    if (!m_sessionEnding)
        showWelcome();
}

void FrameWindow::offerAutosaves()
{
    m_errors->guard(QStringLiteral("Load Puzzle"), [this] {
        for (const QString &orphan : m_autosave.orphans()) {
            const auto answer =
                question(QStringLiteral("Tesselo"), QStringLiteral("Continue the puzzle you were playing?"),
                         QMessageBox::Yes | QMessageBox::No);
            if (!answer)
                break;
            // One that cannot be opened has been told about, and is of no further use.
            const bool restored = *answer == QMessageBox::Yes && restoreAutosave(orphan);
            m_autosave.dropOrphan(orphan);
            if (restored)
                break;
        }
        // Those not offered yet, or not answered, stay for the next start.
        m_autosave.releaseOrphans();
    });
}

bool FrameWindow::restoreAutosave(const QString &path)
{
    int result;
    {
        WaitCursor wait;
        result = m_game.open(path);
    }
    if (result != 0)
        return false;
    // Still unsaved, and with the file the player last saved it as, if any: Save writes there (or asks
    // for a name), Exit asks to save.
    m_game.setDirty(true);
    setPuzzlePath(AutosaveStore::savedAsOf(path));
    puzzleBuilt(true);
    // Kept as this copy's own before the old copy's file goes.
    keepAutosave();
    return true;
}

QString FrameWindow::runFileDialog(const QString &title, const QString &filters, const QString &folder,
                                   bool save)
{
    QFileDialog dialog(this, title, folder, filters);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The game asks about overwriting itself, in its own words.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(QStringLiteral("tsl"));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    return m_runFileDialog(dialog);
}

void FrameWindow::buildPuzzle(bool fromFile)
{
    {
        WaitCursor wait;
        m_game.BuildPuzzle(fromFile);
    }
    puzzleBuilt(fromFile);
}

QString FrameWindow::pictureFolder() const
{
    return existingFolder(m_lastPictureFolder, QStandardPaths::PicturesLocation);
}

QString FrameWindow::puzzleFolder() const
{
    return existingFolder(m_lastPuzzleFolder, QStandardPaths::DocumentsLocation);
}

void FrameWindow::puzzleBuilt(bool fromFile)
{
    showWelcome();
    showTitle();
    repaintAll();
    enableCommand(IDM_F_NEWJIGSAW, true);
    enableCommand(IDM_F_SAVEAS, true);
    enableCommand(IDM_F_SAVE, fromFile);
    enableCommand(IDM_V_ARRANGE, m_game.hasPuzzle());
    pictureChanged();
}

void FrameWindow::pictureChanged()
{
    QAction *shown = action(IDM_V_PREVIEW);
    shown->setEnabled(m_game.hasPicture());
    if (m_preview)
        m_preview->setPicture(pixelsOf(m_game.picture()));
    if (!m_game.hasPicture() && m_preview)
        m_preview->hide();
    shown->setChecked(m_preview && m_preview->isVisible());
}

void FrameWindow::preview()
{
    if (!m_game.hasPicture())
        return;
    if (!m_preview) {
        m_preview = new PreviewWindow(this);
        connect(m_preview, &PreviewWindow::closed, this, [this] { action(IDM_V_PREVIEW)->setChecked(false); });
        // Its key works in the preview too, which then hides it.
        m_preview->addAction(action(IDM_V_PREVIEW));
        m_preview->setPicture(pixelsOf(m_game.picture()));
        // A third of the frame, at its top right corner.
        m_preview->fitWithin(size() / 3);
        m_preview->move(mapToGlobal(QPoint(std::max(0, width() - m_preview->width() - 40), 60)));
    }
    const bool show = action(IDM_V_PREVIEW)->isChecked();
    m_preview->setVisible(show);
    if (show)
        m_preview->raise();
}

void FrameWindow::newJigsaw()
{
    if (!m_game.hasPicture()) {
        showMessageBox(this, AlertIcon::Exclamation, QStringLiteral("New Jigsaw Error"),
                       QStringLiteral("You must load a picture before creating a new puzzle."));
        return;
    }
    PuzzleSettings &settings = m_game.settings();
    NewJigsawDialog dialog(settings.pieceCount, settings.pieceStyle, MaxPieces(m_game.picture()), m_table->viewport());
    if (dialog.exec() != QDialog::Accepted)
        return;
    settings.pieceCount = dialog.pendingCount();
    settings.pieceStyle = dialog.pendingStyle();
    buildPuzzle(false);
    m_game.setDirty(true);
    setPuzzlePath(QString());
    keepAutosave();
}

bool FrameWindow::mayEndPuzzleForPicture()
{
    return !m_game.hasPuzzle() ||
           yes(QStringLiteral("Load New Picture"),
               QStringLiteral(
                   "Loading a new picture will end this puzzle. Are you sure you want to do this?"),
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

bool FrameWindow::mayEndUnsavedPuzzleForOpen()
{
    return !m_game.hasPuzzle() || !m_game.isDirty() ||
           yes(QStringLiteral("Load Puzzle"),
               QStringLiteral(
                   "Opening a puzzle will end this puzzle, which has changes that are not saved. Are you "
                   "sure you want to do this?"),
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

void FrameWindow::newPicture()
{
    if (!mayEndPuzzleForPicture())
        return;
    const QString path =
        runFileDialog(QStringLiteral("Open New Picture"), PictureFilters, pictureFolder(), false);
    if (!path.isEmpty())
        loadPicture(path);
}

void FrameWindow::pictureGallery()
{
    if (!mayEndPuzzleForPicture())
        return;
    GalleryDialog gallery(m_galleryPlaces, this);
    if (gallery.exec() != QDialog::Accepted || gallery.chosenPath().isEmpty())
        return;
    loadPicture(gallery.chosenPath());
}

bool FrameWindow::choosePictureSize(const QString &path, QSize *fitWithin)
{
    *fitWithin = QSize();
    const PictureProbe probe = probePicture(path);
    if (!probe.size.isValid() || fittedSize(probe.size, ComfortablePictureSize) == probe.size)
        return true;
    const QString scale = QStringLiteral("Scale it down to fit within %1 x %2 pixels?")
                              .arg(ComfortablePictureSize.width())
                              .arg(ComfortablePictureSize.height());
    const QString title = QStringLiteral("Load New Picture");
    std::optional<QMessageBox::StandardButton> answer;
    if (!probe.reason.isEmpty()) {
        // Too large to keep as it is: scaling down is the only way to play it.
        answer =
            question(title, probe.reason + QLatin1Char('\n') + scale, QMessageBox::Yes | QMessageBox::Cancel);
    } else {
        answer =
            question(title,
                     QStringLiteral("%1 is %2 x %3 pixels, larger than the table shows at once. %4 No keeps "
                                    "it as it is.")
                         .arg(path)
                         .arg(probe.size.width())
                         .arg(probe.size.height())
                         .arg(scale),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Yes)
        *fitWithin = ComfortablePictureSize;
    return answer == QMessageBox::Yes || answer == QMessageBox::No;
}

void FrameWindow::loadPicture(const QString &path)
{
    QSize fitWithin;
    if (!choosePictureSize(path, &fitWithin))
        return;
    long result;
    {
        WaitCursor wait;
        result = m_game.NewPicture(path, false, fitWithin);
    }
    enableCommand(IDM_F_NEWJIGSAW, true);
    // A picture that cannot be read changes nothing else: the puzzle in play can still be saved, and its
    // unsaved changes are still asked about at exit.
    if (result != 0)
        return;
    if (const QString folder = folderOnDisk(path); !folder.isEmpty())
        m_lastPictureFolder = folder;
    showWelcome();
    repaintAll();
    enableCommand(IDM_F_SAVEAS, false);
    enableCommand(IDM_F_SAVE, false);
    enableCommand(IDM_V_ARRANGE, false);
    pictureChanged();
    m_game.setDirty(false);
    setPuzzlePath(QString());
    keepAutosave();
}

void FrameWindow::open()
{
    if (!mayEndUnsavedPuzzleForOpen())
        return;
    const QString path =
        runFileDialog(QStringLiteral("Open Existing Puzzle"), PuzzleFilters, puzzleFolder(), false);
    if (!path.isEmpty())
        openPuzzle(path);
}

void FrameWindow::openPuzzle(const QString &path)
{
    int result;
    {
        WaitCursor wait;
        result = m_game.open(path);
    }
    // A file that failed to load becomes neither the current puzzle path nor a reason to forget that the
    // puzzle still in play has unsaved changes.
    if (result != 0)
        return;
    m_game.setDirty(false);
    setPuzzlePath(path);
    puzzleBuilt(true);
    keepAutosave();
}

void FrameWindow::openFile(const QString &path)
{
    if (isPuzzleFile(path))
        m_errors->guard(QStringLiteral("Load Puzzle"), [this, &path] { openPuzzle(path); });
    else
        m_errors->guard(QStringLiteral("NewPicture error"), [this, &path] { loadPicture(path); });
}

void FrameWindow::save()
{
    saveCommand();
}

void FrameWindow::saveAs()
{
    saveAsCommand();
}

FrameWindow::SaveOutcome FrameWindow::saveCommand()
{
    if (m_puzzlePath.isEmpty())
        return saveAsCommand();
    return saveTo(m_puzzlePath) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

FrameWindow::SaveOutcome FrameWindow::saveAsCommand()
{
    const QString path = runFileDialog(QStringLiteral("Save Puzzle As"), PuzzleFilters, puzzleFolder(), true);
    if (path.isEmpty())
        return SaveOutcome::NotSaved;
    if (QFileInfo::exists(path) &&
        !yes(QStringLiteral("Save Puzzle"),
             QStringLiteral("The file '%1' exists. Overwrite it with the current puzzle?").arg(path),
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
        return SaveOutcome::NotSaved;
    // The name becomes the puzzle's only once the puzzle is in it, so that a later Save never writes
    // unasked to a file the player declined to overwrite.
    if (!saveTo(path))
        return SaveOutcome::Failed;
    setPuzzlePath(path);
    return SaveOutcome::Saved;
}

bool FrameWindow::saveTo(const QString &path)
{
    int result;
    {
        WaitCursor wait;
        result = m_game.saveTo(path);
    }
    if (result != 0)
        return false;
    enableCommand(IDM_F_SAVE, true);
    m_game.setDirty(false);
    keepAutosave();
    return true;
}

void FrameWindow::zoomIn()
{
    m_table->zoomIn();
}

void FrameWindow::zoomOut()
{
    m_table->zoomOut();
}

void FrameWindow::zoomToWholeTable()
{
    m_table->zoomToWholeTable();
}

void FrameWindow::zoomToActualSize()
{
    m_table->zoomToActualSize();
}

void FrameWindow::arrangePieces()
{
    if (!m_game.arrangePieces().isEmpty())
        m_table->viewport()->update();
}

void FrameWindow::about()
{
    AboutDialog about(m_table->viewport());
    about.exec();
}

bool FrameWindow::mayQuit()
{
    const QString title = QStringLiteral("Exit Tesselo");
    if (m_game.hasPuzzle() && !yes(title, QStringLiteral("Are you sure you want to quit tesselo?"),
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel))
        return false;
    if (!m_game.isDirty())
        return true;
    const auto save = question(title, QStringLiteral("Save current puzzle before exiting?"),
                               QMessageBox::Yes | QMessageBox::No);
    // Unanswered, the game is not closed by the player: the end of the session keeps the puzzle.
    if (!save)
        return false;
    if (*save != QMessageBox::Yes)
        return true;
    // Cancelling the save dialog still exits; a save that fails keeps the game open, so that the
    // puzzle is not lost with it.
    return saveCommand() != SaveOutcome::Failed;
}

void FrameWindow::closeEvent(QCloseEvent *event)
{
    // A fault on the way out keeps the game open, so that nothing in play is lost with it.
    bool quit = false;
    m_errors->guard(QStringLiteral("Exit Tesselo"), [this, &quit] { quit = mayQuit(); });
    if (!quit) {
        event->ignore();
        return;
    }
    m_game.stopClock();
    // The player has saved the puzzle or chosen not to: nothing is kept beyond that.
    if (!m_sessionEnding) {
        m_closedByPlayer = true;
        m_autosaveAfterJoin.stop();
        m_autosaveDuringPlay.stop();
        m_autosave.discard();
    }
    event->accept();
}

} // namespace tesselo
