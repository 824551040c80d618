// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/trace.h"
#include "packfixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace packtest;

TEST(Screen, OpeningTakesTheDisplayLoadsTheLibrariesAndInitialisesOnce)
{
    // Each display mode must open the display at its own size.
    for (TDisplayMode mode : {dm800x600x8, dm640x480x8}) {
        OpenScreen pack({Block(3, 4, 9)}, mode);
        // Set after the library is attached but before Open, and still seen by the screen at the
        // palette check below.
        pack.sprites.SetPalette([] {
            DGCPalette palette;
            palette.SetColour(9, qRgb(1, 2, 3));
            return palette;
        }());
        pack.tiles.Add(Block(2, 2, 5));
        int initialised = 0;
        // -1 marks an OnInitialize that never ran.
        int backPixelAtInitialise = -1;
        pack.screen.OnInitialize = [&] {
            ++initialised;
            // Reads the back buffer during initialisation to show it is already cleared to index 0
            // by then.
            backPixelAtInitialise = pack.screen.Back().GetPixel(100, 100);
        };
        pack.screen.Open();
        // A second Open must not initialise again, as the count of 1 below shows.
        pack.screen.Open();

        const QSize expected = mode == dm640x480x8 ? QSize(640, 480) : QSize(800, 600);
        EXPECT_EQ(QSize(pack.screen.Width(), pack.screen.Height()), expected);
        EXPECT_EQ(QSize(pack.display.Width(), pack.display.Height()), expected);
        EXPECT_TRUE(pack.display.IsOpen());
        EXPECT_EQ(initialised, 1);
        EXPECT_EQ(backPixelAtInitialise, 0);
        EXPECT_EQ(pack.screen.ImageCount(), 1);
        EXPECT_EQ(pack.screen.ImageSurface(0).Width(), 3);
        EXPECT_EQ(pack.screen.TileCount(), 1);
        EXPECT_EQ(pack.screen.Palette().Colour(9), qRgb(1, 2, 3));
        EXPECT_THROW(pack.screen.ImageSurface(1), EDGCError);
        EXPECT_THROW(pack.screen.ImageSurface(-1), EDGCError);
    }
}

TEST(Screen, EachFramePassRaisesOnFlipAndThenShowsTheBackBuffer)
{
    OpenScreen pack({});
    pack.screen.Open();
    int frames = 0;
    pack.screen.OnFlip = [&] {
        ++frames;
        // Writing the frame count into the back buffer shows which pass the front buffer came from
        // after the flip.
        pack.screen.Back().SetPixel(0, 0, std::uint8_t(frames));
    };
    EXPECT_TRUE(pack.screen.StepFrame());
    EXPECT_TRUE(pack.screen.StepFrame());
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(pack.display.PresentCount(), 2);
    // Front holds the second pass's pixel, so each pass's back buffer became the one shown.
    EXPECT_EQ(pack.screen.Front().GetPixel(0, 0), 2);

    // Switching flipping off inside a pass still flips that pass, and no pass follows.
    pack.screen.OnFlip = [&] {
        ++frames;
        pack.screen.Back().SetPixel(0, 0, 42);
        // Disabled from within the handler: this pass still presents, but later StepFrame calls
        // return false without calling OnFlip.
        pack.screen.SetFlippingEnabled(false);
    };
    EXPECT_TRUE(pack.screen.StepFrame());
    EXPECT_EQ(pack.screen.Front().GetPixel(0, 0), 42);
    EXPECT_FALSE(pack.screen.StepFrame());
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(pack.display.PresentCount(), 3);
}

