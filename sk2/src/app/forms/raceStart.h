// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/racerunner.h"
#include "core/laprecords.h"
#include "core/sk2settings.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <array>
#include <functional>
#include <memory>

namespace Ui {
class TFormRaceDefine;
}
class QLabel;
class QScrollBar;

namespace sk2 {

class TrackPreview;

// The main form: pick the tracks of the four race slots, the laps, the races, the screen size, a window
// or the full screen and the sound volume, name the players, open the steering setup and the track
// editor, and run a match. Under each track's preview stands its best lap at the chosen screen size;
// the laps of every race are offered to the lap records when the race is over.
class TFormRaceDefine : public QDialog
{
    Q_OBJECT

public:
    explicit TFormRaceDefine(std::unique_ptr<RaceRunner> runner, QWidget *parent = nullptr);
    ~TFormRaceDefine() override;

    // Record number picked for each race slot (1..4; element 0 is unused).
    const std::array<int, 5> &RaceTrack() const { return m_raceTrack; }
    int InputDevice1() const { return m_inputDevice1; }
    int InputDevice2() const { return m_inputDevice2; }
    // Races in the match being set up or run.
    int RacesInMatch() const { return m_racesInMatch; }

    // What the track editor did to the track file.
    struct EditorOutcome
    {
        bool tracksChanged = false;
        // Record numbers deleted, in order, each as the file was after the ones before it.
        QList<int> deletedTracks;
    };

    // The forms this one opens are created here, so tests can answer them.
    std::function<bool(QWidget *owner)> runSetupForm; // true when confirmed with OK
    std::function<EditorOutcome(QWidget *owner)> runTrackEditor;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtnEditClick();
    void BitBtnSetupClick();

private:
    void FormCreate();
    void ReadTrackPicks();
    void ScrollBarChange(int slot);
    void ShowInputDevices();
    QString ShowTrackPreview(int index, TrackPreview *panel);
    // The slot's track name under its preview, and its lap record under that.
    void ShowSlotName(int slot, const QString &name);
    void ShowLapRecord(int slot);
    void ReadLapRecords();
    // Offers each player's best lap of a finished race on track to the lap records. Returns the
    // refusal of a bad records file, if one was found; throws when the records cannot be written.
    QString KeepLapRecords(int track, const RaceRunner::Result &result);
    QString RecordHolder(int player) const;
    void RedrawSlots();
    // Refuses, with a message naming the slot and the track and saying what to change, a match that
    // would race a track on which no lap can count; only the first slotsInPlay slots are raced.
    void CheckCourses(int slotsInPlay);
    void RunMatch(int laps);
    void ShowMatchResult(int bonus1, int bonus2, int laps);
    void FollowDeletedTracks(const QList<int> &deletedTracks);
    void LoadTilePictures();

    TrackPreview *Panel(int slot) const;
    QScrollBar *ScrollBar(int slot) const;
    QLabel *LabelTrack(int slot) const;
    QLabel *LabelRecord(int slot) const;

    std::unique_ptr<Ui::TFormRaceDefine> ui;
    std::unique_ptr<RaceRunner> m_runner;
    Settings m_settings;
    std::array<int, 5> m_raceTrack{};
    std::array<QString, 5> m_trackName;
    LapRecords m_lapRecords;
    int m_currentTrack = 0;
    int m_racesInMatch = 1;
    int m_inputDevice1 = 0;
    int m_inputDevice2 = 0;
    // The nine 22 x 20 preview pictures in image-number order.
    std::array<QPixmap, 9> m_tilePictures;
};

} // namespace sk2
