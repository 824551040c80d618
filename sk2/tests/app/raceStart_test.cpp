// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/forms/raceStart.h"
#include "app/programstart.h"
#include "app/racerunner.h"
#include "controls/radiogroup.h"
#include "controls/trackpreview.h"
#include "core/laprecords.h"
#include "core/sk2settings.h"
#include "core/trackfile.h"
#include "core/trackrecord.h"
#include "win/profile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace sk2;

namespace {

// A stand-in for the races: it notes what each race would run on and adds the laps the test gives.
class ScriptedRaces final : public RaceRunner
{
public:
    // One entry per call to RunRace that got past the fail check, holding the settings as they
    // stood when that race began and the fields taken from the order.
    struct Race
    {
        // Read from Keys::LastPicked, or -1 when the key is absent; the tests compare it with the
        // track index of the slot the race should use.
        int lastPicked;
        // Taken from order.currentRaceNo; the cycling test expects 1 for the first race of a
        // match, up to 5 for the fifth.
        int raceNo;
        // Taken from the order; the 640 x 480 test expects it true.
        bool smallScreen;
        // Read from Keys::Windowed, or false when the key is absent.
        bool windowed;
        // Read from Keys::Volume, or -1 when the key is absent, so an unwritten volume cannot pass
        // for a real one.
        int volume;
    };
    // Grows by one for each race, across every click on the same form, so after two one-race
    // starts races[1] is the second start's race.
    std::vector<Race> races;
    // Entry n serves the (n+1)th race this runner runs; races beyond the vector's size add no
    // laps.
    std::vector<std::pair<int, int>> lapsPerRace; // laps each player completes in race n
    // The lap times of each player in race n.
    std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> lapTimesPerRace;
    // Player 1 gets this bonus from every race and player 2 twice it; with 5 and a four-race match
    // the form should show 20 and 40.
    int bonusPerRace = 0;
    // When true, RunRace throws before recording anything, so races stays empty.
    bool fail = false;

    // Records the race, then, if the script covers it, adds that race's laps to both Score keys in
    // the settings, and returns the bonuses and the scripted lap times. The scores are read, added
    // to and written back, so over a match they sum every race's laps; the form has to clear them
    // when a match starts.
    Result RunRace(const Order &order) override
    {
        // Thrown before the push_back, so a race that fails is never counted.
        if (fail)
            throw std::runtime_error("The race could not start");
        // A fresh Settings each call, so it sees what the form wrote just before starting this
        // race.
        const Settings settings;
        races.push_back({settings.ReadInteger(Keys::LastPicked, -1), order.currentRaceNo, order.smallScreen,
                         settings.ReadBool(Keys::Windowed, false), settings.ReadInteger(Keys::Volume, -1)});
        // races.size() is now this race's 1-based count: with two scripted entries the third race
        // adds nothing to the scores.
        if (races.size() <= lapsPerRace.size()) {
            const auto [laps1, laps2] = lapsPerRace[races.size() - 1];
            settings.WriteInteger(Keys::Score(1), settings.ReadInteger(Keys::Score(1), 0) + laps1);
            settings.WriteInteger(Keys::Score(2), settings.ReadInteger(Keys::Score(2), 0) + laps2);
        }
        // Scripted separately from the laps, so a test can give lap times without scores or scores
        // without lap times.
        if (races.size() <= lapTimesPerRace.size()) {
            const auto &[times1, times2] = lapTimesPerRace[races.size() - 1];
            // With bonusPerRace 5 each race returns 5 and 10, followed by the two players' lap
            // times.
            return {bonusPerRace, 2 * bonusPerRace, times1, times2};
        }
        // Races past the script return no lap times, so they set no records.
        return {bonusPerRace, 2 * bonusPerRace, {}, {}};
    }
};

// Each test gets its own temporary folder; the windows directory and the track folder are pointed
// into it, so what one test writes is not seen by the next.
class RaceStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Stops the test at once if the temporary folder could not be made, before any path is
        // built from it.
        ASSERT_TRUE(folder.isValid());
        win::SetWindowsDirectory(folder.filePath(QStringLiteral("windows")));
        SetTrackFolder(folder.path());
    }
    // Runs before the members are destroyed, so the track file is closed while the folder still
    // exists, and both paths are reset to empty so no later code reaches a deleted folder.
    void TearDown() override
    {
        CloseTrackFile();
        win::SetWindowsDirectory(QString());
        SetTrackFolder(QString());
    }

    // A track file of count tracks named "Track 0", "Track 1", ...
    void MakeTracks(int count)
    {
        // Track i is written at index i, so a test with count tracks has indices 0 to count - 1.
        OpenTrackFile();
        for (int i = 0; i < count; ++i) {
            // Every track is the same default course and differs only by name; tests tell tracks
            // apart by the "Track n" label.
            TTrackRec track = DefaultTrack();
            SetTrackName(track, QStringLiteral("Track %1").arg(i));
            WriteTrack(i, track);
        }
    }

    // The form owns the runner; races keeps a plain pointer that stays valid only while that form
    // lives. Each call repoints races at the new runner, so after a second MakeForm the first
    // form's races are no longer reachable through it.
    std::unique_ptr<TFormRaceDefine> MakeForm()
    {
        auto runner = std::make_unique<ScriptedRaces>();
        races = runner.get();
        return std::make_unique<TFormRaceDefine>(std::move(runner));
    }

    // A missing child is reported by its name as a non-fatal failure, and nullptr is returned.
    template<typename T> static T *Find(const QWidget &form, const char *name)
    {
        T *child = form.findChild<T *>(QLatin1String(name));
        EXPECT_TRUE(child) << name;
        return child;
    }

    // Once the event loop runs (inside the next message box), notes the text of the box shown and
    // answers it with OK. A box that never comes leaves nothing behind for the next test.
    void AnswerMessageBoxes(QString &shown)
    {
        // The 0 ms timer can only fire once an event loop runs, which for a click that opens a box
        // is the box's own modal loop; so the call must come before the click or constructor that
        // shows the box. It fires once, so only boxes visible at that moment are answered, and
        // shown must outlive that moment because it is captured by reference.
        QTimer::singleShot(0, &answers, [&shown] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                // Hidden boxes among the top-level widgets are skipped, so a box closed earlier is
                // neither read nor accepted again.
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    shown = box->text();
                    box->accept();
                }
            }
        });
    }

    // Gives an empty array for a file that is missing or cannot be opened, so a missing file and
    // an empty one look alike.
    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared first, so it is destroyed after answers and races; QTemporaryDir removes the folder
    // when destroyed.
    QTemporaryDir folder;
    // Not owned; set by MakeForm.
    ScriptedRaces *races = nullptr;
    // Context object for the single-shot timers: when the fixture is destroyed, any answer not yet
    // run is dropped with it.
    QObject answers;
};

} // namespace

