// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The race form of sk2 and its program-wide variables.
//
// Tskrace2game runs one race on a full-screen 8-bit screen: the start-up form creates a fresh one for
// each race, loads its sound library (and for 640 x 480 its tile library and display mode), shows it
// modally with ShowModal and frees it. Showing it opens the screen, whose OnInitialize runs the set-up
// (racesetup.cpp); the screen's frame loop then runs the race's states (racesequence.h) until Escape,
// the window closing or the end of the session ends the race and closes the form.
//
// The race's own fields are those of RaceFields (drivefields.h), which the driving and race-flow
// steps work on; the form adds its components, the track, the devices and the cars.

#include "core/tracksetup.h"
#include "dgc/animation.h"
#include "dgc/audio.h"
#include "dgc/imagelib.h"
#include "dgc/maplib.h"
#include "dgc/screen.h"
#include "dgc/soundlib.h"
#include "dgc/spritemgr.h"
#include "drive/drivefields.h"
#include "drive/driveinput.h"
#include "drive/racesequence.h"
#include "race/picturepointer.h"
#include "race/racekeys.h"
#include "race/raceplatform.h"
#include "race/startlights.h"
#include "win/input/systeminput.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>

namespace Ui {
class skrace2game;
}

namespace sk2::race {

class Tskrace2game : public QDialog, public RaceFields
{
    Q_OBJECT

public:
    explicit Tskrace2game(QWidget *parent = nullptr);
    explicit Tskrace2game(RacePlatform platform, QWidget *parent = nullptr);
    ~Tskrace2game() override;

    // Shows the form modally; the race runs until the form closes.
    int ShowModal() { return exec(); }
    // Closing the form ends the race (racesequence.h) and gives the display and the sound back at once.
    void done(int result) override;
    // The race's state; Ended once the form has closed.
    RaceState State() const { return m_sequence.State(); }
    // What showing the form sets off: audio and screen open, the set-up runs and frames begin. Called
    // from the first show; tests of a form that is not shown may call it themselves.
    void OpenScreen();

    // Components.
    dgc::TDGCScreen DGCScreen1;
    dgc::TDGCImageLib DGCImageLibTrack;
    dgc::TDGCImageLib DGCImageLibSprits;
    dgc::TDGCMapLib DGCMapLib1;
    dgc::TDGCSpriteMgr DGCSpriteMgr1{&DGCScreen1};
    dgc::TDGCSpriteMgr DGCSpriteMgr2{&DGCScreen1};
    dgc::TDGCSoundLib DGCSoundLib1;
    std::unique_ptr<dgc::TDGCAudio> DGCAudio1;

    // Fields besides those of RaceFields.
    // Races in the match and the 1-based number of this race: set by whoever shows the form, shown on
    // the intro screen.
    std::int32_t RacesInMatch = 1;
    std::int32_t CurrentRaceNo = 1;
    std::unique_ptr<TInputDevice> Input1; // empty when the player's device code names no device
    std::unique_ptr<TInputDevice> Input2;
    dgc::TDGCRaceCar *Car1 = nullptr;
    dgc::TDGCRaceCar *Car2 = nullptr;
    TTrackRec Track{};
    // Set-up values: the tile height of the display mode, the start cell's map value and the players'
    // device codes as read from the settings.
    std::int32_t TileHeight = 0;
    std::int32_t StartType = 0;
    std::int32_t InputDevice1 = 0;
    std::int32_t InputDevice2 = 0;

    // Handlers.
    void DGCScreen1Initialize();
    void DGCScreen1Flip();
    void FormKeyPress(char key);
    void FormDestroy();
    void DGCSpriteMgr1AnimationEnd(dgc::TDGCSprite *sprite);
    void DGCSpriteMgr2AnimationEnd(dgc::TDGCSprite *sprite);

    // The platform's clock, in milliseconds.
    std::uint32_t TickCount() const { return DGCScreen1.TickCount(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void LoadDesign();
    void ShowError(const QString &message);

    // The player's window and sound choices (raceoptions.cpp): how the form shows, the keys that
    // switch the window and the sound, and the pointer mouse steering reads.
    void ShowWindowAsChosen();
    void SetVolumeAsChosen();
    bool RaceKeyPressed(const QKeyEvent &event);
    void SwitchWindow();
    void SwitchMute();
    win::InputServices RaceInputServices();
    // A pad that can rumble shakes briefly when its car hits a wall or a cone.
    void FeelHit(int player, CarHit hit);

    // Set-up (racesetup.cpp).
    void SetUpRace();
    void ReadRaceSettings();
    void BuildTrack();
    void CreateCarAnimations();
    void CreateCars();
    void CreateCones();
    void CreateFinishLine();
    void CreateInputDevices();

    void EndRace();
    // The race's own keys act only when no keyboard player steers with them.
    bool RaceKey(int virtualKey) const;

    std::unique_ptr<Ui::skrace2game> ui;
    RacePlatform m_platform;
    std::unique_ptr<win::SystemInput> m_systemInput;
    RaceScene m_scene;
    RaceSequence m_sequence;
    StartLightsOverlay m_startLights{m_sequence};
    bool m_screenOpened = false;
    RaceKeys m_raceKeys;
    std::unique_ptr<PicturePointer> m_picturePointer;
};

} // namespace sk2::race
