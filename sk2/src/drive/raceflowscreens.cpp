// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/raceflowscreens.h"

#include "core/laprecords.h"
#include "dgc/screen.h"
#include "drive/drivefields.h"
#include "drive/laptimes.h"

#include <QColor>
#include <QFontMetrics>

#include <algorithm>

namespace sk2::race {

namespace {

const QString ScreenFont = QStringLiteral("Times New Roman");

const QColor DarkGreen(0, 128, 0);
const QColor Green(0, 255, 0);
const QColor Yellow(255, 255, 0);
const QColor Red(255, 0, 0);
const QColor White(255, 255, 255);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

int CentredX(dgc::DGCCanvas &canvas, int width, const QString &text)
{
    // Measures in the canvas's current font, so the font size must be set first. A 640-pixel width
    // with a 200-pixel text gives 220.
    return width / 2 - canvas.TextWidth(text) / 2;
}

void CentredText(RaceScene &scene, int y, const QString &text, int points, const QColor &colour)
{
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    canvas.SetFontSize(points);
    canvas.SetFontColor(colour);
    // Text is centred on the back buffer's width.
    canvas.TextOut(CentredX(canvas, scene.Screen.Back().Width(), text), y, text);
}

// A line drawn centred, then again 2 pixels right and 1 pixel lower in its second colour.
void ShadowedText(RaceScene &scene, int y, const QString &text, int points, const QColor &first,
                  const QColor &second)
{
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    canvas.SetFontSize(points);
    const int x = CentredX(canvas, scene.Screen.Back().Width(), text);
    canvas.SetFontColor(first);
    canvas.TextOut(x, y, text);
    canvas.SetFontColor(second);
    // The second pass is drawn over the first, offset right and down.
    canvas.TextOut(x + 2, y + 1, text);
}

// Sets up the canvas for a heads-up box of player and returns the box's left edge.
int PrepareBox(RaceScene &scene, int player)
{
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    const QColor &colour = player == 1 ? DarkGreen : Red;
    canvas.SetBrushStyle(dgc::DGCCanvas::BrushStyle::Solid);
    canvas.SetBrushColor(Silver);
    canvas.SetPenWidth(2);
    canvas.SetPenColor(colour);
    canvas.SetFontHeight(16);
    canvas.SetFontColor(colour);
    // Both players' boxes share HudTop; only the left edge and the colour differ by player.
    return player == 1 ? scene.Fields.HudLeft1 : scene.Fields.HudLeft2;
}

} // namespace

QString RaceNumberText(std::int32_t currentRaceNo, std::int32_t racesInMatch)
{
    // For example, "Race number : 2  of  5".
    return QStringLiteral("Race number : %1  of  %2").arg(currentRaceNo).arg(racesInMatch);
}

void ShowIntro(RaceScene &scene, std::int32_t currentRaceNo, std::int32_t racesInMatch)
{
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    // The clear brush draws the text without a filled background.
    canvas.SetBrushStyle(dgc::DGCCanvas::BrushStyle::Clear);
    canvas.SetFontName(ScreenFont);
    CentredText(scene, 100, QStringLiteral("SKARVEL"), 28, DarkGreen);
    CentredText(scene, 200, QStringLiteral("Start your engines"), 20, Yellow);
    CentredText(scene, 300, QStringLiteral("Press Escape to Quit race"), 20, Red);
    CentredText(scene, 400, RaceNumberText(currentRaceNo, racesInMatch), 20, White);
}

QString ScoreBoxText(std::int32_t value)
{
    // The %.6d precision pads with zeros: 42 gives "000042" and -42 gives "-000042". Longer
    // numbers are not cut.
    return QString::asprintf("%.6d", int(value));
}

QString LapBoxText(std::int32_t value)
{
    // A count of 7 gives "07" and 123 gives "123"; a negative count is clamped to 0 first.
    return QString::asprintf("%.2d", int(std::max(value, 0)));
}

void DrawScoreBox(RaceScene &scene, std::int32_t value, int player)
{
    const int x = PrepareBox(scene, player);
    const int top = scene.Fields.HudTop;
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    // The score box is 50 pixels wide and the lap box 22 pixels wide, 70 pixels further right;
    // both texts sit 3 pixels inside.
    canvas.RoundRect(x, top - 2, x + 50, top + 20, 8, 8);
    canvas.TextOut(x + 3, top, ScoreBoxText(value));
}

void DrawLapBox(RaceScene &scene, std::int32_t value, int player)
{
    const int x = PrepareBox(scene, player);
    const int top = scene.Fields.HudTop;
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    canvas.RoundRect(x + 70, top - 2, x + 92, top + 20, 8, 8);
    canvas.TextOut(x + 73, top, LapBoxText(value));
}

void DrawHeadsUp(RaceScene &scene)
{
    const RaceFields &fields = scene.Fields;
    // Score boxes are drawn before lap boxes, and PrepareBox resets the canvas for each one.
    DrawScoreBox(scene, fields.BonusScore1, 1);
    DrawScoreBox(scene, fields.BonusScore2, 2);
    DrawLapBox(scene, fields.Laps1, 1);
    DrawLapBox(scene, fields.Laps2, 2);
}

QString RaceOverTitle(const RaceFields &fields)
{
    // Player 1 is named whenever its laps reached RaceLaps, so a tie goes to player 1.
    const QString &winner = fields.Laps1 >= fields.RaceLaps ? fields.Name1 : fields.Name2;
    return QStringLiteral("Race Over  ") + winner + QStringLiteral(" Won!!");
}

QString MatchScoreLine(const RaceFields &fields)
{
    return fields.Name1 + QStringLiteral(" : ") + QString::number(fields.MatchScore1) +
           QStringLiteral("  ///\\\\\\///\\\\\\  ") + fields.Name2 + QStringLiteral(" : ") +
           QString::number(fields.MatchScore2);
}

void DrawRaceOverScreen(RaceScene &scene)
{
    const int height = scene.Screen.Back().Height();
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    canvas.SetBrushStyle(dgc::DGCCanvas::BrushStyle::Clear);
    canvas.SetFontName(ScreenFont);
    // Lines sit relative to half the height: at 480 they fall at 110, 150 and 180, and the exit
    // line at 350.
    ShadowedText(scene, height / 2 - 130, RaceOverTitle(scene.Fields), 24, DarkGreen, Green);
    ShadowedText(scene, height / 2 - 90, QStringLiteral("** Match Score **"), 16, DarkGreen, Green);
    ShadowedText(scene, height / 2 - 60, MatchScoreLine(scene.Fields), 16, Green, Green);
    DrawLapTimes(scene);
    ShadowedText(scene, height - 130, QStringLiteral("Press Esc To Exit"), 16, Grey, White);
}

std::vector<ShownLap> ShownLaps(const std::vector<std::int32_t> &times, int count)
{
    std::vector<ShownLap> shown;
    // The first of the fastest laps, as the records count it.
    const std::optional<std::int32_t> fastest = BestLap(times);
    // best is the first element equal to the fastest time, or end() when BestLap gives none.
    const auto best = fastest ? std::find(times.begin(), times.end(), *fastest) : times.end();
    const std::size_t kept = std::size_t(std::max(count, 0));
    // With 12 times and count 10, first is 2 and laps 3 to 12 are shown; a count of 0 or less
    // shows none.
    const std::size_t first = times.size() > kept ? times.size() - kept : 0;
    for (std::size_t i = first; i < times.size(); ++i)
        shown.push_back({int(i) + 1, times[i], times.begin() + std::ptrdiff_t(i) == best});
    return shown;
}

QString LapTimesHeading(const QString &name, const std::vector<std::int32_t> &times)
{
    const std::optional<std::int32_t> best = BestLap(times);
    // An empty name gives just the best-lap part, which DrawLapTimes measures.
    return best ? name + QStringLiteral("   best lap ") + LapTimeText(*best) : name;
}

QString LapEntryText(const ShownLap &lap)
{
    return QStringLiteral("Lap %1   %2").arg(lap.number).arg(LapTimeText(lap.milliseconds));
}

QString UnfinishedText(std::int32_t laps, std::int32_t raceLaps)
{
    if (laps >= raceLaps)
        return {};
    // A negative lap count shows as 0.
    return QStringLiteral("did not finish: %1 of %2 laps").arg(std::max(laps, 0)).arg(raceLaps);
}

LapColumn LapColumnOf(const QString &name, const std::vector<std::int32_t> &times, std::int32_t laps,
                      std::int32_t raceLaps, int rows)
{
    LapColumn column;
    column.heading = LapTimesHeading(name, times);
    column.unfinished = UnfinishedText(laps, raceLaps);
    // One row goes to the heading and one to the unfinished line if there is one: 8 rows with an
    // unfinished line leave 6 laps, capped at ShownLapCount.
    const int lapRows = rows - 1 - (column.unfinished.isEmpty() ? 0 : 1);
    column.laps = ShownLaps(times, std::min(lapRows, ShownLapCount));
    return column;
}

namespace {

// A column centred in its half: the heading and the last line centred, the laps left-aligned under
// one another.
void DrawLapColumn(dgc::DGCCanvas &canvas, const LapColumn &column, int centre, int top, int lineHeight,
                   const QColor &nameColour)
{
    canvas.SetFontColor(nameColour);
    canvas.TextOut(centre - canvas.TextWidth(column.heading) / 2, top, column.heading);
    // The widest lap line sets one shared left edge, so the laps line up as a block centred on the
    // column.
    int widest = 0;
    for (const ShownLap &lap : column.laps)
        widest = std::max(widest, canvas.TextWidth(LapEntryText(lap)));
    int y = top + lineHeight;
    for (const ShownLap &lap : column.laps) {
        canvas.SetFontColor(lap.best ? Yellow : Silver);
        canvas.TextOut(centre - widest / 2, y, LapEntryText(lap));
        y += lineHeight;
    }
    // The unfinished line sits directly below the last lap shown.
    if (!column.unfinished.isEmpty()) {
        canvas.SetFontColor(White);
        canvas.TextOut(centre - canvas.TextWidth(column.unfinished) / 2, y, column.unfinished);
    }
}

} // namespace

void DrawLapTimes(RaceScene &scene)
{
    const int width = scene.Screen.Back().Width();
    const int height = scene.Screen.Back().Height();
    dgc::DGCCanvas &canvas = scene.Screen.Canvas();
    canvas.SetFontSize(16);
    // Line height is measured on a sample lap line in the 16-point font just set.
    const int lineHeight = canvas.TextHeight(QStringLiteral("Lap 0:00.00"));
    // From under the match score line down to "Press Esc To Exit".
    const int top = height / 2 - 30;
    // At a height of 480, top is 210; with 18-pixel lines (480 - 134 - 210) / 18 gives 7 rows.
    const int rows = (height - 130 - 4 - top) / lineHeight;
    const RaceFields &fields = scene.Fields;
    for (int player = 1; player <= 2; ++player) {
        const std::vector<std::int32_t> times = fields.LapTimes.LapTimes(player);
        // A long name is cut so that the heading keeps to its half.
        const int besides = canvas.TextWidth(LapTimesHeading(QString(), times));
        const QString name = QFontMetrics(canvas.Font())
                                 .elidedText(player == 1 ? fields.Name1 : fields.Name2, Qt::ElideRight,
                                             std::max(width / 2 - 32 - besides, 0));
        const LapColumn column =
            LapColumnOf(name, times, player == 1 ? fields.Laps1 : fields.Laps2, fields.RaceLaps, rows);
        // Column centres fall at width / 4 for player 1 and 3 * width / 4 for player 2.
        DrawLapColumn(canvas, column, (2 * player - 1) * width / 4, top, lineHeight, player == 1 ? Green : Red);
    }
}

dgc::TDGCSurface PausedPicture(const RaceScene &scene)
{
    // Drawing goes onto this local surface taken from the front buffer, and that surface is
    // returned.
    dgc::TDGCSurface picture = scene.Screen.Front();
    // A canvas of its own: the screen's canvas keeps the font the heads-up boxes draw with.
    dgc::DGCCanvas canvas(picture, scene.Screen.Palette());
    canvas.SetBrushStyle(dgc::DGCCanvas::BrushStyle::Clear);
    canvas.SetFontName(ScreenFont);
    canvas.SetFontSize(28);
    const QString text = QStringLiteral("Paused");
    const int x = picture.Width() / 2 - canvas.TextWidth(text) / 2;
    const int y = picture.Height() / 2 - canvas.TextHeight(text) / 2;
    canvas.SetFontColor(Grey);
    // The grey shadow is drawn 2 pixels right and down first, then the yellow text over it.
    canvas.TextOut(x + 2, y + 2, text);
    canvas.SetFontColor(Yellow);
    canvas.TextOut(x, y, text);
    return picture;
}

} // namespace sk2::race