// Two tracks: index 1 is the last, and the slots are elements 1 to 4 of RaceTrack, with element 0
// unused (it is 0 in every expectation in these tests).
TEST_F(RaceStartTest, OpensWithTheDefaultsAndLowersTrackPicksToTheLastTrack)
{
    MakeTracks(2);
    const auto form = MakeForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Racing Startup"));
    // The exact size is asserted, so any layout change to the form's default size shows up here.
    EXPECT_EQ(form->size(), QSize(620, 503));
    EXPECT_EQ(Find<QLineEdit>(*form, "EditPlayer1")->text(), QString());
    EXPECT_EQ(Find<QLineEdit>(*form, "EditPlayer2")->text(), QString());
    EXPECT_EQ(Find<QLineEdit>(*form, "EditLaps")->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QLineEdit>(*form, "EditRaces")->text(), QStringLiteral("1"));
    EXPECT_TRUE(Find<QRadioButton>(*form, "RadioButtonSel")->isChecked());
    // With no device in the settings, player 1's device label reads "KeyBoard".
    EXPECT_EQ(Find<QLabel>(*form, "LabelP1input")->text(), QStringLiteral("KeyBoard"));
    EXPECT_EQ(form->RacesInMatch(), 1);
    // Slot 1 holds track 0 and slots 2 to 4 hold 1, the last track of two.
    EXPECT_EQ(form->RaceTrack(), (std::array<int, 5>{0, 0, 1, 1, 1}));
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack1")->text(), QStringLiteral("Track 0"));
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack4")->text(), QStringLiteral("Track 1"));
    // The scroll bar's maximum is the last track index, count - 1.
    EXPECT_EQ(Find<QScrollBar>(*form, "ScrollBar4")->maximum(), 1);
    // The preview cells carry the tile codes of the track.
    const TTrackRec oval = DefaultTrack();
    auto *preview = Find<TrackPreview>(*form, "Panel2");
    // Each of the TrackPreview::Cells cells is compared with the tile code of the default course
    // that every track here uses.
    for (int k = 0; k < TrackPreview::Cells; ++k)
        EXPECT_EQ(preview->tag(k), TileCode(oval, k)) << k;
}

// No MakeTracks, so no track file is open.
TEST_F(RaceStartTest, WithoutATrackFileEverySlotPicksTrackZero)
{
    const auto form = MakeForm();
    EXPECT_EQ(form->RaceTrack(), (std::array<int, 5>{0, 0, 0, 0, 0}));
}

// setValue takes effect before it returns: the slot's pick and its label follow at once.
TEST_F(RaceStartTest, ScrollingASlotShowsAndPicksThatTrack)
{
    MakeTracks(6);
    const auto form = MakeForm();
    Find<QScrollBar>(*form, "ScrollBar3")->setValue(5);
    EXPECT_EQ(form->RaceTrack()[3], 5);
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack3")->text(), QStringLiteral("Track 5"));
}

// Slots 1 to 4 are stored as tracks 2 to 5; cycling takes slot ((race - 1) mod 4) + 1, so race 5
// wraps back to slot 1 and track 2.
TEST_F(RaceStartTest, ACyclingMatchOfFiveRacesUsesSlotsOneToFourThenOne)
{
    MakeTracks(6);
    const Settings settings;
    for (int slot = 1; slot <= 4; ++slot)
        settings.WriteInteger(Keys::RaceTrack(slot), slot + 1);
    const auto form = MakeForm();
    Find<QLineEdit>(*form, "EditRaces")->setText(QStringLiteral("5"));
    Find<QRadioButton>(*form, "RadioButtonCycle")->setChecked(true);
    // The whole match runs inside this click: all five races are recorded before it returns.
    Find<QPushButton>(*form, "BitBtn1")->click();

    // Fatal, so the loop below never indexes past the recorded races.
    ASSERT_EQ(races->races.size(), 5u);
    const int expected[] = {2, 3, 4, 5, 2};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(races->races[r].lastPicked, expected[r]) << "race " << r + 1;
        EXPECT_EQ(races->races[r].raceNo, r + 1);
        EXPECT_FALSE(races->races[r].smallScreen);
    }
    // Starting writes the race count and the cycling choice to the settings.
    EXPECT_EQ(settings.ReadInteger(Keys::Races, 0), 5);
    EXPECT_TRUE(settings.ReadBool(Keys::CycleTracks, false));
}

// RadioButtonSel is the default, so only slot 1's pick, 3, is raced, three times.
TEST_F(RaceStartTest, WithoutCyclingEveryRaceUsesTheFirstSlot)
{
    MakeTracks(4);
    const auto form = MakeForm();
    Find<QLineEdit>(*form, "EditRaces")->setText(QStringLiteral("3"));
    Find<QScrollBar>(*form, "ScrollBar1")->setValue(3);
    Find<QPushButton>(*form, "BitBtn1")->click();
    ASSERT_EQ(races->races.size(), 3u);
    for (const auto &race : races->races)
        EXPECT_EQ(race.lastPicked, 3);
}

