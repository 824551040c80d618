// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/raceStart.h"

#include "app/matchrules.h"
#include "app/racerunner.h"
#include "controls/errorbox.h"
#include "controls/trackpreview.h"
#include "core/coursereview.h"
#include "core/sk2settings.h"
#include "core/trackdeletion.h"
#include "core/trackfile.h"
#include "core/trackrecord.h"
#include "ui_raceStart.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>

#include <iterator>
#include <optional>
#include <stdexcept>

namespace sk2 {


namespace {

// Indexed by the stored input-device code, 0 to 4.
const char *const DeviceNames[] = {"KeyBoard", "Mouse", "Joy Stick 1", "Joy Stick 2", "Computer"};

// What the form shows for a device code that no device answers to: that car will stand.
QString DeviceName(int code)
{
    if (code >= 0 && code < int(std::size(DeviceNames)))
        return QLatin1String(DeviceNames[code]);
    return QStringLiteral("none");
}

int InUpDownRange(const UpDown *upDown, int value)
{
    // The value is clamped to the control's range: with a range of 1 to 10, 25 becomes 10 and -3
    // becomes 1.
    return qBound(upDown->minimum(), value, upDown->maximum());
}

int LargeChange(int trackCount)
{
    // The page step is a quarter of the track count and at least 1: 10 tracks give 2, and 3 tracks
    // give 0, which becomes 1.
    return trackCount / 4 == 0 ? 1 : trackCount / 4;
}

} // namespace

// The runner is owned by the form. Controls are wired up first, and then FormCreate fills them
// from the settings.
TFormRaceDefine::TFormRaceDefine(std::unique_ptr<RaceRunner> runner, QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::TFormRaceDefine>())
    , m_runner(std::move(runner))
{
    ui->setupUi(this);
    setFixedSize(size());
    // Each UpDown is tied to the edit that shows its value.
    ui->UpDown1->setAssociate(ui->EditLaps);
    ui->UpDown2->setAssociate(ui->EditRaces);
    ui->Image1->setPixmap(QPixmap(QStringLiteral(":/sk2/cars/car1.png")));
    ui->Image2->setPixmap(QPixmap(QStringLiteral(":/sk2/cars/car2.png")));
    ui->BitBtnEdit->setIcon(QIcon(QStringLiteral(":/sk2/cars/track.png")));
    LoadTilePictures();

    // Each lambda captures its 1-based slot by value, so ScrollBarChange knows which bar moved.
    for (int slot = 1; slot <= MatchRules::SlotCount; ++slot)
        connect(ScrollBar(slot), &QScrollBar::valueChanged, this, [this, slot] { ScrollBarChange(slot); });
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TFormRaceDefine::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TFormRaceDefine::BitBtn2Click);
    connect(ui->BitBtnEdit, &QToolButton::clicked, this, &TFormRaceDefine::BitBtnEditClick);
    connect(ui->BitBtnSetup, &QPushButton::clicked, this, &TFormRaceDefine::BitBtnSetupClick);
    // Lap records are kept per screen size, so changing the size shows each slot's record again.
    connect(ui->RGscreenSize, &RadioGroup::itemIndexChanged, this, [this] {
        for (int slot = 1; slot <= MatchRules::SlotCount; ++slot)
            ShowLapRecord(slot);
    });

    // An error part-way leaves the form with what was set so far.
    RunHandler(this, [this] { FormCreate(); });
    ui->BitBtn1->setFocus();
}

TFormRaceDefine::~TFormRaceDefine() = default;

// Slot runs from 1 to 4 and maps to index slot - 1; std::array's operator[] does no check of its
// own.
TrackPreview *TFormRaceDefine::Panel(int slot) const
{
    return std::array{ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel5}[slot - 1];
}

QScrollBar *TFormRaceDefine::ScrollBar(int slot) const
{
    return std::array{ui->ScrollBar1, ui->ScrollBar2, ui->ScrollBar3, ui->ScrollBar4}[slot - 1];
}

QLabel *TFormRaceDefine::LabelTrack(int slot) const
{
    return std::array{ui->LabelTrack1, ui->LabelTrack2, ui->LabelTrack3, ui->LabelTrack4}[slot - 1];
}

QLabel *TFormRaceDefine::LabelRecord(int slot) const
{
    return std::array{ui->LabelRecord1, ui->LabelRecord2, ui->LabelRecord3, ui->LabelRecord4}[slot - 1];
}

