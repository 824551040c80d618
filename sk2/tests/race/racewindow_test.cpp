// SPDX-License-Identifier: GPL-3.0-or-later
// The race in a window or on the full screen, its window and mute keys, the pointer over it and the
// volume: the real race form on Qt's offscreen screen.
#include "racefixture.h"

#include "dgc/framefit.h"
#include "dgc/window/screenview.h"
#include "race/racekeys.h"
#include "race/startlights.h"
#include "win/input/scriptedinput.h"
#include "win/input/virtualkeys.h"

#include <QScreen>
#include <QTest>

namespace {

using namespace racetest;

// Windows virtual-key codes for the function keys run on from F1, so F11 is F1 + 10; a letter key
// uses its upper-case character code.
constexpr int VK_F11 = win::VK_F1 + 10;
constexpr int VK_M = 'M';

// Sound that opens and remembers the volume it was last given.
class VolumeRecorder : public dgc::DGCAudioOutput
{
public:
    // Keeps a pointer to the caller's int and overwrites it on each SetVolume, so a test can read
    // the last volume given without holding the sound object.
    explicit VolumeRecorder(int *volume)
        : m_volume(volume)
    {}
    bool Open(const std::vector<QByteArray> &) override { return true; }
    void Close() override {}
    void Play(int, bool) override {}
    bool IsPlaying(int) const override { return false; }
    void Rewind(int) override {}
    void SetPan(int, int) override {}
    void SetVolume(int volume) override { *m_volume = volume; }
    void SetPaused(bool) override {}

private:
    int *m_volume;
};

// Sound in which the start signal plays until the test lets it end; every other sound is over at once.
class SignalSound : public dgc::DGCAudioOutput
{
public:
    // Reads the caller's flag on each IsPlaying call, so the test ends the signal by clearing the
    // flag between frames.
    explicit SignalSound(const bool *signalPlays)
        : m_signalPlays(signalPlays)
    {}
    bool Open(const std::vector<QByteArray> &) override { return true; }
    void Close() override {}
    void Play(int, bool) override {}
    // Only sound 3 can report playing, and only while the flag is set.
    bool IsPlaying(int sound) const override { return sound == 3 && *m_signalPlays; }
    void Rewind(int) override {}
    void SetPan(int, int) override {}
    void SetPaused(bool) override {}

private:
    const bool *m_signalPlays;
};

// Six sounds in the race's library, each a WAV file holding no samples.
void AddSilentSounds(Tskrace2game &race)
{
    // Each entry is a 12-byte RIFF header whose size field of 4 covers only the "WAVE" tag, so it
    // has no format or data chunk.
    for (int n = 0; n < 6; ++n)
        race.DGCSoundLib1.Add(QByteArray("RIFF\x04\x00\x00\x00WAVE", 12));
}

// F11 with or without Alt and Alt+Return switch the window, and M without Alt mutes, each unless a
// player steers with that key; any Alt key among the steering keys also blocks Alt+Return.
TEST(RaceKeys, TheWindowAndMuteKeysActOnlyWhenNoPlayerSteersWithThem)
{
    using enum RaceCommand;
    const struct
    {
        std::vector<std::int32_t> steering;
        int key;
        bool alt;
        RaceCommand command;
    } cases[] = {
        {{}, VK_F11, false, SwitchWindow},
        {{}, VK_F11, true, SwitchWindow},
        {{}, win::VK_RETURN, true, SwitchWindow},
        {{}, win::VK_RETURN, false, None},
        {{}, VK_M, false, SwitchMute},
        {{}, VK_M, true, None},
        {{}, 'P', false, None},
        {{VK_F11}, VK_F11, false, None},
        {{VK_F11}, win::VK_RETURN, true, SwitchWindow},
        {{win::VK_RETURN}, win::VK_RETURN, true, None},
        {{win::VK_MENU}, win::VK_RETURN, true, None},
        {{win::VK_LMENU}, win::VK_RETURN, true, None},
        {{win::VK_RMENU}, win::VK_RETURN, true, None},
        {{win::VK_RMENU}, VK_F11, false, SwitchWindow},
        {{VK_M}, VK_M, false, None},
        {{VK_M}, VK_F11, false, SwitchWindow},
        {{VK_F11 + 256, VK_M - 256, -1, 300}, VK_F11, false, SwitchWindow}, // no key has such a code
        {{VK_F11 + 256, VK_M - 256, -1, 300}, VK_M, false, SwitchMute},
    };
    for (const auto &c : cases) {
        // RaceKeys is built from the steering key codes alone; CommandFor gets the key and whether
        // Alt is held.
        EXPECT_EQ(RaceKeys(c.steering).CommandFor(c.key, c.alt), c.command)
            << "key " << c.key << (c.alt ? " with Alt" : "") << ", steering keys " << c.steering.size();
    }
}

class RaceWindowTest : public RaceTest
{
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        // Track 0, as in the frame tests, so the race opens without a read error.
        Write("Track", "LastPicked", "0");
    }