// Score(1) is set to 9 first; the runner adds no laps here, so reading 0 afterwards shows that
// starting the match cleared it.
TEST_F(RaceStartTest, StartWritesTheChoicesAndClearsTheMatchScore)
{
    MakeTracks(3);
    const Settings settings;
    settings.WriteInteger(Keys::Score(1), 9);
    const auto form = MakeForm();
    Find<QLineEdit>(*form, "EditPlayer1")->setText(QStringLiteral("Ada"));
    Find<QLineEdit>(*form, "EditPlayer2")->setText(QStringLiteral("Bo"));
    Find<QLineEdit>(*form, "EditLaps")->setText(QStringLiteral("0"));
    // Per its comment, item0 is 640 x 480; the race then gets smallScreen set and the settings get
    // ScreenSize640x480.
    form->findChild<QRadioButton *>(QStringLiteral("item0"))->setChecked(true); // 640 x 480
    Find<QPushButton>(*form, "BitBtn1")->click();

    EXPECT_EQ(settings.ReadString(Keys::Name(1), QString()), QStringLiteral("Ada"));
    EXPECT_EQ(settings.ReadString(Keys::Name(2), QString()), QStringLiteral("Bo"));
    // A typed 0 is written as 3 laps when the match starts.
    EXPECT_EQ(settings.ReadInteger(Keys::Laps, 0), 3) << "0 laps becomes 3";
    EXPECT_EQ(settings.ReadInteger(Keys::ScreenSize, -1), ScreenSize640x480);
    EXPECT_EQ(settings.ReadInteger(Keys::Score(1), -1), 0);
    // Slot 1 was never moved, so it is written as track 0.
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(1), -1), 0);
    ASSERT_EQ(races->races.size(), 1u);
    EXPECT_TRUE(races->races[0].smallScreen);
}

// Each case scripts the laps of every race; the runner sums them into the Score keys, and the form
// reads the totals after the match. Player 1's win shows in green, player 2's in red, "Tied!" in
// black.
TEST_F(RaceStartTest, TheWinnerPanelAndTheBonusTotals)
{
    struct Case
    {
        const char *what;
        int racesInMatch;
        std::vector<std::pair<int, int>> laps;
        QString winner; // empty: no panel
        QColor colour;
    };
    const Case cases[] = {
        {"one race decided", 1, {{2, 1}}, QStringLiteral("Ada"), QColor(0, 128, 0)},
        {"6:6 over four races", 4, {{3, 0}, {0, 3}, {3, 0}, {0, 3}}, QString(), {}},
        {"7:6", 4, {{3, 0}, {0, 3}, {3, 0}, {1, 3}}, QStringLiteral("Ada"), QColor(0, 128, 0)},
        {"6:7", 4, {{3, 0}, {0, 3}, {3, 1}, {0, 3}}, QStringLiteral("Bo"), QColor(255, 0, 0)},
        {"7:7", 4, {{3, 1}, {0, 3}, {3, 0}, {1, 3}}, QStringLiteral("Tied!"), QColor(0, 0, 0)},
        {"no laps", 2, {{0, 0}, {0, 0}}, QString(), {}},
    };
    MakeTracks(1);
    // Each case builds a new form and runner, but the settings store is shared and never reset
    // here, so each case's scores start from the last case's totals unless the form clears them at
    // the start.
    for (const Case &c : cases) {
        const auto form = MakeForm();
        races->lapsPerRace = c.laps;
        races->bonusPerRace = 5;
        Find<QLineEdit>(*form, "EditPlayer1")->setText(QStringLiteral("Ada"));
        Find<QLineEdit>(*form, "EditPlayer2")->setText(QStringLiteral("Bo"));
        Find<QLineEdit>(*form, "EditLaps")->setText(QStringLiteral("3"));
        Find<QLineEdit>(*form, "EditRaces")->setText(QString::number(c.racesInMatch));
        Find<QPushButton>(*form, "BitBtn1")->click();

        auto *panel = Find<QWidget>(*form, "PanelWinner");
        // isHidden, not isVisible: the form is never shown, so isVisible would be false even for a
        // panel that was made visible.
        EXPECT_EQ(!panel->isHidden(), !c.winner.isEmpty()) << c.what;
        if (!c.winner.isEmpty()) {
            auto *label = Find<QLabel>(*form, "LabelWinner");
            EXPECT_EQ(label->text(), c.winner) << c.what;
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour) << c.what;
        }
        // Total bonus is the per-race bonus times the races, right-aligned in 8 characters: 4
        // races give "      20" and "      40".
        EXPECT_EQ(Find<QLabel>(*form, "Labelcar1BonusScore")->text(),
                  QStringLiteral("%1").arg(5 * c.racesInMatch, 8))
            << c.what;
        EXPECT_EQ(Find<QLabel>(*form, "Labelcar2BonusScore")->text(),
                  QStringLiteral("%1").arg(10 * c.racesInMatch, 8))
            << c.what;
    }
}

