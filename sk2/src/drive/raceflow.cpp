// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/raceflow.h"

#include "core/sk2settings.h"
#include "dgc/audio.h"
#include "dgc/screen.h"
#include "dgc/spritemgr.h"
#include "drive/drivecar.h"
#include "drive/drivefields.h"
#include "drive/raceflowscreens.h"
#include "drive/raceflowsound.h"

namespace sk2::race {

namespace {

// Directions from straight up clockwise to just short of straight down count as crossing rightward.
void CountLap(std::int32_t &laps, int direction)
{
    // Direction 14 adds a lap and direction 15 takes one away; a count of 0 never drops below
    // zero.
    if (direction < 15)
        ++laps;
    else if (laps > 0)
        --laps;
}

// What follows a signal the game step waited for.
void AfterSignal(RaceScene &scene, SignalWait signal)
{
    RaceFields &fields = scene.Fields;
    // Clearing StartPending keeps SoundStep from giving the start signal again. The final signal
    // plays the engine once (not looping) and then ends the race.
    if (signal == SignalWait::StartSignal) {
        PlaySound(scene, Sound::Start, false);
        fields.StartPending = false;
    } else if (signal == SignalWait::FinalSignal) {
        PlaySound(scene, Sound::Engine, false);
        RaceOver(scene);
    }
}

// Gives the signal; the game step waits while it plays, and goes straight on when it does not (no
// sound system, or a signal that cannot play).
void Signal(RaceScene &scene, SignalWait wait)
{
    PlaySound(scene, Sound::Signal, false);
    // When the signal plays, Waiting stops the loop in ContinueRace; otherwise what follows the
    // signal runs at once within the same step.
    if (SoundPlaying(scene, Sound::Signal))
        scene.Fields.Waiting = wait;
    else
        AfterSignal(scene, wait);
}

// The last lap is announced when it begins; the final crossing waits for the signal to end, sounds
// the engine once more and ends the race.
void LapSignals(RaceScene &scene, std::int32_t laps)
{
    const std::int32_t raceLaps = scene.Fields.RaceLaps;
    // With RaceLaps 3, reaching 2 laps plays the signal without waiting and reaching 3 waits for
    // the final signal. A lap lost and regained at 2 plays the signal again.
    if (laps == raceLaps - 1)
        PlaySound(scene, Sound::Signal, false);
    else if (laps == raceLaps)
        Signal(scene, SignalWait::FinalSignal);
}

// After the race-over screen the rest of the step would move the parked cars off the finish line.
void EndStepAtRaceOver(RaceFields &fields)
{
    // Setting Done makes the loop in ContinueRace stop after the current stage.
    if (fields.RaceIsOver)
        fields.Stage = StepStage::Done;
}

// Stages run in the enum's order because ContinueRace advances Stage by one each time.
void RunStage(RaceScene &scene, StepStage stage)
{
    switch (stage) {
    case StepStage::Car1:
        UpdateCar1(scene);
        break;
    case StepStage::Car2:
        UpdateCar2(scene);
        break;
    case StepStage::Sound:
        SoundStep(scene);
        break;
    case StepStage::CarContact:
        CarContact(scene);
        break;
    case StepStage::ConeHits:
        ConeHits(scene);
        break;
    case StepStage::FinishLine2:
        FinishLineTest2(scene);
        break;
    case StepStage::Done:
        break;
    }
}

// Uses car 2's image from the start of the step (StartImage2) rather than its current one, with an
// image overlap test at both sprites' positions. It is false when either image is missing.
bool Car2TouchesFinishLine(const RaceScene &scene)
{
    const dgc::TDGCSprite &line = scene.FinishLine();
    const dgc::TDGCSprite &car = scene.Car(2);
    const dgc::TDGCSurface *lineImage = line.Image();
    const dgc::TDGCSurface *carImage = scene.SpriteMgr2.ImageFor(scene.Fields.StartImage2);
    return lineImage && carImage &&
           lineImage->Overlaps(line.X(), line.Y(), *carImage, car.X(), car.Y(), true);
}

void ParkCar(dgc::TDGCSprite &car, int x, int y)
{
    // The car is marked stopped before it is moved to its parking place.
    car.Stopped = true;
    car.MoveTo(x, y);
}

} // namespace

void UpdateRace(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    // Both images are recorded before any stage runs, so car 2's finish-line test at the end of
    // the step sees the image the step began with.
    fields.StartImage1 = scene.Car(1).ImageNumber();
    fields.StartImage2 = scene.Car(2).ImageNumber();
    // The step is counted before the stages, so a lap counted in this step ends at the new step
    // count.
    fields.LapTimes.Step();
    fields.Stage = StepStage::Car1;
    ContinueRace(scene);
}

void ContinueRace(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    while (fields.Stage != StepStage::Done && fields.Waiting == SignalWait::None) {
        const StepStage stage = fields.Stage;
        // Stage advances before the stage runs, so if it sets Waiting, ResumeRace goes on with the
        // next stage instead of repeating this one.
        fields.Stage = StepStage(int(stage) + 1);
        RunStage(scene, stage);
        EndStepAtRaceOver(fields);
    }
}

bool SignalPlaying(const RaceScene &scene)
{
    return scene.Fields.Waiting != SignalWait::None && SoundPlaying(scene, Sound::Signal);
}

void ResumeRace(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    const SignalWait signal = fields.Waiting;
    // Waiting is cleared first so ContinueRace can run. After a final signal, RaceOver has set
    // RaceIsOver and EndStepAtRaceOver ends the step.
    fields.Waiting = SignalWait::None;
    AfterSignal(scene, signal);
    EndStepAtRaceOver(fields);
    ContinueRace(scene);
}

void UpdateCar1(RaceScene &scene)
{
    DriveCar(scene, 1);
    // Car 1's finish-line test comes straight after its own move, before car 2 moves.
    FinishLineTest1(scene);
}

void UpdateCar2(RaceScene &scene)
{
    DriveCar(scene, 2);
}

void SoundStep(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    if (fields.StartPending) {
        Signal(scene, SignalWait::StartSignal);
    } else if (scene.Audio.SoundAvailable() && !SoundPlaying(scene, Sound::Start)) {
        PlaySound(scene, Sound::Engine, true);
    }
}

void FinishLineTest1(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    if (!scene.SpriteMgr1.SpritesOverlap(scene.FinishLineIndex(), 0)) {
        // Leaving the line clears OnLine1, so the next touch can count again.
        fields.OnLine1 = false;
        return;
    }
    // OnLine1 keeps a car resting on the line from counting on every frame.
    if (fields.OnLine1 || !AllVisited(fields, 1))
        return;
    CountLap(fields.Laps1, scene.Car(1).Direction());
    fields.LapTimes.LapsCounted(1, fields.Laps1);
    fields.OnLine1 = true;
    ClearVisited(fields, 1);
    // Car 1's sound plays panned full left, and the pan is then left at full right, which is the
    // pan car 2's test plays the same sound with.
    SetSoundPan(scene, Sound::FinishLine, PanFullLeft);
    PlaySound(scene, Sound::FinishLine, false);
    SetSoundPan(scene, Sound::FinishLine, PanFullRight);
    LapSignals(scene, fields.Laps1);
}

void FinishLineTest2(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    if (!Car2TouchesFinishLine(scene)) {
        fields.OnLine2 = false;
        return;
    }
    if (!fields.OnLine2 && AllVisited(fields, 2)) {
        CountLap(fields.Laps2, scene.Car(2).Direction());
        fields.LapTimes.LapsCounted(2, fields.Laps2);
    }
    fields.OnLine2 = true;
    ClearVisited(fields, 2);
    PlaySound(scene, Sound::FinishLine, false);
    LapSignals(scene, fields.Laps2);
}

bool AllVisited(const RaceFields &fields, int player)
{
    const VisitedFlags &visited = player == 1 ? fields.Visited1 : fields.Visited2;
    for (const auto &column : visited) {
        for (std::uint8_t flag : column) {
            // Only flags equal to NotVisited fail the test; any other value counts as visited.
            if (flag == NotVisited)
                return false;
        }
    }
    return true;
}

void ClearVisited(RaceFields &fields, int player)
{
    VisitedFlags &visited = player == 1 ? fields.Visited1 : fields.Visited2;
    for (auto &column : visited) {
        for (std::uint8_t &flag : column) {
            // Only Visited flags are reset; every other value stays as it is.
            if (flag == Visited)
                flag = NotVisited;
        }
    }
}

void RaceOver(RaceScene &scene)
{
    RaceFields &fields = scene.Fields;
    // A second call returns here, so the score is added only once.
    if (fields.RaceIsOver)
        return;
    fields.RaceIsOver = true;
    // Sprites 1 to FinishLineIndex (the cones and the finish line) are hidden.
    for (int i = 1; i <= scene.FinishLineIndex(); ++i) {
        if (dgc::TDGCSprite *sprite = scene.SpriteMgr1.Sprite(i))
            sprite->Visible = false;
    }
    // Both cars park at StartX, with car 2 25 pixels below car 1.
    ParkCar(scene.Car(2), fields.StartX, fields.StartY + 45);
    ParkCar(scene.Car(1), fields.StartX, fields.StartY + 20);
    // The back buffer is erased to colour 0 so the race-over screen is drawn on a blank picture.
    scene.Screen.SetFlippingEnabled(false);
    scene.Screen.Back().Erase(0);

    // A local Settings object writes to the settings file; each player's laps are added to their
    // running match score before it is written.
    const Settings settings;
    fields.MatchScore1 += fields.Laps1;
    settings.WriteInteger(Keys::Score(1), fields.MatchScore1);
    fields.MatchScore2 += fields.Laps2;
    settings.WriteInteger(Keys::Score(2), fields.MatchScore2);

    DrawRaceOverScreen(scene);
}

} // namespace sk2::race
