// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/forms/trackedit.h"

#include "controls/tileimage.h"
#include "core/coursereview.h"
#include "core/laprecords.h"
#include "core/trackdeletion.h"
#include "editor/checkwalk.h"
#include "editor/dialogfeedback.h"
#include "editor/gridpicture.h"
#include "editor/tilepictures.h"
#include "editor/trackprinter.h"
#include "ui_trackedit.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>

#include <algorithm>
#include <exception>

namespace sk2 {

namespace {

// The tag of an empty cell; SaveTrack writes such a cell as plain grass.
constexpr int NoTile = 0;

} // namespace

// The grid as the course check sees it: the cells' tags and pictures.
class TTrackEdit::GridCells : public CourseCells
{
public:
    explicit GridCells(const TTrackEdit &form)
        : m_form(form)
    {}
    // A cell's tag holds its tile code, which is what the course walk reads.
    int Code(int cell) const override { return m_form.Cell(cell)->tag(); }
    QImage Picture(int cell) const override { return m_form.Cell(cell)->picture(); }
    // Writes straight into the form's cell, which is how the check's colours appear on screen.
    void SetPicture(int cell, const QImage &picture) override { m_form.Cell(cell)->setPicture(picture); }

private:
    const TTrackEdit &m_form;
};

// When no feedback is given, the dialog makes its own message boxes over itself; m_feedback reads
// m_ownFeedback, so it relies on m_ownFeedback being initialised first.
TTrackEdit::TTrackEdit(QWidget *owner, EditorFeedback *feedback)
    : QDialog(owner)
    , ui(std::make_unique<Ui::TTrackEdit>())
    , m_ownFeedback(feedback ? nullptr : std::make_unique<DialogFeedback>(this))
    , m_feedback(feedback ? feedback : m_ownFeedback.get())
{
    ui->setupUi(this);
    ui->BitBtnPrevious->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->BitBtnNext->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->BitBtnClose->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // The palette gets its pictures before any track is loaded, because LoadTrackIntoGrid copies
    // each cell's picture from the palette.
    LoadTilePictures();
    ConnectHandlers();
    FormCreate();
}

TTrackEdit::~TTrackEdit() = default;

TileImage *TTrackEdit::Cell(int index) const
{
    // The grid cells are the widgets from Image7 onward: cell 0 is Image7 and cell 19 is Image26.
    return findChild<TileImage *>(QStringLiteral("Image%1").arg(7 + index));
}

TileImage *TTrackEdit::PaletteImage(int imageNumber) const
{
    // Image1 to Image6 hold the curves and the straights; the crossing and the grass came later.
    static const char *const names[] = {"Image1", "Image2",  "Image3",  "Image4", "Image5",
                                        "Image6", "Image27", "Image28", "Image29"};
    // imageNumber must lie between 0 and 8, as the table holds nine names and is indexed
    // unchecked.
    return findChild<TileImage *>(QLatin1String(names[imageNumber]));
}

void TTrackEdit::LoadTilePictures()
{
    for (int number = 0; number < TileImageCount; ++number)
        PaletteImage(number)->setPicture(TilePicture(number));
}

void TTrackEdit::ConnectHandlers()
{
    // Only the 20 grid cells are connected as drop targets here.
    for (int index = 0; index < 20; ++index) {
        TileImage *cell = Cell(index);
        connect(cell, &TileImage::dragOver, this,
                [this, cell](TileImage *source, bool *accept) { TrackDragOver(cell, source, accept); });
        connect(cell, &TileImage::dragDrop, this,
                [this, cell](TileImage *source, Qt::KeyboardModifiers keys) {
                    TrackDragDrop(cell, source, keys);
                });
    }
    connect(ui->New1, &QAction::triggered, this, &TTrackEdit::New1Click);
    connect(ui->BitBtnNew, &QPushButton::clicked, this, &TTrackEdit::New1Click);
    connect(ui->Copycurrenttrack1, &QAction::triggered, this, &TTrackEdit::Copycurrenttrack1Click);
    connect(ui->BitBtnCopy, &QPushButton::clicked, this, &TTrackEdit::Copycurrenttrack1Click);
    connect(ui->Save1, &QAction::triggered, this, &TTrackEdit::Undo1Click);
    connect(ui->BitBtnUndo, &QPushButton::clicked, this, &TTrackEdit::Undo1Click);
    connect(ui->Delete1, &QAction::triggered, this, &TTrackEdit::Delete1Click);
    connect(ui->BitBtnDelete, &QPushButton::clicked, this, &TTrackEdit::Delete1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TTrackEdit::Exit1Click);
    connect(ui->BitBtnClose, &QPushButton::clicked, this, &TTrackEdit::Exit1Click);
    connect(ui->BitBtnPrevious, &QPushButton::clicked, this, &TTrackEdit::BitBtnPreviousClick);
    connect(ui->BitBtnNext, &QPushButton::clicked, this, &TTrackEdit::BitBtnNextClick);
    connect(ui->Checkcourse1, &QAction::triggered, this, &TTrackEdit::Checkcourse1Click);
    connect(ui->ClearCheck1, &QAction::triggered, this, &TTrackEdit::ClearCheck1Click);
    connect(ui->CopyToclipboard1, &QAction::triggered, this, &TTrackEdit::CopyToclipboard1Click);
    connect(ui->Print1, &QAction::triggered, this, &TTrackEdit::Print1Click);
    connect(ui->PrintSetup1, &QAction::triggered, this, &TTrackEdit::PrintSetup1Click);
}

// Commands run through this, so an exception from the track file, the settings or the printer ends
// the command with a message box rather than leaving the slot.
template<typename Command> void TTrackEdit::Guarded(Command command)
{
    try {
        command();
    } catch (const std::exception &error) {
        m_feedback->ShowException(QString::fromUtf8(error.what()));
    }
}

void TTrackEdit::FormCreate()
{
    CurrentIndex = 0;
    TracksChanged = false;
    EditRec = TTrackRec{};
    Guarded([this] {
        // On a first run with no track file, an empty grid is named as a first track, and Next
        // stays off as there is nothing after it.
        if (CreateTrackFileIfMissing()) {
            ui->EditTrackName->setText(QStringLiteral("My 1st Track"));
            ui->BitBtnNext->setEnabled(false);
        } else {
            // Otherwise the existing file is reopened and its first track shown, matching
            // CurrentIndex 0.
            ReopenTrackFile();
            LoadTrackIntoGrid(0);
        }
    });
}

void TTrackEdit::LoadTrackIntoGrid(int index)
{
    TTrackRec rec{};
    // The record is read before anything changes, so a failed read leaves the grid and EditRec as
    // they were.
    ReadTrack(index, rec);
    // EditRec keeps the track as stored: SaveTrack starts from it and compares the tiles against
    // it.
    EditRec = rec;
    ui->EditTrackName->setText(TrackName(rec));
    for (int cell = 0; cell < 20; ++cell) {
        const int code = TileCode(rec, cell);
        const int number = TileImageNumber(code);
        // A code that names no tile shows nothing but is kept, so that looking at a track never
        // changes it.
        Cell(cell)->setPicture(number >= 0 ? PaletteImage(number)->picture() : QImage());
        Cell(cell)->setTag(code);
    }
}

void TTrackEdit::SaveTrack()
{
    TTrackRec rec = EditRec;
    SetTrackName(rec, ui->EditTrackName->text().left(MaxTrackNameLength));
    for (int cell = 0; cell < 20; ++cell) {
        const int tag = Cell(cell)->tag();
        // An empty cell is written as plain grass, so a new track's blank cells become grass in
        // the file.
        SetTileCode(rec, cell, tag == NoTile ? Tile::PlainGrass : tag);
    }
    // A save counts as a course change when the track is new (its index lies at or past the end of
    // the file) or its tiles differ from the stored ones; a change of name alone does not count.
    const bool courseChanged = CurrentIndex >= TrackCount() || rec.Tiles != EditRec.Tiles;
    // A new track lands after any another copy of the game appended meanwhile.
    CurrentIndex = WriteTrack(CurrentIndex, rec);
    EditRec = rec;
    // After a save there is nothing to undo, as the stored track now matches the grid.
    ui->BitBtnUndo->setEnabled(false);
    // TracksChanged is raised on every successful save, even when nothing differs.
    TracksChanged = true;
    if (courseChanged)
        SayWhatARaceMakesOf(rec);
}

// Said once a changed course is saved: a road that looks whole but on which no lap can count, or road
// that a lap does not need. A course still being laid (open somewhere) is left to the course check.
void TTrackEdit::SayWhatARaceMakesOf(const TTrackRec &track)
{
    // The review reads the tiles as saved, with empty cells already turned to grass.
    const CourseReview review = ReviewCourse(track);
    if (LooksWhole(review.fault)) {
        m_feedback->ShowInformation(QStringLiteral("The track \"%1\" is saved, but it cannot be raced: %2.")
                                        .arg(TrackName(track), CourseFaultText(review)));
    } else if (!review.strayCells.empty()) {
        m_feedback->ShowInformation(QStringLiteral("The track \"%1\" is saved. %2")
                                        .arg(TrackName(track), StrayCellsText(review.strayCells)));
    }
}

void TTrackEdit::EmptyCell(TileImage *cell)
{
    cell->setPicture(QImage());
    // Tag 0 is NoTile, so a save writes this cell as plain grass.
    cell->setTag(0);
}

// A drag from any tile image is accepted, whether it comes from the palette or from another cell.
void TTrackEdit::TrackDragOver(TileImage *, TileImage *source, bool *accept)
{
    *accept = source != nullptr;
}

void TTrackEdit::TrackDragDrop(TileImage *target, TileImage *source, Qt::KeyboardModifiers modifiers)
{
    target->setPicture(source->picture());
    target->setTag(source->tag());
    // A source with the same parent counts as a grid cell: without Ctrl it is emptied, so the tile
    // moves; with Ctrl it is copied, and a drop onto itself changes nothing.
    const bool withinGrid = source->parentWidget() == target->parentWidget();
    if (source != target && !(modifiers & Qt::ControlModifier) && withinGrid)
        EmptyCell(source);
    // Any drop may make the grid differ from the stored track, so Undo comes on.
    ui->BitBtnUndo->setEnabled(true);
}

// After New or Copy: the shown track is a new one, at the end of the file once it is written.
void TTrackEdit::ShowNewTrack()
{
    // The index lies one past the last track, so the next SaveTrack treats the grid as new and
    // appends it.
    CurrentIndex = TrackCount();
    if (CurrentIndex > 0)
        ui->BitBtnPrevious->setEnabled(true);
    ui->BitBtnNext->setEnabled(false);
}

void TTrackEdit::New1Click()
{
    Guarded([this] {
        // If the save throws, Guarded stops the command before the grid is cleared, so the shown
        // track is not lost.
        SaveTrack();
        ShowNewTrack();
        ui->EditTrackName->setText(QStringLiteral("My new Track"));
        for (int cell = 0; cell < 20; ++cell)
            EmptyCell(Cell(cell));
        ui->BitBtnUndo->setEnabled(false);
    });
}

void TTrackEdit::Copycurrenttrack1Click()
{
    Guarded([this] {
        // The grid is left as it is: the save writes it to its own record, and the same tiles are
        // then shown as a new, unsaved track.
        SaveTrack();
        ShowNewTrack();
        ui->EditTrackName->setText(QStringLiteral("Copy of ") + ui->EditTrackName->text());
        ui->BitBtnUndo->setEnabled(true);
    });
}

void TTrackEdit::Undo1Click()
{
    Guarded([this] {
        // Reloading CurrentIndex throws away the grid's changes since the last save or load.
        LoadTrackIntoGrid(CurrentIndex);
        ui->BitBtnUndo->setEnabled(false);
    });
}

void TTrackEdit::Delete1Click()
{
    Guarded([this] {
        // A new track not yet written is only shown: deleting it forgets it, and the file is untouched.
        const bool written = CurrentIndex < TrackCount();
        // For example, one track in the file with that track shown gives 1 - 1 = 0 and is refused,
        // while an unwritten new track beside one written track gives 1 - 0 = 1 and is allowed.
        if (TrackCount() - (written ? 1 : 0) < 1) {
            m_feedback->ShowError(QStringLiteral("The last track cannot be deleted."));
            return;
        }
        // A written track is named as stored, and an unwritten one by the name box.
        const QString name = written ? TrackName(EditRec) : ui->EditTrackName->text();
        // Only Yes deletes: No keeps the track, and a question the end of the session took away was
        // never answered.
        const EditorFeedback::Answer answer =
            m_feedback->Confirm(QStringLiteral("Delete the track \"%1\"? It cannot be brought back.").arg(name));
        if (answer != EditorFeedback::Answer::Yes)
            return;
        const int deleted = CurrentIndex;
        if (written) {
            // Another copy of the game may have deleted the others meanwhile.
            if (!DeleteTrack(deleted)) {
                m_feedback->ShowError(QStringLiteral("The last track cannot be deleted."));
                return;
            }
            TracksChanged = true;
            // DeletedTracks records each deleted index as the file was numbered at that deletion,
            // in the order of the deletions.
            DeletedTracks.append(deleted);
            // Only a track removed from the file has the settings' picks and the lap records
            // moved; an unwritten track never reached them.
            FollowDeletedTrack(deleted);
        }
        // Both cases end by showing a stored track, at the same index or at the one before it.
        ShowTrackAfterDeletion(deleted);
    });
}

void TTrackEdit::FollowDeletedTrack(int deleted)
{
    // Each follow-up is guarded on its own, so a failure in the settings still lets the lap
    // records be updated, and each failure gets its own message box.
    Guarded([deleted] { MovePicksAfterDeletion(Settings(), deleted); });
    Guarded([this, deleted] {
        const QString refusal =
            LapRecordsFile().update([deleted](LapRecords &records) { records.trackDeleted(deleted); });
        if (!refusal.isEmpty())
            m_feedback->ShowError(refusal);
    });
}

void TTrackEdit::ShowTrackAfterDeletion(int index)
{
    // The index now holds the track that followed the deleted one, or past the end the new last
    // track; for example, deleting index 4 of 5 tracks leaves 4, and min(4, 3) shows index 3.
    const int shown = std::min(index, TrackCount() - 1);
    // The grid is loaded before CurrentIndex changes, so a failed read leaves the record number on
    // the track still shown.
    LoadTrackIntoGrid(shown);
    CurrentIndex = shown;
    ui->BitBtnUndo->setEnabled(false);
    ui->BitBtnPrevious->setEnabled(CurrentIndex > 0);
    ui->BitBtnNext->setEnabled(CurrentIndex < TrackCount() - 1);
}

void TTrackEdit::Exit1Click()
{
    Guarded([this] {
        SaveTrack();
        // accept() runs only after a successful save, so a failed save keeps the editor open with
        // its track.
        accept();
    });
}

// The record number changes only once the other track is shown: were it to change before a failed
// read, the next save would write this grid over the other track.
void TTrackEdit::BitBtnPreviousClick()
{
    Guarded([this] {
        if (CurrentIndex > 0) {
            SaveTrack();
            LoadTrackIntoGrid(CurrentIndex - 1);
            --CurrentIndex;
        }
        // The buttons are updated even when nothing moved, so a click at the first track still
        // turns Previous off.
        if (CurrentIndex == 0)
            ui->BitBtnPrevious->setEnabled(false);
        if (TrackCount() > 1)
            ui->BitBtnNext->setEnabled(true);
    });
}

void TTrackEdit::BitBtnNextClick()
{
    Guarded([this] {
        // At the last track nothing is saved or loaded; the buttons are still brought up to date.
        if (CurrentIndex < TrackCount() - 1) {
            SaveTrack();
            LoadTrackIntoGrid(CurrentIndex + 1);
            ++CurrentIndex;
        }
        if (CurrentIndex > 0)
            ui->BitBtnPrevious->setEnabled(true);
        // Next goes off when the shown track is the last in the file.
        if (TrackCount() == CurrentIndex + 1)
            ui->BitBtnNext->setEnabled(false);
    });
}

void TTrackEdit::CheckWalk(QRgb fromColour, QRgb toColour, bool visible)
{
    GridCells cells(*this);
    // The sk2:: prefix names the free function; the bare name would call this member again.
    sk2::CheckWalk(cells, fromColour, toColour, visible, *m_feedback);
}

void TTrackEdit::Checkcourse1Click()
{
    Guarded([this] {
        // A silent pass first turns any red left by an earlier check back to black, so the shown
        // walk starts from a plain road; the visible pass then paints the road red cell by cell.
        CheckWalk(CheckRed, RoadBlack, false);
        CheckWalk(RoadBlack, CheckRed, true);
    });
}

void TTrackEdit::ClearCheck1Click()
{
    // Clearing is the silent red-to-black pass alone, with no pauses or messages.
    Guarded([this] { CheckWalk(CheckRed, RoadBlack, false); });
}

QPicture TTrackEdit::GridPicture() const
{
    CellPictures pictures;
    for (int cell = 0; cell < 20; ++cell)
        pictures[cell] = Cell(cell)->picture();
    // The sk2:: prefix names the free function, not this member.
    return sk2::GridPicture(pictures);
}

void TTrackEdit::CopyToclipboard1Click()
{
    Guarded([this] {
        // The clipboard picture carries the stored name from EditRec, not any unsaved text in the
        // name box.
        QGuiApplication::clipboard()->setMimeData(GridPictureMimeData(GridPicture(), TrackName(EditRec)));
    });
}

QPrinter &TTrackEdit::Printer()
{
    // The printer is made on first use and then kept, so the print and page setup dialogs work on
    // one printer and its settings.
    if (!m_printer)
        m_printer = CreateTrackPrinter();
    return *m_printer;
}

void TTrackEdit::PrintGrid(QPrinter &printer)
{
    const QPicture picture = GridPicture();
    printer.setDocName(TrackName(EditRec));
    QPainter painter;
    // A printer that will not start becomes an exception, which Guarded shows in a message box.
    if (!painter.begin(&printer))
        throw std::runtime_error("Printing failed: the printer could not be started");
    // The grid is stretched over the printer's whole width and height.
    PlayStretched(painter, picture, QRectF(0, 0, printer.width(), printer.height()));
    painter.end();
}

void TTrackEdit::Print1Click()
{
    Guarded([this] {
        QPrintDialog dialog(&Printer(), this);
        // Only an accepted dialog prints.
        if (dialog.exec() == QDialog::Accepted)
            PrintGrid(Printer());
    });
}

void TTrackEdit::PrintSetup1Click()
{
    // Page setup runs unguarded and works on the same printer object that Print1Click uses.
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void TTrackEdit::keyPressEvent(QKeyEvent *event)
{
    // The editor has no Cancel button: Escape must not throw away the shown track's changes.
    if (event->key() == Qt::Key_Escape) {
        // Ignoring the key passes it on rather than letting QDialog reject the dialog.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace sk2