// A player who leaves the name empty is "Player 1" or "Player 2" wherever a name is
// shown; the name box and the settings keep what was typed.
TEST_F(RaceStartTest, ABlankNameIsShownAsPlayerOneOrTwoAndKeptAsTyped)
{
    // The player with more laps wins and alone gets one 30000 ms lap, so exactly one record is
    // written, and its holder is the blank-named player.
    struct Case
    {
        const char *typed1;
        const char *typed2;
        std::pair<int, int> laps;
        QString winner;
        QString holder;
    };
    const Case cases[] = {
        {"", "Bo", {2, 1}, QStringLiteral("Player 1"), QStringLiteral("Player 1")},
        {"Ada", "", {0, 2}, QStringLiteral("Player 2"), QStringLiteral("Player 2")},
    };
    MakeTracks(1);
    for (const Case &c : cases) {
        // The records file is deleted between cases, so the first case's record does not count in
        // the second.
        QFile::remove(QDir(folder.path()).filePath(QLatin1String(LapRecordsFileName)));
        const auto form = MakeForm();
        races->lapsPerRace = {c.laps};
        // The winner by laps gets the single lap; the other player gets none.
        races->lapTimesPerRace = {{c.laps.first > c.laps.second ? std::vector<std::int32_t>{30000}
                                                                 : std::vector<std::int32_t>{},
                                   c.laps.first > c.laps.second ? std::vector<std::int32_t>{}
                                                                 : std::vector<std::int32_t>{30000}}};
        auto *edit1 = Find<QLineEdit>(*form, "EditPlayer1");
        auto *edit2 = Find<QLineEdit>(*form, "EditPlayer2");
        edit1->setText(QLatin1String(c.typed1));
        edit2->setText(QLatin1String(c.typed2));
        Find<QPushButton>(*form, "BitBtn1")->click();

        EXPECT_EQ(Find<QLabel>(*form, "LabelWinner")->text(), c.winner) << c.typed1 << "/" << c.typed2;
        // Read from the file the race just wrote; one record means the blank-named player's lap
        // alone was kept.
        const QList<LapRecord> records = LapRecordsFile().read().records.all();
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.front().player, c.holder);
        EXPECT_EQ(edit1->text(), QLatin1String(c.typed1));
        EXPECT_EQ(edit2->text(), QLatin1String(c.typed2));
        const Settings settings;
        // The default "?" would show if the key were missing; an empty string means the blank name
        // was written as typed.
        EXPECT_EQ(settings.ReadString(Keys::Name(1), QStringLiteral("?")), QLatin1String(c.typed1));
        EXPECT_EQ(settings.ReadString(Keys::Name(2), QStringLiteral("?")), QLatin1String(c.typed2));
    }
}