TEST(Screen, AnExceptionInAFrameBeepsIsTracedSkipsTheFlipAndTheNextFrameRuns)
{
    OpenScreen pack({});
    pack.screen.Debug = true;
    pack.screen.BeepOnException = true;
    pack.screen.Open();
    QStringList traced;
    // Collects traced lines; it is reset to an empty listener at the end so later tests trace
    // nowhere.
    SetTraceListener([&](const QString &line) { traced << line; });
    bool fail = true;
    pack.screen.OnFlip = [&] {
        // Drawn before the throw, so the check below shows that the half-drawn frame was not
        // presented.
        pack.screen.Back().SetPixel(5, 5, 1);
        if (fail)
            throw std::runtime_error("Unable to write to Skarvel.ini");
    };

    pack.screen.StepFrame();
    EXPECT_EQ(pack.display.BeepCount(), 1);
    EXPECT_EQ(traced, QStringList{QStringLiteral("Unable to write to Skarvel.ini")});
    EXPECT_EQ(pack.display.PresentCount(), 0);
    // The flip was skipped, so the front buffer keeps its cleared pixel.
    EXPECT_EQ(pack.screen.Front().GetPixel(5, 5), 0);

    fail = false;
    pack.screen.StepFrame();
    EXPECT_EQ(pack.display.PresentCount(), 1);
    // The next pass presents normally, with the pixel drawn this time.
    EXPECT_EQ(pack.screen.Front().GetPixel(5, 5), 1);

    // Without BeepOnException and Debug the exception is still caught, silently.
    pack.screen.Debug = false;
    pack.screen.BeepOnException = false;
    fail = true;
    pack.screen.StepFrame();
    // Still one beep and one traced line from before: the third failure was caught without either.
    EXPECT_EQ(pack.display.BeepCount(), 1);
    EXPECT_EQ(traced.size(), 1);
    SetTraceListener({});
}

