// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The course of a race around the driving: the game step of each frame with its start sequence and
// engine sound, lap counting at the finish line, and the end of the race with the match score added to
// the settings file.
//
// A lap counts when a car touches the finish line heading roughly rightward (directions 0 to 14) after
// its reference point has visited every road cell; touching it heading the other way takes a lap away.
// The two players' finish-line tests differ: car 2's clears its visited flags and sounds on every
// frame it touches the line, car 1's only when a lap changes.

#include <cstdint>

namespace sk2::race {

struct RaceFields;
struct RaceScene;

// One game step: both cars' updates, sounds and the start sequence, car-to-car contact, cone hits and
// car 2's finish-line test, in that order. Once the race is over the parked cars are left where they
// stand.
//
// Where the step has to wait for the signal to end (the start signal of the first frame, the final
// crossing) it stops with Fields.Waiting set; once SignalPlaying() is false, ResumeRace() plays what
// follows the signal and goes on with the rest of the step.
void UpdateRace(RaceScene &scene);
// Goes on with the game step from Fields.Stage; does nothing while a signal is waited for.
void ContinueRace(RaceScene &scene);
// Whether the step waits for a signal that still plays.
bool SignalPlaying(const RaceScene &scene);
// Ends the wait, whether or not the signal has ended, and goes on with the step.
void ResumeRace(RaceScene &scene);

// Car 1's move and track contact, then its finish-line test.
void UpdateCar1(RaceScene &scene);
// Car 2's move and track contact; its finish-line test comes at the end of the game step.
void UpdateCar2(RaceScene &scene);

// The first frame gives the start signal and waits for it, then plays the start sound; later frames
// keep the engine going once the start sound has ended.
void SoundStep(RaceScene &scene);

void FinishLineTest1(RaceScene &scene);
void FinishLineTest2(RaceScene &scene);

// True when none of the player's visited flags is 0.
bool AllVisited(const RaceFields &fields, int player);
// Flags of visited cells (1) become 0 again; cells never needed (2) stay.
void ClearVisited(RaceFields &fields, int player);

// Parks both cars at the finish line, hides the cones and the finish line, stops the frame loop after
// this frame, adds both players' laps to the match score in the settings file and draws the race-over
// screen. Runs once per race.
void RaceOver(RaceScene &scene);

} // namespace sk2::race
