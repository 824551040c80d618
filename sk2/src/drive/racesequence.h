// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The race from its intro to its end as a small state machine on the screen's frame loop. Nothing here
// waits: each pass of the frame loop that reaches the race (the screen's OnFlip) is one call of
// Frame(), and a frame that has to wait for a signal holds its flip and goes on in a later pass.
//
//   Intro        the intro screen fades in (the screen's own passes; no frame runs)
//   StartSignal  the first frame waits for the start signal to end; the intro stays on the screen
//   Racing       one frame per pass: track, heads-up boxes, cones, the game step, sprites, input
//   FinalSignal  the frame of the final crossing waits for its signal, then shows the race-over screen
//   RaceOver     the race-over screen stays; no frame follows
//   Paused       no frame runs and the game's time stands still; "Paused" over the picture, sounds held
//   Ended        Escape, the window closing or the session ending: nothing more happens
//
// Ending the race while a frame waits for its signal finishes that frame first, as if the signal had
// ended: so the start sequence completes without a match score, while a final crossing still reaches
// the race-over step and its match score.

#include "input/inputdevice.h"

#include <QLoggingCategory>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace sk2::race {

struct RaceScene;

// The race's states on stderr, and the race-over screen's title and match score:
// QT_LOGGING_RULES="sk2.race.info=true".
Q_DECLARE_LOGGING_CATEGORY(lcRace)

enum class RaceState { Intro, StartSignal, Racing, FinalSignal, RaceOver, Paused, Ended };

// The start lights the race's window shows over its picture, so that the start is seen as well as
// heard: red while the start signal sounds, out and green the moment it ends, for the race's first
// second (GreenLightFrames of its frames); off otherwise. Without a sound system no signal sounds and
// the lights only show green.
enum class StartLights { Off, Red, Green };
inline constexpr int GreenLightFrames = 60;

// "intro", "start signal", "racing", "final signal", "race over", "paused", "ended".
QString RaceStateName(RaceState state);

class RaceSequence
{
public:
    // The devices are read at each poll, so the race may replace them between frames; either may be
    // empty (that car gets no input). The scene and the devices must outlive the sequence.
    RaceSequence(RaceScene &scene, const std::unique_ptr<TInputDevice> &input1,
                 const std::unique_ptr<TInputDevice> &input2);

    RaceState State() const { return m_state; }
    StartLights Lights() const;

    // Draws the intro screen and fades it in: the last step of the race's set-up.
    void Begin(std::int32_t currentRaceNo, std::int32_t racesInMatch);
    // One pass of the frame loop: the next frame, or another pass of a wait or of the pause.
    void Frame();
    // Ends the race: Escape, the window closing or the end of the session. Throws what the race-over
    // step throws when it cannot write the match score; the race has ended all the same.
    void End();

    // Pausing holds a race under way (its signals included); the intro and the race-over screen are
    // not paused.
    void SetPaused(bool paused);
    void TogglePause() { SetPaused(m_state != RaceState::Paused); }

private:
    void Enter(RaceState state);
    // Frame steps 1 to 4: the track, the heads-up boxes, the cones and the game step.
    void BeginFrame();
    // After the game step ran or went on: wait for its signal, or finish the frame.
    void GoOn();
    // Frame steps 5 and 6: the sprites and the players' input.
    void FinishFrame();
    // Notes the frame in which the race started, for the start lights.
    void NoteStart();

    RaceScene &m_scene;
    const std::unique_ptr<TInputDevice> &m_input1;
    const std::unique_ptr<TInputDevice> &m_input2;
    RaceState m_state = RaceState::Intro;
    RaceState m_pausedFrom = RaceState::Racing;
    std::optional<std::uint64_t> m_startFrame; // frames run when the start signal ended
};

} // namespace sk2::race