void TFormRaceDefine::LoadTilePictures()
{
    // The size of m_tilePictures sets how many pictures are loaded: picture n comes from the
    // resource preview/n.png.
    for (int image = 0; image < int(m_tilePictures.size()); ++image)
        m_tilePictures[image] = QPixmap(QStringLiteral(":/sk2/preview/%1.png").arg(image));
}

void TFormRaceDefine::FormCreate()
{
    ui->EditPlayer1->setText(m_settings.ReadString(Keys::Name(1), StartDefaults::Name()));
    ui->EditPlayer2->setText(m_settings.ReadString(Keys::Name(2), StartDefaults::Name()));
    // A hand-edited file may hold anything: each value is taken into the range its control offers.
    m_racesInMatch = InUpDownRange(ui->UpDown2, m_settings.ReadInteger(Keys::Races, StartDefaults::Races));
    const int laps = InUpDownRange(ui->UpDown1, m_settings.ReadInteger(Keys::Laps, StartDefaults::Laps));
    // The stored screen size is clamped to the two choices the radio group offers.
    const int screenSize = m_settings.ReadInteger(Keys::ScreenSize, StartDefaults::ScreenSize);
    ui->RGscreenSize->setItemIndex(qBound(ScreenSize640x480, screenSize, ScreenSize800x600));
    ui->CheckBoxWindow->setChecked(m_settings.ReadBool(Keys::Windowed, StartDefaults::Windowed));
    const int volume = m_settings.ReadInteger(Keys::Volume, StartDefaults::Volume);
    ui->TrackBarVolume->setValue(
        qBound(ui->TrackBarVolume->minimum(), volume, ui->TrackBarVolume->maximum()));
    // The edits show the clamped values, not the raw stored ones.
    ui->EditRaces->setText(QString::number(m_racesInMatch));
    ui->EditLaps->setText(QString::number(laps));
    const bool cycle = m_settings.ReadBool(Keys::CycleTracks, StartDefaults::CycleTracks);
    // Both radio buttons are set, so exactly one is checked whichever the stored value.
    ui->RadioButtonCycle->setChecked(cycle);
    ui->RadioButtonSel->setChecked(!cycle);
    // Lap records must be read before the track picks, because ShowSlotName calls ShowLapRecord,
    // which looks in m_lapRecords.
    ShowInputDevices();
    ReadLapRecords();
    ReadTrackPicks();
}

void TFormRaceDefine::ReadLapRecords()
{
    // The records that were read are kept even when a refusal is reported alongside them.
    const LapRecordsReading reading = LapRecordsFile().read();
    m_lapRecords = reading.records;
    if (!reading.refusal.isEmpty())
        ShowErrorBox(this, reading.refusal);
}

void TFormRaceDefine::ReadTrackPicks()
{
    // Without a track file, every pick is zero and no preview is drawn; the scroll bars keep their
    // ranges from the form.
    if (!QFile::exists(TrackFileName())) {
        m_raceTrack.fill(0);
        return;
    }
    ReopenTrackFile();
    const int count = TrackCount();
    for (int slot = 1; slot <= MatchRules::SlotCount; ++slot) {
        const int pick = m_settings.ReadInteger(Keys::RaceTrack(slot), StartDefaults::RaceTrack(slot));
        // A stored pick is clamped to the tracks the file holds now.
        m_raceTrack[slot] = MatchRules::ClampTrackPick(pick, count);
        ShowSlotName(slot, ShowTrackPreview(m_raceTrack[slot], Panel(slot)));
        QScrollBar *bar = ScrollBar(slot);
        // Blocking signals stops setRange and setValue from firing ScrollBarChange and drawing the
        // slot a second time. The blocker releases the bar at the end of each pass of the loop.
        const QSignalBlocker quiet(bar);
        // There is one bar position for each track, from 0 to count - 1.
        bar->setRange(0, count - 1);
        bar->setPageStep(LargeChange(count));
        bar->setValue(m_raceTrack[slot]);
    }
}

QString TFormRaceDefine::ShowTrackPreview(int index, TrackPreview *panel)
{
    const TTrackRec track = ReadTrack(index);
    for (int k = 0; k < TrackPreview::Cells; ++k) {
        const int code = TileCode(track, k);
        const int image = TileImageNumber(code);
        // A tile code with no picture (a negative image number) gets an empty pixmap, but its code
        // is still given to the cell.
        panel->setCell(k, image >= 0 ? m_tilePictures[image] : QPixmap(), code);
    }
    return TrackName(track);
}

