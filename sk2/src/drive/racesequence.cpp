// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/racesequence.h"

#include "dgc/audio.h"
#include "dgc/screen.h"
#include "dgc/spritemgr.h"
#include "drive/drivecones.h"
#include "drive/drivefields.h"
#include "drive/driveinput.h"
#include "drive/raceflow.h"
#include "drive/raceflowscreens.h"

namespace sk2::race {

Q_LOGGING_CATEGORY(lcRace, "sk2.race", QtWarningMsg)

namespace {

// Car 1's turn delay, which is the input poll interval.
int PollInterval(const RaceScene &scene)
{
    const auto *car = dynamic_cast<const dgc::TDGCRaceCar *>(&scene.Car(1));
    return car ? car->TurnDelay : 50;
}

bool RunsFrames(RaceState state)
{
    return state == RaceState::StartSignal || state == RaceState::Racing || state == RaceState::FinalSignal;
}

} // namespace

QString RaceStateName(RaceState state)
{
    switch (state) {
    case RaceState::Intro:
        return QStringLiteral("intro");
    case RaceState::StartSignal:
        return QStringLiteral("start signal");
    case RaceState::Racing:
        return QStringLiteral("racing");
    case RaceState::FinalSignal:
        return QStringLiteral("final signal");
    case RaceState::RaceOver:
        return QStringLiteral("race over");
    case RaceState::Paused:
        return QStringLiteral("paused");
    case RaceState::Ended:
        return QStringLiteral("ended");
    }
    return {};
}

RaceSequence::RaceSequence(RaceScene &scene, const std::unique_ptr<TInputDevice> &input1,
                           const std::unique_ptr<TInputDevice> &input2)
    : m_scene(scene)
    , m_input1(input1)
    , m_input2(input2)
{}

void RaceSequence::Enter(RaceState state)
{
    if (state == m_state)
        return;
    m_state = state;
    qCInfo(lcRace).noquote() << "race state:" << RaceStateName(state);
    // What the race-over screen says, for whoever follows the race in the log.
    if (state == RaceState::RaceOver) {
        qCInfo(lcRace).noquote() << "race over:" << RaceOverTitle(m_scene.Fields);
        qCInfo(lcRace).noquote() << "match score:" << MatchScoreLine(m_scene.Fields);
    }
}

void RaceSequence::Begin(std::int32_t currentRaceNo, std::int32_t racesInMatch)
{
    // The intro state is announced even though the sequence starts in it: it is where a race begins.
    qCInfo(lcRace).noquote() << "race state:" << RaceStateName(RaceState::Intro);
    ShowIntro(m_scene, currentRaceNo, racesInMatch);
    m_scene.Screen.FadeOut(1);
    m_scene.Screen.Flip();
    m_scene.Screen.FadeIn(100);
}

void RaceSequence::Frame()
{
    switch (m_state) {
    case RaceState::Intro: // the screen raises frames once the intro has faded in: this is the first
    case RaceState::Racing:
        BeginFrame();
        break;
    case RaceState::StartSignal:
    case RaceState::FinalSignal:
        if (SignalPlaying(m_scene)) {
            m_scene.Screen.HoldFlip();
            return;
        }
        ResumeRace(m_scene);
        break;
    case RaceState::Paused:
        m_scene.Screen.HoldFlip();
        return;
    case RaceState::RaceOver:
    case RaceState::Ended:
        return;
    }
    GoOn();
    NoteStart();
}

void RaceSequence::NoteStart()
{
    if (!m_startFrame && !m_scene.Fields.StartPending)
        m_startFrame = m_scene.Screen.FramesRun();
}

StartLights RaceSequence::Lights() const
{
    // A pause holds the lights as they were.
    const RaceState shown = m_state == RaceState::Paused ? m_pausedFrom : m_state;
    if (shown == RaceState::StartSignal)
        return StartLights::Red;
    const bool racing = shown == RaceState::Racing || shown == RaceState::FinalSignal;
    if (racing && m_startFrame && m_scene.Screen.FramesRun() - *m_startFrame < GreenLightFrames)
        return StartLights::Green;
    return StartLights::Off;
}

void RaceSequence::BeginFrame()
{
    // The map starts at (1, 1): the left pixel column and the top pixel row keep what was drawn there.
    m_scene.Screen.DrawMap(m_scene.Screen.Back(), 0, 1, 1, true);
    DrawHeadsUp(m_scene);
    CheckCones(m_scene);
    UpdateRace(m_scene);
}

void RaceSequence::GoOn()
{
    const SignalWait waiting = m_scene.Fields.Waiting;
    if (waiting != SignalWait::None) {
        // The picture of the frame so far stays unseen until the signal has ended.
        m_scene.Screen.HoldFlip();
        Enter(waiting == SignalWait::StartSignal ? RaceState::StartSignal : RaceState::FinalSignal);
        return;
    }
    FinishFrame();
    Enter(m_scene.Fields.RaceIsOver ? RaceState::RaceOver : RaceState::Racing);
}

void RaceSequence::FinishFrame()
{
    // Car 2 is drawn over everything, the finish line over car 1.
    m_scene.SpriteMgr1.DrawAll();
    m_scene.SpriteMgr2.DrawAll();
    // Input is sampled once per car 1's turn delay of game time, whatever the display.
    PollInputs(m_scene.Fields, m_input1.get(), m_input2.get(), m_scene.Car(1), m_scene.Car(2),
               m_scene.Screen.FrameTime(), PollInterval(m_scene));
}

void RaceSequence::End()
{
    if (m_state == RaceState::Ended)
        return;
    if (m_state == RaceState::Paused)
        m_scene.Audio.SetPaused(false);
    const bool frameWaiting = m_scene.Fields.Waiting != SignalWait::None;
    try {
        while (m_scene.Fields.Waiting != SignalWait::None)
            ResumeRace(m_scene);
        if (frameWaiting)
            FinishFrame();
    } catch (...) {
        Enter(RaceState::Ended);
        throw;
    }
    Enter(RaceState::Ended);
}

void RaceSequence::SetPaused(bool paused)
{
    if (paused && RunsFrames(m_state)) {
        m_pausedFrom = m_state;
        Enter(RaceState::Paused);
        m_scene.Audio.SetPaused(true);
        m_scene.Screen.ShowPicture(PausedPicture(m_scene));
    } else if (!paused && m_state == RaceState::Paused) {
        m_scene.Audio.SetPaused(false);
        m_scene.Screen.ShowFront();
        Enter(m_pausedFrom);
    }
}

} // namespace sk2::race
