// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/audio.h"
#include "dgc/dgcerror.h"
#include "dgc/sdlaudio.h"
#include "dgc/soundlib.h"

#include "wavefixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

using namespace sk2::dgc;

namespace {

// An output whose channels play until the test says they have ended.
class ScriptedOutput : public DGCAudioOutput
{
public:
    // The flag fixes what Open reports, so a test can stand for an output that fails to open.
    explicit ScriptedOutput(bool opens)
        : m_opens(opens)
    {}
    // Records how many waves TDGCAudio handed over, so a test can check that each library sound
    // reached the output, then gives the scripted answer.
    bool Open(const std::vector<QByteArray> &waves) override
    {
        count = int(waves.size());
        return m_opens;
    }
    void Close() override {}
    // Marks the sound as playing until a test erases it from playing, which stands for its channel
    // running out; plays counts every call so a test can see that nothing reached the output. The
    // second argument is ignored.
    void Play(int sound, bool) override
    {
        playing.insert(sound);
        ++plays;
    }
    bool IsPlaying(int sound) const override { return playing.contains(sound); }
    // Only records the sound, so a test can see that SetPlayPosition with position 0 arrived as a
    // rewind.
    void Rewind(int sound) override { rewound.insert(sound); }
    // Keeps just the last pan, whatever the sound, which is enough for one pan call per test.
    void SetPan(int, int pan) override { lastPan = pan; }
    void SetPaused(bool held) override { paused = held; }

    // Public so tests can read and script them directly.
    int count = 0;
    int plays = 0;
    int lastPan = 0;
    bool paused = false;
    std::set<int> playing;
    std::set<int> rewound;

private:
    bool m_opens;
};

} // namespace

TEST(Audio, IsPlayingOnlyWhileASoundPlaysOnce)
{
    TDGCSoundLib library;
    library.Add(Wave(10));
    library.Add(Wave(10));
    auto output = std::make_unique<ScriptedOutput>(true);
    ScriptedOutput *channels = output.get();
    TDGCAudio audio(std::move(output));
    audio.SetSoundLibrary(&library);
    audio.Open();
    ASSERT_TRUE(audio.SoundAvailable());
    EXPECT_EQ(channels->count, 2);

    audio.Play(0);
    EXPECT_TRUE(audio.IsPlaying(0));
    audio.PlayLooped(1);
    EXPECT_FALSE(audio.IsPlaying(1)) << "a looping sound never counts as playing";
    audio.Play(1);
    EXPECT_TRUE(audio.IsPlaying(1)) << "played once again, it does";
    // Erasing the sound from the set stands for its channel finishing; IsPlaying then follows the
    // output.
    channels->playing.erase(0);
    EXPECT_FALSE(audio.IsPlaying(0));

    audio.SetPlayPosition(0, 0);
    EXPECT_TRUE(channels->rewound.contains(0));
    // Position 0 reaches the output as a rewind; a position of 100 is refused with EDGCError.
    EXPECT_THROW(audio.SetPlayPosition(0, 100), EDGCError);
    // A pan of -30000 lies below the -10000 end of the range and reaches the output clamped to it.
    audio.SetPan(0, -30000);
    EXPECT_EQ(channels->lastPan, -10000);
    // Index 2 is one past the two sounds and -1 is below them; both are refused rather than passed
    // on.
    EXPECT_THROW(audio.Play(2), EDGCError);
    EXPECT_THROW(audio.IsPlaying(-1), EDGCError);
}