void TFormRaceDefine::ShowSlotName(int slot, const QString &name)
{
    // The name is stored because ShowLapRecord looks records up by both pick and name.
    m_trackName[slot] = name;
    LabelTrack(slot)->setText(name);
    ShowLapRecord(slot);
}

void TFormRaceDefine::ShowLapRecord(int slot)
{
    // The best record is matched on track index, track name and screen size. When there is none,
    // the label and its tip are cleared.
    const std::optional<LapRecord> record =
        m_lapRecords.best(m_raceTrack[slot], m_trackName[slot], ui->RGscreenSize->itemIndex());
    QLabel *label = LabelRecord(slot);
    if (!record) {
        label->clear();
        label->setToolTip(QString());
        return;
    }
    // A long name is cut to the label's width; the tip shows it whole.
    const QString time = LapTimeText(record->milliseconds);
    const QString holder = label->fontMetrics().elidedText(record->player, Qt::ElideRight, label->width());
    label->setText(QStringLiteral("Best lap %1\n%2").arg(time, holder));
    label->setToolTip(QStringLiteral("Best lap %1 by %2").arg(time, record->player));
}

void TFormRaceDefine::ScrollBarChange(int slot)
{
    const int position = ScrollBar(slot)->value();
    // A negative position draws nothing.
    if (position < 0)
        return;
    // The pick is stored only after ShowTrackPreview returns. If reading the track throws,
    // m_raceTrack keeps the old pick and the old name.
    RunHandler(this, [&] {
        const QString name = ShowTrackPreview(position, Panel(slot));
        m_raceTrack[slot] = position;
        ShowSlotName(slot, name);
    });
}

void TFormRaceDefine::ShowInputDevices()
{
    // Device codes are kept raw, not clamped; DeviceName shows "none" for a code that is out of
    // range.
    m_inputDevice1 = m_settings.ReadInteger(Keys::InputDevice(1), StartDefaults::InputDevice);
    m_inputDevice2 = m_settings.ReadInteger(Keys::InputDevice(2), StartDefaults::InputDevice);
    ui->LabelP1input->setText(DeviceName(m_inputDevice1));
    ui->LabelP2input->setText(DeviceName(m_inputDevice2));
}

void TFormRaceDefine::BitBtnSetupClick()
{
    RunHandler(this, [this] {
        // runSetupForm may be unset. Devices are read again only when it returns true.
        if (runSetupForm && runSetupForm(this))
            ShowInputDevices();
    });
}

void TFormRaceDefine::BitBtnEditClick()
{
    RunHandler(this, [this] {
        if (!runTrackEditor)
            return;
        const EditorOutcome outcome = runTrackEditor(this);
        // Deletions are followed before the other checks, so the picks change even when the tracks
        // count as unchanged or the file has gone.
        FollowDeletedTracks(outcome.deletedTracks);
        // When the file has gone, the previews stay as they were.
        if (!outcome.tracksChanged || !QFile::exists(TrackFileName()))
            return;
        // The editor may have changed tracks or names, so the file is reopened, the records are
        // read again and every slot is redrawn.
        ReopenTrackFile();
        ReadLapRecords();
        RedrawSlots();
    });
}

// The picks of this form follow the tracks the editor deleted, as the stored ones did.
void TFormRaceDefine::FollowDeletedTracks(const QList<int> &deletedTracks)
{
    // Deleted indexes are applied one after another in list order, each to the picks that the one
    // before left, for every slot and for m_currentTrack.
    for (const int deleted : deletedTracks) {
        for (int slot = 1; slot <= MatchRules::SlotCount; ++slot)
            m_raceTrack[slot] = PickAfterDeletion(m_raceTrack[slot], deleted);
        m_currentTrack = PickAfterDeletion(m_currentTrack, deleted);
    }
}

void TFormRaceDefine::RedrawSlots()
{
    const int count = TrackCount();
    for (int slot = 1; slot <= MatchRules::SlotCount; ++slot) {
        QScrollBar *bar = ScrollBar(slot);
        const QSignalBlocker quiet(bar);
        // Only the maximum is changed here; the minimum stays as it was.
        bar->setMaximum(count - 1);
        bar->setPageStep(LargeChange(count));
        // Picks are clamped to the new count, since tracks may have gone.
        m_raceTrack[slot] = MatchRules::ClampTrackPick(m_raceTrack[slot], count);
        ShowSlotName(slot, ShowTrackPreview(m_raceTrack[slot], Panel(slot)));
    }
}