// The winner's box lies inside the form, apart from every other control, and the winner's name inside
// the box: a long one is cut, its tip whole. Run at scale 1 and, as its own test, at scale 2.
TEST_F(RaceStartTest, TheWinnerBoxStaysInsideTheFormAndTheNameInsideTheBox)
{
    // Only player 1 is named, so player 1 wins 2:1 and the long name is the winner's.
    MakeTracks(1);
    const QString longName = QStringLiteral("Bartholomew the Magnificent of Skarvel");
    const auto form = MakeForm();
    races->lapsPerRace = {{2, 1}};
    Find<QLineEdit>(*form, "EditPlayer1")->setText(longName);
    // Shown first so that layout and isVisible give real geometry.
    form->show();
    Find<QPushButton>(*form, "BitBtn1")->click();

    auto *panel = Find<QWidget>(*form, "PanelWinner");
    ASSERT_TRUE(panel->isVisible());
    // The panel's rectangle in form coordinates, to compare with the form's rect and with other
    // controls.
    const QRect box(panel->mapTo(form.get(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(form->rect().contains(box));
    // Only the panel's visible siblings are compared; controls in other containers lie inside
    // those containers.
    for (const QWidget *other : form->findChildren<QWidget *>()) {
        if (other == panel || !other->isVisible() || other->parentWidget() != panel->parentWidget())
            continue;
        const QRect at(other->mapTo(form.get(), QPoint(0, 0)), other->size());
        EXPECT_FALSE(at.intersects(box)) << qPrintable(other->objectName());
    }
    for (const char *name : {"LabelMatch", "LabelWinner"}) {
        auto *label = Find<QLabel>(*form, name);
        EXPECT_TRUE(panel->rect().contains(label->geometry())) << name;
        // The displayed text must fit the label's content width, so a long name has to be
        // shortened, not clipped.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width()) << name;
    }
    auto *winner = Find<QLabel>(*form, "LabelWinner");
    // The shown text differs from the full name but keeps its first word, and the full name is in
    // the tooltip.
    EXPECT_NE(winner->text(), longName);
    EXPECT_TRUE(winner->text().startsWith(QStringLiteral("Bartholomew"))) << qPrintable(winner->text());
    EXPECT_EQ(winner->toolTip(), longName);
}

// The runner throws on the first race; the click returns only after the message box is answered.
TEST_F(RaceStartTest, ARaceThatCannotRunIsReportedAndTheFormComesBack)
{
    MakeTracks(1);
    const auto form = MakeForm();
    form->show();
    // Set after MakeForm because races points at the runner that form owns.
    races->fail = true;
    QString shown;
    AnswerMessageBoxes(shown);
    Find<QPushButton>(*form, "BitBtn1")->click();
    EXPECT_EQ(shown, QStringLiteral("The race could not start."));
    EXPECT_TRUE(form->isVisible());
}

// Raw profile strings, written past the typed Settings writers so out-of-range and unparsable text
// can be stored. From the cases: laps clamp to 1..50 and unparsable laps become 5; races clamp to
// 1..20 and "12abc" becomes 1; screen size clamps to 0..1 and unparsable becomes 1; devices 0 to 4
// read KeyBoard, Mouse, Joy Stick 1, Joy Stick 2 and Computer, other numbers read "none", and
// unparsable text, including 2147483648, reads KeyBoard.
TEST_F(RaceStartTest, SettingsOutOfRangeAreShownAndWrittenWithinTheirControlsRange)
{
    struct Case
    {
        const char *laps, *races, *screenSize, *device1, *device2; // as the file holds them
        QString shownLaps, shownRaces;
        int screenItem;
        QString shownDevice1, shownDevice2;
    };
    const Case cases[] = {
        {"-5", "99", "7", "9", "-1", QStringLiteral("1"), QStringLiteral("20"), 1, QStringLiteral("none"),
         QStringLiteral("none")},
        {"0", "0", "-3", "3", "0", QStringLiteral("1"), QStringLiteral("1"), 0, QStringLiteral("Joy Stick 2"),
         QStringLiteral("KeyBoard")},
        {"51", "21", "0", "4", "1", QStringLiteral("50"), QStringLiteral("20"), 0, QStringLiteral("Computer"),
         QStringLiteral("Mouse")},
        {"3", "2", "1", "5", "4", QStringLiteral("3"), QStringLiteral("2"), 1, QStringLiteral("none"),
         QStringLiteral("Computer")},
        {"many", "12abc", "big", "x", "2", QStringLiteral("5"), QStringLiteral("1"), 1,
         QStringLiteral("KeyBoard"), QStringLiteral("Joy Stick 1")},
        {"50", "20", "1", "2147483648", "1", QStringLiteral("50"), QStringLiteral("20"), 1,
         QStringLiteral("KeyBoard"), QStringLiteral("Mouse")},
    };
    MakeTracks(1);
    const QString ini = win::ProfilePath(QStringLiteral("Skarvel.ini"));
    for (const Case &c : cases) {
        const QString what = QStringLiteral("Laps=%1 Races=%2 ScreenSize=%3 devices %4 %5")
                                 .arg(QLatin1String(c.laps), QLatin1String(c.races), QLatin1String(c.screenSize),
                                      QLatin1String(c.device1), QLatin1String(c.device2));
        // Removed before each case so no key from the last case survives.
        QFile::remove(ini);
        // Only the first write is fatal: if the profile cannot be written at all, the later checks
        // would be meaningless.
        ASSERT_TRUE(win::WritePrivateProfileString(QStringLiteral("Laps"), QStringLiteral("Laps"),
                                                   QLatin1String(c.laps), ini));
        win::WritePrivateProfileString(QStringLiteral("Match"), QStringLiteral("Races"), QLatin1String(c.races), ini);
        win::WritePrivateProfileString(QStringLiteral("Trace"), QStringLiteral("ScreenSize"),
                                       QLatin1String(c.screenSize), ini);
        win::WritePrivateProfileString(QStringLiteral("Player1"), QStringLiteral("InputDevice"),
                                       QLatin1String(c.device1), ini);
        win::WritePrivateProfileString(QStringLiteral("Player2"), QStringLiteral("InputDevice"),
                                       QLatin1String(c.device2), ini);

        const auto form = MakeForm();
        EXPECT_EQ(Find<QLineEdit>(*form, "EditLaps")->text(), c.shownLaps) << qPrintable(what);
        EXPECT_EQ(Find<QLineEdit>(*form, "EditRaces")->text(), c.shownRaces) << qPrintable(what);
        EXPECT_EQ(form->findChild<RadioGroup *>(QStringLiteral("RGscreenSize"))->itemIndex(), c.screenItem)
            << qPrintable(what);
        EXPECT_EQ(Find<QLabel>(*form, "LabelP1input")->text(), c.shownDevice1) << qPrintable(what);
        EXPECT_EQ(Find<QLabel>(*form, "LabelP2input")->text(), c.shownDevice2) << qPrintable(what);

        Find<QPushButton>(*form, "BitBtn1")->click();
        const Settings settings;
        // After Start, the settings hold the clamped values the form showed, not the raw ones.
        EXPECT_EQ(settings.ReadInteger(Keys::Laps, -1), c.shownLaps.toInt()) << qPrintable(what);
        EXPECT_EQ(settings.ReadInteger(Keys::Races, -1), c.shownRaces.toInt()) << qPrintable(what);
        EXPECT_EQ(settings.ReadInteger(Keys::ScreenSize, -1), c.screenItem) << qPrintable(what);
        // The runner runs once for each race shown, so the clamped count is the count raced.
        EXPECT_EQ(races->races.size(), static_cast<std::size_t>(c.shownRaces.toInt())) << qPrintable(what);
        // The start-up form never writes the devices: the steering setup owns them.
        EXPECT_EQ(settings.ReadString(Keys::InputDevice(1), QString()), QLatin1String(c.device1)) << qPrintable(what);
    }
}

// Picks 5, 4, 3, 2 for slots 1 to 4; the second form reads them back from the settings.
TEST_F(RaceStartTest, StartKeepsThePicksOfEverySlot)
{
    MakeTracks(6);
    const auto form = MakeForm();
    const int picks[] = {5, 4, 3, 2};
    for (int slot = 1; slot <= 4; ++slot)
        Find<QScrollBar>(*form, QStringLiteral("ScrollBar%1").arg(slot).toLatin1().constData())->setValue(picks[slot - 1]);
    Find<QPushButton>(*form, "BitBtn1")->click();

    const Settings settings;
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(slot), -1), picks[slot - 1]) << slot;
    const auto reopened = MakeForm();
    EXPECT_EQ(reopened->RaceTrack(), (std::array<int, 5>{0, 5, 4, 3, 2}));
}

// Track 2 is all plain grass, so its course has no closed loop; tracks 0 and 1 are the default
// course.
TEST_F(RaceStartTest, AMatchOnATrackThatIsNoClosedCourseIsRefusedNamingTheSlotAndTheTrack)
{
    MakeTracks(3);
    TTrackRec grass = DefaultTrack();
    for (int cell = 0; cell < TrackCells; ++cell)
        SetTileCode(grass, cell, Tile::PlainGrass);
    SetTrackName(grass, QStringLiteral("My new Track"));
    WriteTrack(2, grass);

    struct Case
    {
        const char *what;
        int races;
        bool cycle;
        int slot1, slot2, slot3;
        QString refusal; // empty: the match runs
    };
    // Slots raced: without cycling, slot 1 alone; with cycling over n races, slots 1 to min(n, 4).
    // Case 3 races slots 1 and 2, never slot 3's grass; case 4 races slot 1 (track 1) four times.
    const Case cases[] = {
        {"the only slot raced", 1, false, 2, 0, 0,
         QStringLiteral("The track \"My new Track\" picked for race slot 1 cannot be raced: its course is not a "
                        "closed loop.")},
        {"the third slot of a cycling match", 3, true, 0, 1, 2,
         QStringLiteral("The track \"My new Track\" picked for race slot 3 cannot be raced: its course is not a "
                        "closed loop.")},
        {"a slot the cycling match never reaches", 2, true, 0, 1, 2, QString()},
        {"a slot a match on the first track never uses", 4, false, 1, 2, 2, QString()},
    };
    for (const Case &c : cases) {
        const Settings settings;
        // Set anew each case because a match that runs clears it; after a refusal, 7 shows nothing
        // was written.
        settings.WriteInteger(Keys::Score(1), 7);
        const auto form = MakeForm();
        form->show();
        Find<QLineEdit>(*form, "EditRaces")->setText(QString::number(c.races));
        // The radio buttons are set on every case, since each case builds a new form.
        Find<QRadioButton>(*form, c.cycle ? "RadioButtonCycle" : "RadioButtonSel")->setChecked(true);
        Find<QScrollBar>(*form, "ScrollBar1")->setValue(c.slot1);
        Find<QScrollBar>(*form, "ScrollBar2")->setValue(c.slot2);
        Find<QScrollBar>(*form, "ScrollBar3")->setValue(c.slot3);
        QString shown;
        AnswerMessageBoxes(shown);
        Find<QPushButton>(*form, "BitBtn1")->click();
        EXPECT_EQ(shown, c.refusal) << c.what;
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(races->races.size(), static_cast<std::size_t>(c.races)) << c.what;
            continue;
        }
        // A refusal comes before any race: the runner is never called and the form stays shown.
        EXPECT_TRUE(races->races.empty()) << c.what;
        EXPECT_TRUE(form->isVisible()) << c.what;
        EXPECT_EQ(settings.ReadInteger(Keys::Score(1), 0), 7) << c.what << ": nothing is written";
    }
}