TEST(Screen, MapIsDrawnTileByTileAndTileAtFindsTheCellUnderAPoint)
{
    OpenScreen pack({});
    pack.tiles.Add(Block(10, 8, 0));
    pack.tiles.Add(Block(10, 8, 1));
    pack.tiles.Add(Block(10, 8, 2));
    pack.maps.AddMap(3, 2);
    pack.screen.Open();
    pack.screen.SetMapTile(0, 0, 2);
    pack.screen.SetMapTile(2, 1, 1);
    pack.screen.SetMapTile(3, 0, 1); // outside the map: ignored
    EXPECT_EQ(pack.screen.GetMapTile(0, 0), 2);
    // Reading outside the map, on either side, gives 0.
    EXPECT_EQ(pack.screen.GetMapTile(3, 0), 0);
    EXPECT_EQ(pack.screen.GetMapTile(-1, 0), 0);

    // Index 9 marks every pixel the map does not cover.
    pack.screen.Back().Erase(9);
    // With 10 x 8 tiles and its corner at (1, 1) the 3 x 2 map covers x 1 to 30 and y 1 to 16;
    // pixel (21, 9) lies in column (21 - 1) / 10 = 2, row (9 - 1) / 8 = 1, the cell set to 1.
    pack.screen.DrawMap(pack.screen.Back(), 0, 1, 1, true);
    const TDGCSurface &back = pack.screen.Back();
    EXPECT_EQ(back.GetPixel(0, 0), 9) << "the map starts at (1, 1)";
    EXPECT_EQ(back.GetPixel(1, 1), 2);
    EXPECT_EQ(back.GetPixel(10, 8), 2);
    EXPECT_EQ(back.GetPixel(11, 8), 0) << "opaque: index 0 tiles are drawn too";
    EXPECT_EQ(back.GetPixel(21, 9), 1);
    EXPECT_EQ(back.GetPixel(31, 17), 9) << "beyond the map";

    const struct
    {
        int x, y;
        int column, row, value;
    } cases[] = {
        {1, 1, 0, 0, 2},   {10, 8, 0, 0, 2},   {11, 9, 1, 1, 0},   {30, 16, 2, 1, 1},
        {0, 5, -1, -1, 0}, {31, 5, -1, -1, 0}, {5, 17, -1, -1, 0}, {-20, -20, -1, -1, 0},
    };
    // TileAt gives column and row -1 and value 0 for points outside x 1 to 30 or y 1 to 16, such
    // as (0, 5), (31, 5) and (5, 17).
    for (const auto &c : cases) {
        const auto hit = pack.screen.TileAt(c.x, c.y);
        EXPECT_EQ(hit.column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(hit.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(hit.value, c.value) << c.x << "," << c.y;
    }
}

namespace {
// The passes a fade waits for.
void RunFade(TDGCScreen &screen)
{
    // ASSERT leaves the function when a pass is refused, so a fade that never ends cannot loop
    // forever.
    while (screen.Fading())
        ASSERT_TRUE(screen.StepFrame());
}
} // namespace

TEST(Screen, FadesStepThePaletteOncePerRefresh)
{
    OpenScreen pack({Block(1, 1, 1)});
    DGCPalette palette;
    palette.SetColour(1, qRgb(200, 100, 50));
    pack.sprites.SetPalette(palette);
    // Each refresh the display presents advances the manual clock by 16, so the tick count below
    // counts presented refreshes.
    pack.display.AttachClock(&pack.clock, 16);
    pack.screen.Open();
    pack.screen.Back().Erase(1);
    pack.screen.Flip();
    EXPECT_EQ(pack.display.Shown().pixel(0, 0), qRgb(200, 100, 50));
    // Counting from here leaves out the presents made while opening and flipping.
    const int before = pack.display.PresentCount();

    pack.screen.FadeOut(1);
    RunFade(pack.screen);
    EXPECT_EQ(pack.display.PresentCount() - before, 2) << "n + 1 steps";
    EXPECT_EQ(pack.display.Shown().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(pack.screen.FadeLevel(), 0.0);

    pack.screen.FadeIn(3);
    RunFade(pack.screen);
    // FadeIn(3) adds 3 + 1 = 4 steps to the earlier 2, for 6.
    EXPECT_EQ(pack.display.PresentCount() - before, 6);
    EXPECT_EQ(pack.display.Shown().pixel(0, 0), qRgb(200, 100, 50));
    EXPECT_EQ(pack.clock.TickCount(), 16u * 7) << "one refresh per flip and per fade step";

    // Frames flipped after a fade-out stay black until faded in.
    pack.screen.FadeOut(0);
    pack.screen.Flip();
    RunFade(pack.screen);
    EXPECT_EQ(pack.display.Shown().pixel(0, 0), qRgb(0, 0, 0));
}

TEST(Screen, ClosingGivesTheDisplayBackAndStopsTheFrames)
{
    OpenScreen pack({});
    pack.screen.Open();
    // After Close StepFrame returns false, so a frame loop stops.
    pack.screen.Close();
    EXPECT_FALSE(pack.display.IsOpen());
    EXPECT_FALSE(pack.screen.StepFrame());
}

TEST(Screen, RefreshesRunThePassesDueByTheClockAndALateOneCatchesUpOnlyALittle)
{
    OpenScreen pack({});
    // The clock starts at 1000, so passes fall due every 1000 / 60, about 16.7 ms, from there.
    pack.clock.Set(1000);
    pack.screen.Open();
    int frames = 0;
    pack.screen.OnFlip = [&] { ++frames; };
    const struct
    {
        std::uint32_t at; // the refresh's time
        int frames;       // frames run by then
    } refreshes[] = {
        {1000, 1},  // the first refresh runs pass 0
        {1007, 1},  // a 144 Hz refresh too early for the next
        {1017, 2},  // pass 1 falls due at 16.7 ms
        {1050, 4},  // a 30 Hz refresh runs two
        {2050, 9},  // a second late: five passes, the rest dropped
        {2067, 10}, // and on from there at the same pace
    };
    for (const auto &r : refreshes) {
        pack.clock.Set(r.at);
        // Each refresh runs the passes due by the clock's time: at 1050 passes 2 and 3, due at
        // 1033.3 and 1050, bring the count to 4; at 2050 about sixty passes are due but only five
        // run.
        pack.screen.Refresh();
        EXPECT_EQ(frames, r.frames) << r.at;
    }
    // FrameTime advances 1000 / 60 per pass run: 1000 + 10 x 1000 / 60 = 1166 in integer
    // arithmetic, not the clock's 2067.
    EXPECT_EQ(pack.screen.FrameTime(), 1000u + 10 * 1000 / 60) << "the game's time counts frames, not the clock";
}
