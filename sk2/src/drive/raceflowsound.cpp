// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/raceflowsound.h"

#include "dgc/audio.h"
#include "drive/drivefields.h"

#include <exception>

namespace sk2::race {

void PlaySound(RaceScene &scene, int n, bool looped)
{
    dgc::TDGCAudio &audio = scene.Audio;
    // Without a sound system the call returns before touching the sound library, so nothing plays
    // and nothing can throw.
    if (!audio.SoundAvailable())
        return;
    try {
        // A sound still playing once is left to run on, so asking for it again on a later frame
        // does not restart it.
        if (audio.IsPlaying(n))
            return;
        // Rewinding first makes a sound that has played before start again from its beginning.
        audio.SetPlayPosition(n, 0);
        if (looped)
            audio.PlayLooped(n);
        else
            audio.Play(n);
    } catch (const std::exception &) {
        // A missing or broken sound leaves the race silent, never stopped.
    }
}

bool SoundPlaying(const RaceScene &scene, int n)
{
    try {
        return scene.Audio.IsPlaying(n);
    } catch (const std::exception &) {
        // A query that fails counts as not playing.
        return false;
    }
}

void SetSoundPan(RaceScene &scene, int n, int pan)
{
    try {
        scene.Audio.SetPan(n, pan);
    } catch (const std::exception &) {
    }
}

} // namespace sk2::race