    // The race form on its own view, the window system's, with scripted input.
    Tskrace2game &WindowForm(std::unique_ptr<dgc::DGCAudioOutput> audio = nullptr)
    {
        RacePlatform platform;
        platform.clock = &clock;
        // Without a given sound the form gets a VolumeRecorder that writes into the fixture's
        // volume, which starts at -1 so that a missing SetVolume call shows.
        platform.audio = audio ? std::move(audio) : std::make_unique<VolumeRecorder>(&volume);
        // A fixed seed makes two runs repeatable, which the start-lights comparison needs.
        platform.random = std::make_unique<FixedSeedRandom>();
        platform.input = &services;
        platform.showError = [this](const QString &message) { errors << message; };
        form = std::make_unique<Tskrace2game>(std::move(platform));
        return *form;
    }
    // Dereferences the form, so it may be called only after WindowForm.
    dgc::DGCScreenView &View() { return *form->findChild<dgc::DGCScreenView *>(); }
    bool FullScreen() const { return form->windowState().testFlag(Qt::WindowFullScreen); }
    // Shown and set up as ShowModal does, without waiting in a modal loop.
    void Show()
    {
        form->show();
        OpenAndFadeIn(*form);
        ASSERT_TRUE(form->DGCScreen1.IsOpen());
    }
    // Frames until the next poll of the players' devices has run.
    void RunToNextPoll()
    {
        const std::uint32_t polled = form->LastPoll;
        // Stops at the first frame that changes LastPoll, after at most ten frames, and fails the
        // test if none did.
        for (int frame = 0; frame < 10 && form->LastPoll == polled; ++frame)
            form->DGCScreen1.StepFrame();
        ASSERT_NE(form->LastPoll, polled);
    }

    int volume = -1;
    win::KeyStateTable keys;
    win::ScriptedPointer pointer;
    win::ScriptedJoysticks joysticks;
    // Declared after keys, pointer and joysticks, so those are built before services takes them.
    win::InputServices services{keys, pointer, joysticks};
};