// A course whose road looks whole but on which no lap could ever count is refused too, saying what
// to change; a closed course with road off it is raced.
TEST_F(RaceStartTest, ACourseOnWhichNoLapCanCountIsRefusedSayingWhatToChange)
{
    // Each case writes a full tile layout named "Odd" over track 0, then starts a one-race match
    // on slot 1.
    MakeTracks(1);
    struct Case
    {
        const char *what;
        std::array<std::int32_t, TrackCells> tiles;
        QString refusal; // empty: the match runs
    };
    const Case cases[] = {
        {"a north-south straight at the start",
         {12, 12, 12, 12, 12, 12, 3, 4, 12, 12, 12, 1, 7, 4, 12, 12, 12, 5, 2, 12},
         QStringLiteral("The track \"Odd\" picked for race slot 1 cannot be raced: its start cell (row 4, column 3) "
                        "holds a north-south straight, beside which the finish line would stand: lay a west-east "
                        "straight, a curve or a crossing there.")},
        {"the road running into the side of the start curve",
         {12, 12, 12, 12, 12, 12, 3, 6, 4, 12, 12, 5, 12, 5, 12, 12, 1, 1, 2, 12},
         QStringLiteral("The track \"Odd\" picked for race slot 1 cannot be raced: its road runs into the west side "
                        "of the start cell (row 4, column 3), where that tile has no road: lay a tile there that "
                        "joins the road up.")},
        {"a curve after the start curve",
         {12, 12, 12, 12, 12, 12, 12, 3, 4, 12, 12, 12, 5, 5, 12, 12, 12, 1, 2, 12},
         QStringLiteral("The track \"Odd\" picked for race slot 1 cannot be raced: the finish line would stand "
                        "beside the road of the curve in row 4, column 4, after the start cell: lay a west-east "
                        "straight or a crossing there.")},
        {"stray road inside the oval", {3, 6, 6, 6, 4, 5, 5, 1, 12, 5, 5, 12, 12, 12, 5, 1, 6, 6, 6, 2}, QString()},
    };
    for (const Case &c : cases) {
        // Value-initialised, so every field but the tiles and the name is zero.
        TTrackRec track{};
        track.Tiles = c.tiles;
        SetTrackName(track, QStringLiteral("Odd"));
        WriteTrack(0, track);
        const auto form = MakeForm();
        form->show();
        QString shown;
        AnswerMessageBoxes(shown);
        Find<QPushButton>(*form, "BitBtn1")->click();
        EXPECT_EQ(shown, c.refusal) << c.what;
        // A refused course runs no race; the last case runs its one race.
        EXPECT_EQ(races->races.size(), c.refusal.isEmpty() ? 1u : 0u) << c.what;
    }
}

