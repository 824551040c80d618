// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/sdlaudio.h"

#include "dgc/trace.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace sk2::dgc {

// Close() is idempotent through m_open, so destroying an output that never opened, or one already
// closed, does nothing more.
SdlMixerOutput::~SdlMixerOutput()
{
    Close();
}

// Any earlier session is closed first, so a second Open frees the old chunks and the audio
// subsystem before starting again. Mixer: 44100 Hz, stereo, 1024-sample buffer.
bool SdlMixerOutput::Open(const std::vector<QByteArray> &waves)
{
    Close();
    // Without this SDL takes over Ctrl+C and the program can no longer be stopped from a terminal.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Trace(QStringLiteral("No audio: %1").arg(QString::fromUtf8(SDL_GetError())));
        return false;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Trace(QStringLiteral("No audio: %1").arg(QString::fromUtf8(Mix_GetError())));
        // Undoes the subsystem init, so a failed Open leaves SDL audio as it found it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Set before loading so that SetVolume at the end reaches the mixer instead of only storing
    // the value.
    m_open = true;
    // One channel per sound: channel number equals sound number, which is why Play, IsPlaying,
    // SetPan and ChannelVolume pass the sound number as the channel.
    Mix_AllocateChannels(int(waves.size()));
    for (std::size_t n = 0; n < waves.size(); ++n) {
        SDL_RWops *source = SDL_RWFromConstMem(waves[n].constData(), int(waves[n].size()));
        // The source is freed by the load (freesrc 1). A sound that fails to load is kept as
        // nullptr so later numbers stay aligned; Play ignores it.
        Mix_Chunk *chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk)
            Trace(QStringLiteral("Sound %1 cannot be played: %2")
                      .arg(n)
                      .arg(QString::fromUtf8(Mix_GetError())));
        m_chunks.push_back(chunk);
    }
    m_looped.assign(waves.size(), false);
    // m_volume outlives Close, so a volume chosen while closed is applied here.
    SetVolume(m_volume);
    return true;
}

void SdlMixerOutput::Close()
{
    if (!m_open)
        return;
    // All channels (-1) are halted before their chunks are freed.
    Mix_HaltChannel(-1);
    for (Mix_Chunk *chunk : m_chunks) {
        if (chunk)
            Mix_FreeChunk(chunk);
    }
    m_chunks.clear();
    m_looped.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
}

void SdlMixerOutput::Play(int sound, bool looped)
{
    if (!m_open || sound < 0 || sound >= int(m_chunks.size()) || !m_chunks[std::size_t(sound)])
        return;
    // Remembered so Rewind can restart the sound with the same looping.
    m_looped[std::size_t(sound)] = looped;
    // Playing on a busy channel starts the sound again from its beginning.
    Mix_PlayChannel(sound, m_chunks[std::size_t(sound)], looped ? -1 : 0);
}

bool SdlMixerOutput::IsPlaying(int sound) const
{
    return m_open && sound >= 0 && sound < int(m_chunks.size()) && Mix_Playing(sound) != 0;
}

void SdlMixerOutput::Rewind(int sound)
{
    // Only a sound still playing is restarted, so a finished sound stays silent.
    if (IsPlaying(sound))
        Play(sound, m_looped[std::size_t(sound)]);
}

void SdlMixerOutput::SetVolume(int volume)
{
    m_volume = std::clamp(volume, 0, MaxVolume);
    if (!m_open)
        return;
    static_assert(MaxVolume == MIX_MAX_VOLUME);
    Mix_Volume(-1, m_volume);
    Mix_VolumeMusic(m_volume);
}

int SdlMixerOutput::ChannelVolume(int sound) const
{
    if (!m_open || sound < 0 || sound >= int(m_chunks.size()))
        return -1;
    return Mix_Volume(sound, -1);
}

// Worked example: pan 2000 gives 10^-1 = 0.1, far = lround(25.5) = 26, so left 26 and right 255;
// pan 0 gives 255 on both sides.
void SdlMixerOutput::PanVolumes(int pan, int &left, int &right)
{
    // The pan takes hundredths of a decibel off the far side; -10000 and 10000 silence it.
    const double attenuation = std::abs(pan) >= 10000 ? 0.0 : std::pow(10.0, -std::abs(pan) / 2000.0);
    const int far = int(std::lround(255 * attenuation));
    left = pan > 0 ? far : 255;
    right = pan < 0 ? far : 255;
}

void SdlMixerOutput::SetPan(int sound, int pan)
{
    if (!m_open || sound < 0 || sound >= int(m_chunks.size()))
        return;
    int left = 255;
    int right = 255;
    PanVolumes(pan, left, right);
    Mix_SetPanning(sound, Uint8(left), Uint8(right));
}

void SdlMixerOutput::SetPaused(bool paused)
{
    if (!m_open)
        return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

} // namespace sk2::dgc