TEST_F(RaceWindowTest, AChosenWindowShowsThePictureScaledToFitAndF11AndAltEnterSwitchTheFullScreen)
{
    Write("Display", "Windowed", "1");
    Tskrace2game &race = WindowForm();
    Show();
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(race.windowTitle(), "Skarvel II");
    EXPECT_EQ(race.size(), QSize(800, 600)) << "the picture at its own size";
    // At its own size the picture fills the whole view, with no bars.
    EXPECT_EQ(View().PictureRect(), View().rect());

    race.resize(1000, 700);
    QTest::qWait(50);
    ASSERT_EQ(View().size(), QSize(1000, 700));
    const QRect placed = View().PictureRect();
    // Worked: the 4:3 picture scaled to 700 high is 933 wide (700 × 800/600 = 933.3), and centred
    // in 1000 it starts at (1000 − 933)/2 = 33.
    EXPECT_EQ(placed, QRect(33, 0, 933, 700));
    race.DGCScreen1.StepFrame();
    const QImage shown = View().grab().toImage();
    const dgc::DGCPalette &palette = race.DGCScreen1.Palette();
    EXPECT_EQ(shown.pixel(10, 350), qRgb(0, 0, 0)) << "a bar beside the picture";
    EXPECT_EQ(shown.pixel(990, 350), qRgb(0, 0, 0));
    for (const QPoint at : {QPoint(100, 100), QPoint(500, 350), QPoint(900, 650)}) {
        // ViewToFrame maps a view point back to the frame pixel it shows, so each sampled view
        // pixel must carry that pixel's palette colour.
        const QPoint pixel = dgc::ViewToFrame(placed, {800, 600}, at);
        EXPECT_EQ(shown.pixel(at), palette.Colour(race.DGCScreen1.Front().GetPixel(pixel.x(), pixel.y())))
            << at.x() << ", " << at.y();
    }

    QTest::keyClick(&race, Qt::Key_F11);
    EXPECT_TRUE(FullScreen());
    EXPECT_EQ(race.geometry(), race.screen()->geometry());
    QTest::keyClick(&race, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(race.size(), QSize(1000, 700)) << "the window as the player left it";
    QTest::keyClick(&race, Qt::Key_Return, Qt::AltModifier);
    EXPECT_TRUE(FullScreen());
    EXPECT_TRUE(race.isVisible());
    EXPECT_TRUE(race.DGCScreen1.IsOpen()) << "the race goes on";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RaceWindowTest, AKeyboardPlayersSteeringKeySteersInsteadOfSwitching)
{
    // Player 1 steers with F11 and M, so neither key switches the screen or mutes.
    Write("Player1", "KeyFire1", QString::number(VK_F11));
    Write("Player1", "KeyFire2", QString::number(VK_M));
    Write("Player2", "InputDevice", "1"); // the mouse: player 2's stored keys steer nothing
    Write("Player2", "KeyFire1", QString::number(win::VK_RETURN));
    Tskrace2game &race = WindowForm();
    Show();
    ASSERT_TRUE(FullScreen());
    QTest::keyClick(&race, Qt::Key_F11);
    QTest::keyClick(&race, Qt::Key_M);
    EXPECT_TRUE(FullScreen());
    EXPECT_FALSE(race.DGCAudio1->Muted());
    // Return is only player 2's stored key, and player 2 uses the mouse, so Alt+Return still
    // switches.
    QTest::keyClick(&race, Qt::Key_Return, Qt::AltModifier);
    EXPECT_FALSE(FullScreen());
}

TEST_F(RaceWindowTest, MouseSteeringRecentresThePointerOverThePictureInsideTheRaceWindow)
{
    Write("Display", "Windowed", "1");
    Write("Player1", "InputDevice", "1");
    Write("Player1", "Sensitivity", "10");
    Tskrace2game &race = WindowForm();
    race.show();
    race.setGeometry(200, 100, 400, 300); // the picture at half its size
    QTest::qWait(50);
    OpenAndFadeIn(race);
    // Player 1's mouse device must be available, or no poll moves the pointer.
    ASSERT_TRUE(race.Input1 && race.Input1->Available);
    const QRect window = race.geometry();
    ASSERT_EQ(window.size(), QSize(400, 300));
    const auto nearPicturePixel = [this](QPoint desktop, QPoint pixel) {
        // At half size a desktop pixel covers two picture pixels.
        const QPoint off = View().DesktopToPicture(desktop) - pixel;
        return qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1;
    };

    // The pointer starts over picture pixel (520, 480), inside the window.
    ASSERT_FALSE(pointer.moves.isEmpty());
    // pointer.moves records every position the race set, so its last entry is where set-up left
    // the pointer.
    const QPoint start = pointer.moves.last();
    EXPECT_TRUE(window.contains(start)) << start.x() << ", " << start.y();
    EXPECT_TRUE(nearPicturePixel(start, {520, 480}));

    // The first poll measures from where the pointer stood before: far to the right of it, so the
    // car turns right and the pointer goes back over picture pixel (400, 400).
    const int direction = race.Car1->Direction();
    RunToNextPoll();
    // One poll turns the car by a single direction step to the right.
    EXPECT_EQ(race.Car1->Direction(), direction + 1);
    const QPoint centre = pointer.moves.last();
    EXPECT_TRUE(window.contains(centre)) << centre.x() << ", " << centre.y();
    // At half size, view point (200, 200) shows picture pixel (400, 400), so the pointer is
    // recentred there.
    EXPECT_EQ(centre, View().mapToGlobal(QPoint(200, 200)));
    EXPECT_TRUE(nearPicturePixel(centre, {400, 400}));

    // The threshold counts picture pixels: four on the desktop are eight of them, six are twelve.
    const struct
    {
        int dx;
        int turned;
    } moves[] = {{4, 0}, {6, 1}};
    // Worked: a 4-pixel desktop move is 8 picture pixels and leaves the direction as it is, while
    // a 6-pixel move is 12 and turns once, so the threshold lies above 8 and at most 12 picture
    // pixels.
    for (const auto &move : moves) {
        const int before = race.Car1->Direction();
        pointer.position = centre + QPoint(move.dx, 0);
        RunToNextPoll();
        EXPECT_EQ(race.Car1->Direction(), before + move.turned) << move.dx;
    }
}

TEST_F(RaceWindowTest, TheSoundPlaysAtTheChosenVolumeAndMMutesAndUnmutesIt)
{
    const struct
    {
        const char *stored;
        int percent;
        int output;
    } cases[] = {{nullptr, 80, 102}, {"40", 40, 51}, {"0", 0, 0}, {"100", 100, 128}, {"250", 100, 128}};
    // Written values persist in the settings file across cases, so the case with nothing stored
    // must come first.
    for (const auto &c : cases) {
        if (c.stored)
            Write("Sound", "Volume", QString::fromLatin1(c.stored));
        RacePlatform platform;
        platform.display = &display; // the keys work on any screen
        platform.clock = &clock;
        platform.audio = std::make_unique<VolumeRecorder>(&volume);
        platform.input = &services;
        Tskrace2game race(std::move(platform));
        race.OpenScreen();
        EXPECT_EQ(race.DGCAudio1->Volume(), c.percent) << (c.stored ? c.stored : "no volume stored");
        EXPECT_EQ(volume, c.output);
        // M mutes by sending volume 0 to the output, and a second M restores the level from
        // before.
        QTest::keyClick(&race, Qt::Key_M);
        EXPECT_TRUE(race.DGCAudio1->Muted());
        EXPECT_EQ(volume, 0);
        QTest::keyClick(&race, Qt::Key_M);
        EXPECT_FALSE(race.DGCAudio1->Muted());
        EXPECT_EQ(volume, c.output);
    }
}

// The start is seen as well as heard: lamps over the picture, red while the start signal sounds, green
// for the race's first second, drawn in the window and never into the picture the cars touch.
TEST_F(RaceWindowTest, StartLightsShowRedWhileTheSignalSoundsAndGreenForTheRacesFirstSecond)
{
    Write("Display", "Windowed", "1");
    bool signalPlays = true;
    Tskrace2game &race = WindowForm(std::make_unique<SignalSound>(&signalPlays));
    AddSilentSounds(race);
    Show();
    ASSERT_EQ(View().PictureRect(), View().rect()) << "the picture at its own size";
    const QSize picture(800, 600);
    // Samples the centre of lamp 2 in the window grab and compares it with the picture's own pixel
    // there; equal colours mean no lamp is drawn.
    const QPoint lamp = StartLightsOverlay::LampCentre(2, picture).toPoint();
    const auto shown = [&] { return QColor(View().grab().toImage().pixel(lamp)); };
    const auto pictured = [&] {
        return QColor(race.DGCScreen1.Palette().Colour(race.DGCScreen1.Front().GetPixel(lamp.x(), lamp.y())));
    };
    EXPECT_EQ(shown(), pictured()) << "no lights over the intro";

    race.DGCScreen1.StepFrame();
    // While the signal is still playing, the race stays in StartSignal after its first frame.
    ASSERT_EQ(race.State(), RaceState::StartSignal);
    // A copy of the back surface taken before the grab, so the test can show that drawing the
    // lamps does not touch the picture.
    const dgc::TDGCSurface back = race.DGCScreen1.Back();
    QColor lit = shown();
    EXPECT_GT(lit.red(), 200);
    EXPECT_LT(lit.green(), 120);
    EXPECT_EQ(race.DGCScreen1.Back(), back) << "drawn in the window alone";

    signalPlays = false;
    // Clearing the flag ends the signal, and the next frame starts the race.
    race.DGCScreen1.StepFrame();
    ASSERT_EQ(race.State(), RaceState::Racing);
    ASSERT_FALSE(race.StartPending);
    lit = shown();
    EXPECT_GT(lit.green(), 170);
    EXPECT_LT(lit.red(), 120);
    // The first green frame has already run, so GreenLightFrames − 1 more bring the lights to
    // their end.
    for (int frame = 1; frame < GreenLightFrames; ++frame)
        race.DGCScreen1.StepFrame();
    EXPECT_EQ(shown(), pictured()) << "gone after the first second";
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(RaceWindowTest, WithoutSoundTheStartLightsStillShowTheStart)
{
    Write("Display", "Windowed", "1");
    // NoAudioOutput makes SoundAvailable false, so the race has no signal to wait for.
    Tskrace2game &race = WindowForm(std::make_unique<dgc::NoAudioOutput>());
    AddSilentSounds(race);
    Show();
    ASSERT_FALSE(race.DGCAudio1->SoundAvailable());
    race.DGCScreen1.StepFrame();
    ASSERT_EQ(race.State(), RaceState::Racing) << "no signal to wait for";
    // Here lamp 0 is sampled, and the green check holds for it as well.
    const QPoint lamp = StartLightsOverlay::LampCentre(0, QSize(800, 600)).toPoint();
    const QColor lit(View().grab().toImage().pixel(lamp));
    EXPECT_GT(lit.green(), 170);
    EXPECT_LT(lit.red(), 120);
}

TEST_F(RaceWindowTest, StartLightsChangeNothingOfTheRace)
{
    // Both players hold the gas and steer right from the start; the signal sounds for ten passes.
    struct Seen
    {
        std::vector<std::size_t> backs;
        std::vector<QPoint> cars;
        std::vector<int> directions;
        bool operator==(const Seen &) const = default;
    };
    // Runs the same race twice, once in a window with the lamps drawn and once on the headless
    // display, from the same clock, seed and held keys.
    const auto race = [this](bool inWindow) {
        form.reset();
        // The clock is reset because the first run moved it on; both runs must begin at the same
        // time.
        clock.Set(100000);
        bool signalPlays = true;
        Tskrace2game *shownRace = nullptr;
        if (inWindow) {
            shownRace = &WindowForm(std::make_unique<SignalSound>(&signalPlays));
        } else {
            RacePlatform platform;
            platform.display = &display;
            platform.clock = &clock;
            platform.audio = std::make_unique<SignalSound>(&signalPlays);
            platform.random = std::make_unique<FixedSeedRandom>();
            platform.input = &services;
            platform.showError = [this](const QString &message) { errors << message; };
            form = std::make_unique<Tskrace2game>(std::move(platform));
            shownRace = form.get();
        }
        Tskrace2game &r = *shownRace;
        AddSilentSounds(r);
        if (inWindow)
            r.show();
        OpenAndFadeIn(r);
        keys.Press(win::VK_UP);
        keys.Press(win::VK_RIGHT);
        Seen seen;
        for (int pass = 0; pass < 10 + GreenLightFrames + 30; ++pass) {
            // The signal sounds for passes 0 to 9, the green lights then last GreenLightFrames
            // passes, and 30 more passes follow with no lights.
            signalPlays = pass < 10;
            r.DGCScreen1.StepFrame();
            if (inWindow)
                View().grab(); // the lights drawn, whatever they show
            const dgc::TDGCSurface &back = r.DGCScreen1.Back();
            // Hashes the back surface's bytes, one per pixel, so pictures can be compared pass by
            // pass across runs.
            seen.backs.push_back(qHashBits(back.ScanLine(0), std::size_t(back.Width() * back.Height())));
            seen.cars.push_back({r.Car1->X(), r.Car1->Y()});
            seen.cars.push_back({r.Car2->X(), r.Car2->Y()});
            seen.directions.push_back(r.Car1->Direction());
            seen.directions.push_back(r.Car2->Direction());
        }
        // Released so that the next run starts with no keys held until it presses them.
        keys.Release(win::VK_UP);
        keys.Release(win::VK_RIGHT);
        return seen;
    };
    const Seen withLights = race(true);
    const Seen headless = race(false);
    EXPECT_NE(withLights.cars.front(), withLights.cars.back()) << "the cars have been driving";
    // Seen compares picture hashes, positions and directions pass by pass, so any effect of the
    // lamps on the race shows up as a difference.
    EXPECT_TRUE(withLights == headless);
    EXPECT_TRUE(errors.isEmpty());
}

} // namespace