// From the cases: missing keys give unchecked and 80; "1" and "7" check the box, "0" and "x" do
// not; volume clamps to 0..100 and "12abc" gives 80.
TEST_F(RaceStartTest, TheWindowChoiceAndTheVolumeAreShownAndPassedToTheRace)
{
    struct Case
    {
        const char *windowed, *volume; // as the file holds them; nullptr: missing
        bool shownWindowed;
        int shownVolume;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, 80}, {"1", "35", true, 35},     {"0", "150", false, 100},
        {"7", "-4", true, 0},          {"x", "12abc", false, 80},
    };
    MakeTracks(1);
    const QString ini = win::ProfilePath(QStringLiteral("Skarvel.ini"));
    for (const Case &c : cases) {
        const std::string what =
            std::string(c.windowed ? c.windowed : "-") + ' ' + (c.volume ? c.volume : "-");
        // Removed first, so a key from the last case cannot stand in for one this case leaves
        // missing.
        QFile::remove(ini);
        if (c.windowed)
            win::WritePrivateProfileString(QStringLiteral("Display"), QStringLiteral("Windowed"),
                                           QLatin1String(c.windowed), ini);
        if (c.volume)
            win::WritePrivateProfileString(QStringLiteral("Sound"), QStringLiteral("Volume"),
                                           QLatin1String(c.volume), ini);
        const auto form = MakeForm();
        auto *window = Find<QCheckBox>(*form, "CheckBoxWindow");
        auto *volume = Find<QSlider>(*form, "TrackBarVolume");
        EXPECT_EQ(window->text(), QStringLiteral("&Window")) << what;
        EXPECT_EQ(window->isChecked(), c.shownWindowed) << what;
        EXPECT_EQ(volume->value(), c.shownVolume) << what;
        EXPECT_EQ(volume->maximum(), 100) << what;

        // The runner reads Keys::Windowed and Keys::Volume as the race starts, so these checks
        // show the form wrote the shown values before racing.
        Find<QPushButton>(*form, "BitBtn1")->click();
        ASSERT_EQ(races->races.size(), 1u) << what;
        EXPECT_EQ(races->races[0].windowed, c.shownWindowed) << what;
        EXPECT_EQ(races->races[0].volume, c.shownVolume) << what;

        // What the player changes reaches the next race.
        window->click();
        volume->setValue(55);
        Find<QPushButton>(*form, "BitBtn1")->click();
        ASSERT_EQ(races->races.size(), 2u) << what;
        EXPECT_EQ(races->races[1].windowed, !c.shownWindowed) << what;
        EXPECT_EQ(races->races[1].volume, 55) << what;
        // The stored window choice is the string "0" or "1".
        EXPECT_EQ(Settings().ReadString(Keys::Windowed, QString()),
                  QLatin1String(c.shownWindowed ? "0" : "1"))
            << what;
    }
}

// Player 2's device is the computer and player 2 has no name. Without cycling both races run on
// slot 1, track 1: 31000, 29000 and 30000 for Ada, 33000 and 28500 for player 2, then 27000 and 0.
// The best is 27000; the 0 is not counted as a lap, and the file ends with the one record, track 1
// at 800 x 600.
TEST_F(RaceStartTest, EachRacesBestLapsBecomeTheRecordsShownUnderTheTracksPreview)
{
    MakeTracks(2);
    const Settings settings;
    settings.WriteInteger(Keys::InputDevice(2), DeviceComputer);
    const auto form = MakeForm();
    races->lapTimesPerRace = {{{31000, 29000, 30000}, {33000, 28500}}, {{27000, 0}, {}}};
    Find<QLineEdit>(*form, "EditPlayer1")->setText(QStringLiteral("Ada"));
    Find<QLineEdit>(*form, "EditRaces")->setText(QStringLiteral("2"));
    Find<QScrollBar>(*form, "ScrollBar1")->setValue(1);
    Find<QScrollBar>(*form, "ScrollBar2")->setValue(0);
    auto *record1 = Find<QLabel>(*form, "LabelRecord1");
    auto *record2 = Find<QLabel>(*form, "LabelRecord2");
    // Before any race there is no record, so the label and its tooltip are empty.
    EXPECT_EQ(record1->text(), QString()) << "no laps yet";
    EXPECT_EQ(record1->toolTip(), QString());

    Find<QPushButton>(*form, "BitBtn1")->click();
    const LapRecord best{1, QStringLiteral("Track 1"), ScreenSize800x600, 27000, QStringLiteral("Ada")};
    EXPECT_EQ(LapRecordsFile().read().records.all(), QList<LapRecord>{best});
    // 27000 ms is shown as 0:27.00 with the holder's name on the next line.
    EXPECT_EQ(record1->text(), QStringLiteral("Best lap 0:27.00\nAda"));
    EXPECT_EQ(record2->text(), QString()) << "slot 2 shows track 0, which has no record";
    // With two tracks slot 3 shows track 1 as slot 1 does, so it shows the same record.
    EXPECT_EQ(Find<QLabel>(*form, "LabelRecord3")->text(), record1->text()) << "slot 3 shows track 1 too";

    // Records are kept for each screen size apart.
    form->findChild<QRadioButton *>(QStringLiteral("item0"))->click();
    EXPECT_EQ(record1->text(), QString());
    // Entry 2 serves this runner's third race; player 2's 39990 beats Ada's 40000.
    races->lapTimesPerRace.push_back({{40000}, {39990}}); // the third race the runner has run
    Find<QLineEdit>(*form, "EditRaces")->setText(QStringLiteral("1"));
    Find<QPushButton>(*form, "BitBtn1")->click();
    // The blank name shows as "Player 2", cut to fit the label; the full line with "(computer)"
    // goes in the tooltip.
    EXPECT_TRUE(record1->text().startsWith(QStringLiteral("Best lap 0:39.99\nPlayer 2"))) << "cut to the label";
    EXPECT_EQ(record1->toolTip(), QStringLiteral("Best lap 0:39.99 by Player 2 (computer)"));
    // Back at item1 (800 x 600), the earlier record returns.
    form->findChild<QRadioButton *>(QStringLiteral("item1"))->click();
    EXPECT_EQ(record1->text(), QStringLiteral("Best lap 0:27.00\nAda"));

    // Moving a slot to the track, or opening the form again, shows its record.
    Find<QScrollBar>(*form, "ScrollBar2")->setValue(1);
    EXPECT_EQ(record2->text(), record1->text());
    // The new form opens at the screen size last raced, 640 x 480, so it shows that size's record.
    const auto reopened = MakeForm();
    EXPECT_EQ(Find<QLabel>(*reopened, "LabelRecord1")->toolTip(),
              QStringLiteral("Best lap 0:39.99 by Player 2 (computer)"))
        << "the last match was raced at 640 x 480";
}