TEST(Audio, WithoutSoundNothingPlays)
{
    TDGCSoundLib library;
    library.Add(Wave(10));
    auto output = std::make_unique<ScriptedOutput>(false);
    ScriptedOutput *channels = output.get();
    TDGCAudio audio(std::move(output));
    audio.SetSoundLibrary(&library);
    // The output reports failure here, so SoundAvailable is false and the calls below must neither
    // throw nor reach the output, even with a valid sound index.
    audio.Open();
    EXPECT_FALSE(audio.SoundAvailable());
    audio.Play(0);
    audio.PlayLooped(0);
    EXPECT_EQ(channels->plays, 0);
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST(Audio, PanTakesDecibelsOffTheFarSide)
{
    const struct
    {
        int pan, left, right;
    } cases[] = {{0, 255, 255}, {-10000, 255, 0}, {10000, 0, 255}, {2000, 26, 255}, {-600, 255, 128}};
    // The pan reads as hundredths of a decibel taken off the opposite side: 2000 takes 20 dB off
    // the left, 255 x 10^(-20/20) = 25.5, giving 26; -600 takes 6 dB off the right, 255 x
    // 10^(-0.3) = about 127.8, giving 128; 10000 takes 100 dB, leaving 0.
    for (const auto &c : cases) {
        // Starting at -1 makes a case that leaves an output untouched fail visibly instead of
        // matching by chance.
        int left = -1;
        int right = -1;
        SdlMixerOutput::PanVolumes(c.pan, left, right);
        EXPECT_EQ(left, c.left) << c.pan;
        EXPECT_EQ(right, c.right) << c.pan;
    }
}

TEST(Audio, SdlMixerPlaysOnTheDummyDriver)
{
    // Tests run with SDL_AUDIODRIVER=dummy, which plays in real time without a sound card.
    TDGCSoundLib library;
    // Two seconds is long enough that the sound is still playing when IsPlaying checks it, though
    // the dummy driver plays in real time.
    library.Add(Wave(22050 * 2));                      // two seconds
    library.Add(QByteArray("RIFF\x04\0\0\0WAVE", 12)); // no format chunk: that sound stays silent
    TDGCAudio audio;
    audio.SetSoundLibrary(&library);
    audio.Open();
    ASSERT_TRUE(audio.SoundAvailable());
    audio.Play(0);
    EXPECT_TRUE(audio.IsPlaying(0));
    // Looping the same sound makes IsPlaying report false, as with the scripted output above.
    audio.PlayLooped(0);
    EXPECT_FALSE(audio.IsPlaying(0));
    // The header-only sound raises no exception; IsPlaying simply stays false for it.
    audio.Play(1);
    EXPECT_FALSE(audio.IsPlaying(1));
    audio.Close();
    EXPECT_FALSE(audio.SoundAvailable());
    audio.Open(); // a second race opens the mixer again
    EXPECT_TRUE(audio.SoundAvailable());
}

TEST(Audio, VolumeAndMutingReachTheMixersChannelsAndHoldAcrossOpening)
{
    TDGCSoundLib library;
    library.Add(Wave(2205));
    library.Add(Wave(2205));
    auto output = std::make_unique<SdlMixerOutput>();
    SdlMixerOutput *mixer = output.get();
    TDGCAudio audio(std::move(output));
    audio.SetSoundLibrary(&library);
    audio.SetVolume(80); // chosen before the race opens its sound
    audio.Open();
    ASSERT_TRUE(audio.SoundAvailable());
    const auto channels = [mixer] { return std::pair(mixer->ChannelVolume(0), mixer->ChannelVolume(1)); };
    // 80 percent of the mixer's 0 to 128 scale is 102.4, held as 102 on both channels.
    EXPECT_EQ(channels(), std::pair(102, 102));

    const struct
    {
        int volume;
        bool muted;
        int mixed;
    } steps[] = {{100, false, 128}, {50, false, 64}, {50, true, 0},     {1, true, 0},
                 {1, false, 1},     {0, false, 0},   {150, false, 128}, {-5, false, 0}};
    for (const auto &step : steps) {
        audio.SetVolume(step.volume);
        audio.SetMuted(step.muted);
        // OutputVolume is on the mixer's 0 to 128 scale: 50 gives 64, 1 gives 1.28 held as 1,
        // muting gives 0 whatever the volume, and 150 and -5 are clamped to 128 and 0.
        EXPECT_EQ(audio.OutputVolume(), step.mixed) << step.volume << (step.muted ? " muted" : "");
        EXPECT_EQ(channels(), std::pair(step.mixed, step.mixed)) << step.volume;
    }

    audio.SetVolume(40);
    audio.SetMuted(true);
    audio.Close();
    // With the mixer closed ChannelVolume reports -1.
    EXPECT_EQ(mixer->ChannelVolume(0), -1) << "closed";
    audio.Open(); // the next race: still muted
    EXPECT_EQ(channels(), std::pair(0, 0));
    // Unmuting restores 40 percent: 0.4 x 128 = 51.2, shown as 51.
    audio.SetMuted(false);
    EXPECT_EQ(channels(), std::pair(51, 51)) << "the volume is kept while muted";
    EXPECT_EQ(audio.Volume(), 40);
}