void TFormRaceDefine::BitBtn1Click()
{
    RunHandler(this, [this] {
        // The previous match's winner panel is hidden while a new match starts.
        ui->PanelWinner->hide();
        const int laps = MatchRules::LapsFromText(ui->EditLaps->text());
        const int races = MatchRules::RacesFromText(ui->EditRaces->text());
        // Only the slots the match will use are checked. A refusal throws before any setting is
        // written or any race is run.
        CheckCourses(MatchRules::SlotsInPlay(races, ui->RadioButtonCycle->isChecked()));
        // The match's settings reach the file together: another copy of the game never reads half
        // of them, and a refused write leaves them all as they were.
        SettingsBatch batch(m_settings);
        batch.writeInteger(Keys::LastPicked, m_raceTrack[1]);
        batch.writeInteger(Keys::ScreenSize, ui->RGscreenSize->itemIndex());
        batch.writeInteger(Keys::Laps, laps);
        batch.writeString(Keys::Name(1), ui->EditPlayer1->text());
        batch.writeString(Keys::Name(2), ui->EditPlayer2->text());
        batch.writeInteger(Keys::Races, races);
        batch.writeBool(Keys::CycleTracks, ui->RadioButtonCycle->isChecked());
        // The scores start at zero for this match, and ShowMatchResult reads them back after the
        // races.
        batch.writeInteger(Keys::Score(1), 0);
        batch.writeInteger(Keys::Score(2), 0);
        // Every slot's pick is kept for the next start, not only the first.
        for (int slot = 1; slot <= MatchRules::SlotCount; ++slot)
            batch.writeInteger(Keys::RaceTrack(slot), m_raceTrack[slot]);
        batch.writeBool(Keys::Windowed, ui->CheckBoxWindow->isChecked());
        batch.writeInteger(Keys::Volume, ui->TrackBarVolume->value());
        // If the batch throws here, the lambda ends, so m_racesInMatch keeps its old value and no
        // race runs.
        batch.commit();
        m_racesInMatch = races;
        RunMatch(laps);
    });
}

// A track on which no lap can count cannot be raced: the cars would go round for ever. The refusal
// says what to change.
void TFormRaceDefine::CheckCourses(int slotsInPlay)
{
    for (int slot = 1; slot <= slotsInPlay; ++slot) {
        TTrackRec track;
        try {
            ReadTrack(m_raceTrack[slot], track);
        } catch (const EInOutError &) {
            // A track that has left the file (another copy of the game saved a shorter one) is the
            // race's to report when its turn comes; the races before it still run.
            continue;
        }
        // When the course cannot be raced, the error names the track, its slot and the fault.
        const CourseReview review = ReviewCourse(track);
        if (!review.raceable())
            throw std::runtime_error(QStringLiteral("The track \"%1\" picked for race slot %2 cannot be raced: %3")
                                         .arg(TrackName(track))
                                         .arg(slot)
                                         .arg(CourseFaultText(review))
                                         .toStdString());
    }
}

void TFormRaceDefine::RunMatch(int laps)
{
    // Cycling starts from slot 1's pick.
    m_currentTrack = m_raceTrack[1];
    // The form stays hidden while the races run.
    hide();
    int slot = 1;
    int bonus1 = 0;
    int bonus2 = 0;
    QStringList recordProblems;
    // Item index 0 is the small screen.
    const bool smallScreen = ui->RGscreenSize->itemIndex() == 0;
    // The form is shown again and every record label refreshed, since the races may have set new
    // records.
    const auto showAgain = [&] {
        show();
        for (int shown = 1; shown <= MatchRules::SlotCount; ++shown)
            ShowLapRecord(shown);
    };
    // However a race ends, even by an error, the form comes back.
    try {
        for (int race = 1; race <= m_racesInMatch; ++race) {
            // Without cycling, every race uses slot 1's pick.
            int racedTrack = m_raceTrack[1];
            // When cycling, LastPicked is written with the track about to be raced. The slot then
            // moves on with NextSlot, and m_currentTrack takes that slot's pick for the next race.
            if (ui->RadioButtonCycle->isChecked()) {
                m_settings.WriteInteger(Keys::LastPicked, m_currentTrack);
                racedTrack = m_currentTrack;
                slot = MatchRules::NextSlot(slot);
                m_currentTrack = m_raceTrack[slot];
            }
            const RaceRunner::Result result = m_runner->RunRace({race, m_racesInMatch, smallScreen});
            // The program is ending: no further race, and nothing to show.
            if (result.sessionEnded)
                return;
            bonus1 += result.bonusScore1;
            bonus2 += result.bonusScore2;
            // Records that cannot be kept are told after the match, which goes on.
            try {
                // A refusal or a thrown error from keeping records is collected, and the match
                // goes on.
                if (const QString refusal = KeepLapRecords(racedTrack, result); !refusal.isEmpty())
                    recordProblems.append(refusal);
            } catch (const std::exception &error) {
                recordProblems.append(QString::fromUtf8(error.what()));
            }
        }
    } catch (...) {
        showAgain();
        throw;
    }
    showAgain();
    ShowMatchResult(bonus1, bonus2, laps);
    // The same refusal from several races is shown only once.
    recordProblems.removeDuplicates();
    for (const QString &problem : recordProblems)
        ShowErrorBox(this, problem);
}