TEST_F(RaceStartTest, ABadRecordsFileIsRefusedWithAMessageAndKeptAside)
{
    MakeTracks(1);
    // The same path LapRecordsFile reads, built from the fixture folder and LapRecordsFileName.
    const QString records = QDir(folder.path()).filePath(QLatin1String(LapRecordsFileName));
    const auto put = [&](const QByteArray &bytes) {
        QFile file(records);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const QString refusal =
        QStringLiteral("The lap records file \"%1\" was refused (not a lap records file). It was "
                       "kept as \"%2\", and new records start from now.");
    // Text that is not a records file at all, written before the form exists.
    put("my best laps, by hand");
    QString shown;
    // Armed before MakeForm because the refusal box appears while the form is being built.
    AnswerMessageBoxes(shown);
    const auto form = MakeForm();
    // The bad file is kept beside it with ".bad" added, and the box names both paths.
    EXPECT_EQ(shown, refusal.arg(records, records + QStringLiteral(".bad")));
    EXPECT_EQ(FileBytes(records + QStringLiteral(".bad")), QByteArray("my best laps, by hand"));

    // Spoilt while the form is up, the file is found bad when the race's laps are kept: the match
    // runs to its end, the message follows it, and the new file holds the lap.
    form->show();
    // Replaced while the form is up; this text is refused as a records file of another version.
    put("{}");
    races->lapTimesPerRace = {{{25000}, {}}, {{26000}, {}}};
    Find<QLineEdit>(*form, "EditRaces")->setText(QStringLiteral("2"));
    // Cleared so the first refusal's text cannot pass this check.
    shown.clear();
    AnswerMessageBoxes(shown);
    Find<QPushButton>(*form, "BitBtn1")->click();
    EXPECT_EQ(races->races.size(), 2u);
    // ".bad" already exists, so this one is kept as ".bad.2"; the box comes only after both races
    // have run.
    EXPECT_EQ(shown, QStringLiteral("The lap records file \"%1\" was refused (not a lap records file of this "
                                    "version). It was kept as \"%2\", and new records start from now.")
                         .arg(records, records + QStringLiteral(".bad.2")));
    EXPECT_EQ(FileBytes(records + QStringLiteral(".bad.2")), QByteArray("{}"));
    // Both races run on track 0; the new file keeps the better lap, 25000.
    EXPECT_EQ(
        LapRecordsFile().read().records.best(0, QStringLiteral("Track 0"), ScreenSize800x600)->milliseconds,
        25000);
}

// Stored picks are 3, 2, 1, 0; slot 4 is moved to 2 on the form only. Deleting track 1 renumbers
// tracks 2 and 3 down by one.
TEST_F(RaceStartTest, TracksDeletedInTheEditorTakeThePicksAlong)
{
    MakeTracks(4);
    const Settings settings;
    for (int slot = 1; slot <= 4; ++slot)
        settings.WriteInteger(Keys::RaceTrack(slot), 4 - slot); // 3, 2, 1, 0
    const auto form = MakeForm();
    ConnectModalForms(*form);
    form->show();
    Find<QScrollBar>(*form, "ScrollBar4")->setValue(2); // picked on the form, not yet stored

    // In the editor: to track 1, delete it (answering Yes), close.
    QTimer player;
    // Counts the editor steps taken; each timer tick takes at most one step.
    int step = 0;
    // Every 10 ms: answer any visible box with Yes and return; otherwise find the visible editor
    // and take the next step.
    QObject::connect(&player, &QTimer::timeout, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                box->button(QMessageBox::Yes)->click();
                return;
            }
        }
        QWidget *editor = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("sk2::TTrackEdit") && widget->isVisible())
                editor = widget;
        }
        if (!editor)
            return;
        const auto button = [editor](const char *name) {
            return editor->findChild<QPushButton *>(QLatin1String(name));
        };
        // Step 0 moves the editor to track 1; step 1 deletes it; later ticks close the editor once
        // the deletion has left three tracks.
        switch (step++) {
        case 0:
            button("BitBtnNext")->click();
            break;
        case 1:
            // Deferred, so this tick returns before the delete's confirm box starts its own modal
            // loop; a later tick answers it with Yes.
            QTimer::singleShot(0, button("BitBtnDelete"), &QPushButton::click); // asks, in a box of its own
            break;
        default:
            // Waits until the deletion is done before closing.
            if (TrackCount() == 3)
                button("BitBtnClose")->click();
        }
    });
    player.start(10);
    // Returns only when the editor closes, since the player timer keeps ticking inside its modal
    // loop.
    Find<QToolButton>(*form, "BitBtnEdit")->click();
    player.stop();

    ASSERT_EQ(TrackCount(), 3);
    // Slot 1's track 3 becomes 2, slot 2's track 2 becomes 1, slot 3's deleted track 1 becomes 0,
    // and slot 4's unstored form pick 2 becomes 1.
    EXPECT_EQ(form->RaceTrack(), (std::array<int, 5>{0, 2, 1, 0, 1}));
    for (int slot = 1; slot <= 4; ++slot)
        EXPECT_EQ(Find<QScrollBar>(*form, QStringLiteral("ScrollBar%1").arg(slot).toLatin1().constData())
                      ->maximum(),
                  2);
    // The labels keep the old names: slot 1 now points at "Track 3" and slot 4 at "Track 2".
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack1")->text(), QStringLiteral("Track 3"));
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack3")->text(), QStringLiteral("Track 0"));
    EXPECT_EQ(Find<QLabel>(*form, "LabelTrack4")->text(), QStringLiteral("Track 2"));
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(1), -1), 2);
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(3), -1), 0);
    // The stored pick of slot 4 was 0, not the form's unstored 2, and it stays 0.
    EXPECT_EQ(settings.ReadInteger(Keys::RaceTrack(4), -1), 0);
}
