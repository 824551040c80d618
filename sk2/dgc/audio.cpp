// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/audio.h"

#include "dgc/dgcerror.h"
#include "dgc/sdlaudio.h"
#include "dgc/soundlib.h"

#include <algorithm>

namespace sk2::dgc {

TDGCAudio::TDGCAudio(std::unique_ptr<DGCAudioOutput> output)
    : m_output(output ? std::move(output) : std::make_unique<SdlMixerOutput>())
{}

TDGCAudio::~TDGCAudio()
{
    Close();
}

void TDGCAudio::Open()
{
    // Closing first lets Open be called again on an open output.
    Close();
    std::vector<QByteArray> waves;
    if (m_library) {
        for (int n = 0; n < m_library->Count(); ++n)
            waves.push_back(m_library->Sound(n));
    }
    // Sound n becomes channel n. Count follows the library even when the output fails to open, so
    // Check still accepts the library's numbers.
    m_looped.assign(waves.size(), false);
    // The volume is set before opening, so the first sounds already play at it.
    m_output->SetVolume(OutputVolume());
    m_available = m_output->Open(waves);
}

void TDGCAudio::Close()
{
    if (m_available)
        m_output->Close();
    m_available = false;
}

void TDGCAudio::Check(int sound) const
{
    if (sound < 0 || sound >= Count())
        throw EDGCError(QStringLiteral("Sound %1 is not in the sound library").arg(sound));
}

void TDGCAudio::Play(int sound)
{
    Check(sound);
    if (!m_available)
        return;
    // Clearing the flag lets IsPlaying report this one-shot play.
    m_looped[std::size_t(sound)] = false;
    m_output->Play(sound, false);
}

void TDGCAudio::PlayLooped(int sound)
{
    Check(sound);
    if (!m_available)
        return;
    m_looped[std::size_t(sound)] = true;
    m_output->Play(sound, true);
}

bool TDGCAudio::IsPlaying(int sound) const
{
    Check(sound);
    // A looped sound reports false even though its channel is busy.
    return m_available && !m_looped[std::size_t(sound)] && m_output->IsPlaying(sound);
}

void TDGCAudio::SetPlayPosition(int sound, int position)
{
    Check(sound);
    if (position != 0)
        throw EDGCError(QStringLiteral("Only the start of a sound can be set as its play position"));
    if (m_available)
        m_output->Rewind(sound);
}

void TDGCAudio::SetPaused(bool paused)
{
    if (m_available)
        m_output->SetPaused(paused);
}

void TDGCAudio::SetPan(int sound, int pan)
{
    Check(sound);
    if (m_available)
        m_output->SetPan(sound, std::clamp(pan, -10000, 10000));
}

void TDGCAudio::SetVolume(int percent)
{
    m_volume = std::clamp(percent, 0, 100);
    // The volume is passed on even while closed, and the output keeps it for its next Open.
    m_output->SetVolume(OutputVolume());
}

void TDGCAudio::SetMuted(bool muted)
{
    m_muted = muted;
    m_output->SetVolume(OutputVolume());
}

int TDGCAudio::OutputVolume() const
{
    if (m_muted)
        return 0;
    // Rounded to the nearest step, so that 100 is the full volume and 1 is still heard.
    return (m_volume * DGCAudioOutput::MaxVolume + 50) / 100;
}

} // namespace sk2::dgc