QString TFormRaceDefine::RecordHolder(int player) const
{
    const QString name = ShownName((player == 1 ? ui->EditPlayer1 : ui->EditPlayer2)->text(), player);
    const int device = player == 1 ? m_inputDevice1 : m_inputDevice2;
    // A computer-driven player's record is marked "(computer)".
    return device == DeviceComputer ? QStringLiteral("%1 (computer)").arg(name) : name;
}

QString TFormRaceDefine::KeepLapRecords(int track, const RaceRunner::Result &result)
{
    TTrackRec raced;
    try {
        ReadTrack(track, raced);
    } catch (const EInOutError &) {
        return QString(); // the track has left the file: there is nothing to keep its laps under
    }
    const int screenSize = ui->RGscreenSize->itemIndex();
    QList<LapRecord> laps;
    // An array of pointers lets one loop handle both players: player 1 uses index 0.
    const std::vector<std::int32_t> *lapTimes[] = {&result.lapTimes1, &result.lapTimes2};
    for (int player = 1; player <= 2; ++player) {
        // BestLap gives no value when a player has no lap times, and then that player offers no
        // record.
        if (const std::optional<std::int32_t> best = BestLap(*lapTimes[player - 1]))
            laps.append({track, TrackName(raced), screenSize, *best, RecordHolder(player)});
    }
    if (laps.isEmpty())
        return QString();
    LapRecords kept;
    // Inside update, each lap is offered and the resulting records are copied out to kept.
    // m_lapRecords then takes that copy, and the refusal text goes back to RunMatch.
    const QString refusal = LapRecordsFile().update([&](LapRecords &records) {
        for (const LapRecord &lap : laps)
            records.offer(lap);
        kept = records;
    });
    m_lapRecords = kept;
    return refusal;
}

void TFormRaceDefine::ShowMatchResult(int bonus1, int bonus2, int laps)
{
    // The scores are read back from the settings after the match.
    const int score1 = m_settings.ReadInteger(Keys::Score(1), StartDefaults::Score);
    const int score2 = m_settings.ReadInteger(Keys::Score(2), StartDefaults::Score);
    ui->Labelcar1BonusScore->setText(MatchRules::BonusText(bonus1));
    ui->Labelcar2BonusScore->setText(MatchRules::BonusText(bonus2));
    QString name;
    QColor colour;
    // Undecided returns at once, leaving the winner panel hidden.
    switch (MatchRules::DecideWinner(score1, score2, m_racesInMatch, laps)) {
    case MatchRules::Winner::Undecided:
        return;
    case MatchRules::Winner::Player1:
        name = ShownName(ui->EditPlayer1->text(), 1);
        colour = QColor(0, 128, 0);
        break;
    case MatchRules::Winner::Player2:
        name = ShownName(ui->EditPlayer2->text(), 2);
        colour = QColor(255, 0, 0);
        break;
    case MatchRules::Winner::Tied:
        name = QStringLiteral("Tied!");
        colour = QColor(0, 0, 0);
        break;
    }
    // A long name is cut to the label inside the box; the tip shows it whole.
    QLabel *winner = ui->LabelWinner;
    winner->ensurePolished(); // its style sheet sets its type
    // The name is cut to the width inside the label's margins.
    winner->setText(winner->fontMetrics().elidedText(name, Qt::ElideRight, winner->contentsRect().width()));
    winner->setToolTip(name);
    QPalette palette = ui->LabelWinner->palette();
    palette.setColor(QPalette::WindowText, colour);
    ui->LabelWinner->setPalette(palette);
    ui->PanelWinner->show();
}

void TFormRaceDefine::BitBtn2Click()
{
    // Closes the dialog with the Rejected result.
    reject();
}

} // namespace sk2
