// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/keybox.h"
#include "setup/forms/setupform.h"
#include "win/input/padwatch.h"
#include "win/input/scriptedinput.h"
#include "win/profile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace sk2;

namespace {

// Answers every message box that opens while it lives with one button (or by closing it with its
// title bar's button when no button is given), and remembers what the boxes said.
class MessageBoxAnswerer
{
public:
    // A 10 ms timer polls the top-level widgets. It keeps firing inside the nested event loop a
    // modal box runs, so it can answer boxes opened from within a click that has not yet returned.
    // Text, title and icon are recorded before answering. A box lacking the requested button is
    // closed instead. Polling stops when the object and its timer are destroyed.
    explicit MessageBoxAnswerer(std::optional<QMessageBox::StandardButton> answer)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible())
                    continue;
                texts.append(box->text());
                titles.append(box->windowTitle());
                icons.append(box->icon());
                if (answer && box->button(*answer))
                    box->button(*answer)->click();
                else
                    box->close();
            }
        });
        m_timer.start(10);
    }
    // The three lists grow together, one entry per box answered, in the order the boxes were seen.
    QStringList texts;
    QStringList titles;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};

// Key codes in box order: player 1's Left, Right, Gas, Brakes, Fire 1, Fire 2, then player 2's.
using TwelveKeys = std::array<int, KeyBoxCount>;
// These are the codes the form proposes when no settings file exists.
const TwelveKeys DefaultKeys{37, 39, 38, 40, 50, 51, 68, 70, 65, 83, 90, 88};

// The key = value lines of one section of an ini text, in file order.
std::vector<std::string> SectionLines(const QByteArray &ini, const QString &section)
{
    std::vector<std::string> lines;
    bool inside = false;
    // Trimming removes the CR of CR LF endings and any indentation. A header line turns capture on
    // only when it names the wanted section, ignoring case, and off otherwise. Lines before the
    // first header are ignored because inside starts false, and blank lines are skipped.
    for (const QByteArray &raw : ini.split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inside = line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
        else if (inside && !line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// The keys the form writes for a player: the nine steering keys, then the computer's skill.
std::vector<std::string> SteeringLines(const TwelveKeys &keys, int player, int sensitivity, int topSpeed,
                                       int device, int skill = SkillMedium)
{
    // The lines come in the order the form writes into an empty section: the key lines, then
    // Sensitivity, TopSpeed, InputDevice and Skill. player is 0 or 1, and its keys start at
    // keys[player * KeysPerPlayer].
    const char *names[] = {"KeyLeft", "KeyRight", "KeyUp", "KeyDown", "KeyFire1", "KeyFire2"};
    std::vector<std::string> lines;
    for (int i = 0; i < KeysPerPlayer; ++i)
        lines.push_back(std::string(names[i]) + '=' + std::to_string(keys[player * KeysPerPlayer + i]));
    lines.push_back("Sensitivity=" + std::to_string(sensitivity));
    lines.push_back("TopSpeed=" + std::to_string(topSpeed));
    lines.push_back("InputDevice=" + std::to_string(device));
    lines.push_back("Skill=" + std::to_string(skill));
    return lines;
}

class SetupFormTest : public testing::Test
{
protected:
    // The settings folder is redirected to one temporary folder and the working folder to another,
    // so Skarvel.ini and keylist.txt land where the tests can read them and vanish afterwards.
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid() && m_workDir.isValid());
        win::SetWindowsDirectory(m_settingsDir.path());
        m_oldWorkDir = QDir::currentPath();
        QDir::setCurrent(m_workDir.path());
    }
    void TearDown() override
    {
        // The old working folder is restored here, before the temporary folders are destroyed
        // along with the members.
        QDir::setCurrent(m_oldWorkDir);
        win::SetWindowsDirectory(QString());
    }

    QString IniPath() const { return m_settingsDir.filePath(QStringLiteral("Skarvel.ini")); }
    void WriteIni(const QByteArray &text)
    {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadIni() const
    {
        QFile file(IniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString KeyListPath() const { return m_workDir.filePath(QStringLiteral("keylist.txt")); }

    // The index follows the box order of TwelveKeys; the object names are used as the form spells
    // them, and a missing box yields null.
    static KeyBox *Box(TSetupForm &form, int boxIndex)
    {
        const char *names[] = {"KeyLeft1", "KeyRight1", "KeyGas1", "KeyBrake1",  "KeyFire1_1", "KeyFire2_1",
                               "KeyLeft2", "KeyRight2", "KeyGas2", "KeyBrakes2", "KeyFire1_2", "KeyFire2_2"};
        return form.findChild<KeyBox *>(QLatin1String(names[boxIndex]));
    }
    static QRadioButton *DeviceButton(TSetupForm &form, int player, int device)
    {
        // The device picks the pattern and the player fills %1; e.g. names[2] with player 2 gives
        // "RBDevJoyStick1_2".
        const char *names[] = {"RBDevKeyBoard%1", "RBDevMouse%1", "RBDevJoyStick1_%1", "RBDevJoyStick2_%1",
                               "RBDevComputer%1"};
        return form.findChild<QRadioButton *>(QString::fromLatin1(names[device]).arg(player));
    }
    static QComboBox *SkillBox(TSetupForm &form, int player)
    {
        return form.findChild<QComboBox *>(QStringLiteral("Skill%1").arg(player));
    }
    static QSlider *Slider(TSetupForm &form, const char *name)
    {
        return form.findChild<QSlider *>(QLatin1String(name));
    }
    static void Click(TSetupForm &form, const char *button)
    {
        QTest::mouseClick(form.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    // A box's index is the key code itself, because each box lists all 256 codes in order.
    static void SetKeys(TSetupForm &form, const TwelveKeys &keys)
    {
        for (int i = 0; i < KeyBoxCount; ++i)
            Box(form, i)->setCurrentIndex(keys[i]);
    }

private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    QString m_oldWorkDir;
};

// The pixels of one key-box item as the box draws it, in two-colour text so that the ink has exactly
// the colour the text is drawn in.
QImage DrawnItem(KeyBox *box, int index, bool selected)
{
    // Antialiasing is turned off so glyph pixels take exactly the pen colour and HasColour can
    // look for exact values; the font change stays on the box.
    QFont font = box->font();
    font.setStyleStrategy(QFont::NoAntialias);
    box->setFont(font);
    QImage image(120, box->itemHeight(), QImage::Format_RGB32);
    // Magenta marks pixels the item leaves unpainted, which the tests use to check that the whole
    // item is filled.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    // paintItem draws into the image directly, so the form need not be shown.
    box->paintItem(painter, index, image.rect(), selected);
    return image;
}

bool HasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only the low 24 bits are compared, so alpha never affects a match.
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                return true;
        }
    }
    return false;
}

// Where an item has ink, whatever its colour.
QImage InkOf(const QImage &item)
{
    // The top-right pixel is taken as background, since the text is not expected to reach that
    // corner. Every pixel that differs becomes 1 in the mono image, so two drawings compare by
    // shape alone.
    const QRgb background = item.pixel(item.width() - 1, 0);
    QImage ink(item.size(), QImage::Format_Mono);
    for (int y = 0; y < item.height(); ++y) {
        for (int x = 0; x < item.width(); ++x)
            ink.setPixel(x, y, item.pixel(x, y) != background);
    }
    return ink;
}

// Lines of a file that held some of the keys before: those keep their places, the rest follow.
std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    // Sorting both sides makes the comparison ignore order, as the lines a file already held keep
    // their places.
    std::sort(lines.begin(), lines.end());
    return lines;
}

} // namespace

TEST_F(SetupFormTest, WithoutASettingsFileBothPlayersStartOnTheKeyboardWithTheProposedKeys)
{
    TSetupForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Steering Setup"));
    EXPECT_EQ(form.size(), QSize(601, 361));
    ASSERT_EQ(form.KeyList().size(), 256);
    for (int i = 0; i < KeyBoxCount; ++i) {
        KeyBox *box = Box(form, i);
        ASSERT_TRUE(box) << i;
        EXPECT_EQ(box->count(), 256) << i;
        EXPECT_EQ(box->itemText(255), form.KeyList()[255]) << i;
        EXPECT_EQ(box->currentIndex(), DefaultKeys[i]) << i;
        EXPECT_TRUE(box->isEnabled()) << i;
        // Only the first four boxes of each player are visible; the two fire boxes exist but stay
        // hidden.
        EXPECT_EQ(box->isVisibleTo(&form), i % KeysPerPlayer < 4) << i << ": the fire boxes stay hidden";
    }
    for (int player = 1; player <= 2; ++player) {
        EXPECT_TRUE(DeviceButton(form, player, DeviceKeyboard)->isChecked());
        for (int device = DeviceKeyboard; device <= DeviceJoystick2; ++device)
            EXPECT_TRUE(DeviceButton(form, player, device)->isEnabled()) << player << ' ' << device;
    }
    for (const char *name : {"Sensitive1", "Sensitive2"}) {
        EXPECT_EQ(Slider(form, name)->value(), 25);
        EXPECT_EQ(Slider(form, name)->maximum(), 150);
        EXPECT_EQ(Slider(form, name)->tickInterval(), 5);
    }
    for (const char *name : {"TopSpeed1", "TopSpeed2"}) {
        EXPECT_EQ(Slider(form, name)->value(), 10);
        EXPECT_EQ(Slider(form, name)->maximum(), 25);
        EXPECT_EQ(Slider(form, name)->tickInterval(), 1);
    }
    // The twelve proposed codes are all different, and each is marked as used.
    EXPECT_EQ(DistinctKeyCount(form.UsedKeys()), 12);
    for (const int code : DefaultKeys)
        EXPECT_TRUE(form.UsedKeys()[code]) << code;
    EXPECT_FALSE(QFile::exists(IniPath())) << "opening writes nothing";
}

TEST_F(SetupFormTest, KeyConflictWarningDependsOnWhoUsesTheKeyboard)
{
    struct Case
    {
        const char *what;
        int device1, device2;
        TwelveKeys keys;
        bool warned;
    };
    // The expected warnings compare the distinct codes across all twelve boxes with six per
    // keyboard player. So 11 < 12 warns, 6 ≥ 6 passes, 5 < 6 warns, and with nobody on the
    // keyboard there is no warning.
    const TwelveKeys elevenDistinct{37, 39, 38, 40, 50, 51, 37, 70, 65, 83, 90, 88};
    // Player 1's boxes, though disabled, make up the sixth distinct key in the first of these.
    const TwelveKeys sixWithOthersBoxes{1, 1, 1, 1, 1, 1, 65, 65, 66, 67, 68, 69};
    const TwelveKeys fiveDistinct{65, 65, 66, 67, 68, 69, 65, 65, 66, 67, 68, 69};
    const TwelveKeys allAlike{65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65, 65};
    const Case cases[] = {
        {"both keyboard, twelve keys", DeviceKeyboard, DeviceKeyboard, DefaultKeys, false},
        {"both keyboard, one shared", DeviceKeyboard, DeviceKeyboard, elevenDistinct, true},
        {"mouse and keyboard, six", DeviceMouse, DeviceKeyboard, sixWithOthersBoxes, false},
        {"mouse and keyboard, five", DeviceMouse, DeviceKeyboard, fiveDistinct, true},
        {"keyboard and joystick, six", DeviceKeyboard, DeviceJoystick2, sixWithOthersBoxes, false},
        {"keyboard and joystick, five", DeviceKeyboard, DeviceJoystick1, fiveDistinct, true},
        {"neither on the keyboard", DeviceJoystick1, DeviceMouse, allAlike, false},
    };
    for (const Case &c : cases) {
        // Removing the settings file between cases lets every form start from the proposed keys.
        QFile::remove(IniPath());
        TSetupForm form;
        form.show();
        DeviceButton(form, 1, c.device1)->click();
        DeviceButton(form, 2, c.device2)->click();
        SetKeys(form, c.keys);

        // The answerer must exist before the click, because a modal warning blocks the click until
        // it is answered.
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        Click(form, "BitBtn1");
        if (c.warned) {
            EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("keyboard assignment error or conflict")})
                << c.what;
            EXPECT_EQ(answerer.icons.value(0), QMessageBox::Warning) << c.what;
        } else {
            EXPECT_TRUE(answerer.texts.isEmpty()) << c.what;
        }
        // Answered with OK or not asked, the choices are saved as they are.
        EXPECT_EQ(form.result(), QDialog::Accepted) << c.what;
        const QByteArray ini = ReadIni();
        // 25 and 10 are the untouched slider values; the keys are written as chosen, even when
        // they conflict.
        EXPECT_EQ(SectionLines(ini, QStringLiteral("Player1")), SteeringLines(c.keys, 0, 25, 10, c.device1))
            << c.what;
        EXPECT_EQ(SectionLines(ini, QStringLiteral("Player2")), SteeringLines(c.keys, 1, 25, 10, c.device2))
            << c.what;
    }
}

TEST_F(SetupFormTest, AWarningAnsweredWithCancelOrClosedWritesNothing)
{
    // The first round answers with Cancel; the second has no button to press, so the box is closed
    // from its title bar.
    for (const std::optional<QMessageBox::StandardButton> answer :
         {std::optional(QMessageBox::Cancel), std::optional<QMessageBox::StandardButton>()}) {
        TSetupForm form;
        form.show();
        // Box 6 is player 2's left box; code 37 repeats player 1's left key, leaving 11 distinct
        // keys and so a warning.
        Box(form, 6)->setCurrentIndex(37); // player 2 steers left with player 1's key
        MessageBoxAnswerer answerer(answer);
        Click(form, "BitBtn1");
        EXPECT_EQ(answerer.texts.size(), 1);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
        // Declining the warning writes neither the settings nor the key list.
        EXPECT_FALSE(QFile::exists(IniPath()));
        EXPECT_FALSE(QFile::exists(KeyListPath()));
    }
}

TEST_F(SetupFormTest, AMouseOrJoystickServesOnePlayerAndOnlyKeyboardPlayersEditKeys)
{
    TSetupForm form;
    form.show();
    auto enabledOfPlayer2 = [&] {
        QList<bool> enabled;
        for (int device = DeviceKeyboard; device <= DeviceJoystick2; ++device)
            enabled.append(DeviceButton(form, 2, device)->isEnabled());
        return enabled;
    };
    // Hidden fire boxes included, all six of a player's boxes go together.
    auto keyBoxesEnabled = [&](int player) {
        QList<bool> enabled;
        for (int i = 0; i < KeysPerPlayer; ++i)
            enabled.append(Box(form, (player - 1) * KeysPerPlayer + i)->isEnabled());
        return enabled;
    };
    const QList<bool> allOn(KeysPerPlayer, true), allOff(KeysPerPlayer, false);

    // In the player 2 list (keyboard, mouse, joystick 1, joystick 2), the device player 1 takes is
    // greyed out, and player 1's own key boxes switch off.
    QTest::mouseClick(DeviceButton(form, 1, DeviceJoystick1), Qt::LeftButton);
    EXPECT_EQ(enabledOfPlayer2(), (QList<bool>{true, true, false, true}));
    EXPECT_EQ(keyBoxesEnabled(1), allOff);
    EXPECT_EQ(keyBoxesEnabled(2), allOn);

    QTest::mouseClick(DeviceButton(form, 1, DeviceMouse), Qt::LeftButton);
    EXPECT_EQ(enabledOfPlayer2(), (QList<bool>{true, false, true, true}));

    QTest::mouseClick(DeviceButton(form, 1, DeviceKeyboard), Qt::LeftButton);
    EXPECT_EQ(enabledOfPlayer2(), (QList<bool>{true, true, true, true}));
    EXPECT_EQ(keyBoxesEnabled(1), allOn);

    // Player 2's choice limits player 1 the same way, and the keyboard stays open to both.
    QTest::mouseClick(DeviceButton(form, 2, DeviceJoystick2), Qt::LeftButton);
    EXPECT_FALSE(DeviceButton(form, 1, DeviceJoystick2)->isEnabled());
    EXPECT_TRUE(DeviceButton(form, 1, DeviceKeyboard)->isEnabled());
    EXPECT_EQ(keyBoxesEnabled(2), allOff);
}

TEST_F(SetupFormTest, StoredValuesOutsideTheirRangesAreKeptAsTheyWere)
{
    // InputDevice=7 matches none of player 2's buttons, and codes 300 and -5 fall outside the 256
    // entries.
    WriteIni("[Player1]\nInputDevice=2\nKeyLeft=300\nKeyFire2=-5\n"
             "[Player2]\nInputDevice=7\nKeyLeft=65\nKeyRight=65\n");
    TSetupForm form;
    form.show();

    EXPECT_TRUE(DeviceButton(form, 1, DeviceJoystick1)->isChecked());
    EXPECT_FALSE(DeviceButton(form, 2, DeviceJoystick1)->isEnabled());
    for (int device = DeviceKeyboard; device <= DeviceJoystick2; ++device)
        EXPECT_FALSE(DeviceButton(form, 2, device)->isChecked()) << device;
    // Every box is off: player 1 is on joystick 1 and player 2 is on no keyboard.
    for (int i = 0; i < KeyBoxCount; ++i)
        EXPECT_FALSE(Box(form, i)->isEnabled()) << i;
    EXPECT_EQ(Box(form, 0)->currentIndex(), -1);
    EXPECT_EQ(Box(form, 5)->currentIndex(), -1);
    // Codes outside the list bind no listed key: 39, 38, 40, 50 of player 1 and 65, 83, 90, 88 of
    // player 2 remain.
    EXPECT_EQ(DistinctKeyCount(form.UsedKeys()), 8);

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    Click(form, "BitBtn1");
    EXPECT_TRUE(answerer.texts.isEmpty()) << "nobody is on the keyboard";
    const QByteArray ini = ReadIni();
    // The unreadable codes are written back unchanged. Player 2 keeps its two 65s from the file
    // and takes the proposed codes for the rest, and device 7 is kept.
    EXPECT_EQ(Sorted(SectionLines(ini, QStringLiteral("Player1"))),
              Sorted(SteeringLines({300, 39, 38, 40, 50, -5}, 0, 25, 10, DeviceJoystick1)));
    EXPECT_EQ(Sorted(SectionLines(ini, QStringLiteral("Player2"))),
              Sorted(SteeringLines({0, 0, 0, 0, 0, 0, 65, 65, 65, 83, 90, 88}, 1, 25, 10, 7)));
}

TEST_F(SetupFormTest, SlidersAndKeysChosenByThePlayerAreSaved)
{
    // The file holds 400 and -3; the sliders show them clamped to 150 and 0, and those clamped
    // values are what gets saved.
    WriteIni("[Player1]\nSensitivity=400\nTopSpeed=-3\n");
    TSetupForm form;
    form.show();
    EXPECT_EQ(Slider(form, "Sensitive1")->value(), 150) << "the bar holds no more";
    EXPECT_EQ(Slider(form, "TopSpeed1")->value(), 0);
    Slider(form, "Sensitive2")->setValue(75);
    Slider(form, "TopSpeed2")->setValue(25);
    // Player 1's gas box moves from 38 to 32, which frees 38.
    Box(form, 2)->setCurrentIndex(32);
    Box(form, 10)->setCurrentIndex(50); // player 2's fire 1 takes player 1's

    EXPECT_TRUE(form.UsedKeys()[32]);
    EXPECT_FALSE(form.UsedKeys()[38]);
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    Click(form, "BitBtn1");
    // Code 50 now appears in two boxes, so only eleven distinct keys remain and a warning follows.
    EXPECT_EQ(answerer.texts.size(), 1) << "eleven distinct keys";
    const QByteArray ini = ReadIni();
    EXPECT_EQ(Sorted(SectionLines(ini, QStringLiteral("Player1"))),
              Sorted(SteeringLines({37, 39, 32, 40, 50, 51}, 0, 150, 0, DeviceKeyboard)));
    EXPECT_EQ(Sorted(SectionLines(ini, QStringLiteral("Player2"))),
              Sorted(SteeringLines({0, 0, 0, 0, 0, 0, 68, 70, 65, 83, 50, 88}, 1, 75, 25, DeviceKeyboard)));
}

TEST_F(SetupFormTest, CancelWritesTheNumberedKeyListButNotTheSettings)
{
    TSetupForm form;
    form.show();
    Box(form, 0)->setCurrentIndex(65);
    Click(form, "BitBtn2");
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(IniPath()));

    // The Cancel button writes keylist.txt into the working folder.
    QFile file(KeyListPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The file ends with '\n', so splitting leaves an empty 257th piece.
    ASSERT_EQ(lines.size(), 257) << "256 lines, each ended by CR LF";
    EXPECT_EQ(lines[0], " \r");
    EXPECT_EQ(lines[38], "38Up\r");
    EXPECT_EQ(lines[256], "");
}

TEST_F(SetupFormTest, EscapeIsCancelButTheTitleBarCloseWritesNothing)
{
    {
        TSetupForm form;
        form.show();
        // close() acts like the title bar button: the form is rejected and no key list is written.
        form.close();
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(QFile::exists(KeyListPath()));
    }
    TSetupForm form;
    form.show();
    // Escape takes the Cancel path, so the key list is written but the settings are not.
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_TRUE(QFile::exists(KeyListPath()));
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(SetupFormTest, WriteFailuresAreShownAndTheFormStillCloses)
{
    // A folder where a file should be cannot be written over.
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    ASSERT_TRUE(QDir().mkpath(KeyListPath()));
    {
        TSetupForm form;
        form.show();
        MessageBoxAnswerer answerer(QMessageBox::Ok);
        Click(form, "BitBtn1");
        // OK still accepts the form after the failure is shown as a critical message naming the
        // settings file.
        EXPECT_EQ(answerer.texts, QStringList{QStringLiteral("Unable to write to Skarvel.ini.")});
        EXPECT_EQ(answerer.icons.value(0), QMessageBox::Critical);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    TSetupForm form;
    form.show();
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    Click(form, "BitBtn2");
    ASSERT_EQ(answerer.texts.size(), 1);
    // With Cancel, the failure message must name keylist.txt.
    EXPECT_TRUE(answerer.texts[0].contains(QStringLiteral("keylist.txt"))) << answerer.texts[0].toStdString();
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(SetupFormTest, BoundKeysAreDrawnGreenInItalicsWhereverTheyAreBound)
{
    // The form is never shown; items are painted straight into images.
    TSetupForm form;
    KeyBox *box = Box(form, 0);
    const QRgb green = qRgb(0, 128, 0), white = qRgb(255, 255, 255);
    // Player 2's fire key Z (90) is bound though its box is hidden.
    for (const int code : {37, 90, 51}) {
        EXPECT_TRUE(HasColour(DrawnItem(box, code, false), green)) << code;
        EXPECT_TRUE(HasColour(DrawnItem(box, code, true), white)) << code;
    }
    const QImage unbound = DrawnItem(box, 66, false);
    EXPECT_FALSE(HasColour(unbound, green));
    // Unbound text is black, and the item's background covers every pixel.
    EXPECT_TRUE(HasColour(unbound, qRgb(0, 0, 0)));
    EXPECT_FALSE(HasColour(unbound, Qt::magenta)) << "the whole item is filled";

    // indexOf finds the first "*n/a*" entry; it must lie past entry 0, which is the single space.
    const int nameless = static_cast<int>(form.KeyList().indexOf(QStringLiteral("*n/a*")));
    ASSERT_GT(nameless, 0);
    EXPECT_TRUE(HasColour(DrawnItem(box, nameless, false), qRgb(255, 255, 0)));

    // Rebinding player 2's fire key frees Z, which turns upright and black.
    const QImage boundZ = DrawnItem(box, 90, false);
    // Box 10 is player 2's first fire box; moving it from 90 to 66 frees 90 and binds 66.
    Box(form, 10)->setCurrentIndex(66);
    const QImage freeZ = DrawnItem(box, 90, false);
    EXPECT_FALSE(HasColour(freeZ, green));
    EXPECT_TRUE(HasColour(DrawnItem(box, 66, false), green));
    // Green gone, the shapes must still differ, because italic and upright glyphs cover different
    // pixels.
    EXPECT_NE(InkOf(boundZ), InkOf(freeZ)) << "italic letters have another shape";
}

TEST_F(SetupFormTest, TheComputerDrivesForEitherPlayerOrBothWithASkillKeptBesideTheDevice)
{
    // Device 4 is the computer and Skill=2 shows as "Hard"; player 2's Skill=9 lies past the last
    // level.
    WriteIni("[Player1]\nInputDevice=4\nSkill=2\n[Player2]\nSkill=9\n");
    TSetupForm form;
    form.show();
    EXPECT_TRUE(DeviceButton(form, 1, DeviceComputer)->isChecked());
    EXPECT_EQ(DeviceButton(form, 1, DeviceComputer)->text(), QStringLiteral("Computer"));
    EXPECT_TRUE(DeviceButton(form, 2, DeviceKeyboard)->isChecked());
    EXPECT_TRUE(SkillBox(form, 1)->isEnabled());
    EXPECT_EQ(SkillBox(form, 1)->currentText(), QStringLiteral("Hard"));
    EXPECT_FALSE(SkillBox(form, 2)->isEnabled()) << "player 2 is on the keyboard";
    // The out-of-range skill shows as the highest level even while its box is disabled.
    EXPECT_EQ(SkillBox(form, 2)->currentIndex(), SkillHard) << "a skill beyond the levels is the highest";
    for (int i = 0; i < KeyBoxCount; ++i)
        EXPECT_EQ(Box(form, i)->isEnabled(), i >= KeysPerPlayer) << i;

    // Both players may leave the driving to the computer, each at a skill of their own.
    QTest::mouseClick(DeviceButton(form, 2, DeviceComputer), Qt::LeftButton);
    EXPECT_TRUE(DeviceButton(form, 2, DeviceComputer)->isChecked());
    EXPECT_TRUE(DeviceButton(form, 1, DeviceComputer)->isEnabled());
    EXPECT_TRUE(SkillBox(form, 2)->isEnabled());
    EXPECT_FALSE(Box(form, KeysPerPlayer)->isEnabled());
    SkillBox(form, 2)->setCurrentIndex(SkillEasy);

    MessageBoxAnswerer answerer(QMessageBox::Ok);
    Click(form, "BitBtn1");
    EXPECT_TRUE(answerer.texts.isEmpty()) << "nobody is on the keyboard";
    const QByteArray ini = ReadIni();
    // Player 1's lines from the file keep their places, and the missing keys follow in the usual
    // order.
    EXPECT_EQ(SectionLines(ini, QStringLiteral("Player1")),
              (std::vector<std::string>{"InputDevice=4", "Skill=2", "KeyLeft=37", "KeyRight=39", "KeyUp=38",
                                        "KeyDown=40", "KeyFire1=50", "KeyFire2=51", "Sensitivity=25",
                                        "TopSpeed=10"}))
        << "keys already in the file keep their places";
    // Player 2's Skill line keeps its place, now 0 for Easy, and InputDevice is added last because
    // the file lacked it.
    EXPECT_EQ(SectionLines(ini, QStringLiteral("Player2")),
              (std::vector<std::string>{"Skill=0", "KeyLeft=68", "KeyRight=70", "KeyUp=65", "KeyDown=83",
                                        "KeyFire1=90", "KeyFire2=88", "Sensitivity=25", "TopSpeed=10",
                                        "InputDevice=4"}));

    // Back on the keyboard, the skill waits for the computer's next turn.
    TSetupForm again;
    again.show();
    QTest::mouseClick(DeviceButton(again, 1, DeviceKeyboard), Qt::LeftButton);
    EXPECT_FALSE(SkillBox(again, 1)->isEnabled());
    EXPECT_EQ(SkillBox(again, 1)->currentIndex(), SkillHard);
}

TEST_F(SetupFormTest, ThePadsConnectedAreListedByNameAndAPlayersMissingPadIsSaid)
{
    // Device 2 is joystick 1 for player 1, and device 3 is joystick 2 for player 2.
    WriteIni("[Player1]\nInputDevice=2\n[Player2]\nInputDevice=3\n");
    win::ScriptedJoysticks joysticks;
    win::PadWatch watch(joysticks);
    // The form learns about pads only through the watch passed here.
    TSetupForm form(nullptr, &watch);
    form.show();
    const auto label = [&form](const char *name) { return form.findChild<QLabel *>(QLatin1String(name)); };
    const auto isRed = [&](const char *name) {
        // Dark red marks a player whose chosen pad is missing.
        return label(name)->palette().color(QPalette::WindowText) == QColor(192, 0, 0);
    };
    EXPECT_EQ(label("LabelPads")->text(),
              QStringLiteral("No pad is connected: plug one in to steer with it."));
    EXPECT_EQ(label("LabelPad1")->text(), QStringLiteral("Joystick 1 is not connected"));
    EXPECT_EQ(label("LabelPad2")->text(), QStringLiteral("Joystick 2 is not connected"));
    EXPECT_TRUE(isRed("LabelPad1"));

    // Connecting a named stick changes nothing until look() is called, which refreshes the labels
    // and the button tooltip.
    joysticks.Connect(win::JOYSTICKID1).name = QStringLiteral("Xbox Wireless Controller");
    watch.look();
    EXPECT_EQ(label("LabelPads")->text(),
              QStringLiteral("Joystick 1: Xbox Wireless Controller     Joystick 2: not connected"));
    EXPECT_EQ(label("LabelPad1")->text(), QStringLiteral("Xbox Wireless Controller"));
    EXPECT_FALSE(isRed("LabelPad1"));
    EXPECT_TRUE(isRed("LabelPad2"));
    EXPECT_EQ(DeviceButton(form, 1, DeviceJoystick1)->toolTip(), QStringLiteral("Xbox Wireless Controller"));

    // What a player chooses decides what is said for that player.
    QTest::mouseClick(DeviceButton(form, 2, DeviceKeyboard), Qt::LeftButton);
    // A player on the keyboard or the computer gets an empty pad label.
    EXPECT_EQ(label("LabelPad2")->text(), QString());
    QTest::mouseClick(DeviceButton(form, 1, DeviceComputer), Qt::LeftButton);
    EXPECT_EQ(label("LabelPad1")->text(), QString());
    QTest::mouseClick(DeviceButton(form, 1, DeviceJoystick1), Qt::LeftButton);
    // Disconnecting the stick after player 1 picks it again brings back the red "not connected"
    // text on the next look().
    joysticks.Stick(win::JOYSTICKID1).connected = false;
    watch.look();
    EXPECT_EQ(label("LabelPad1")->text(), QStringLiteral("Joystick 1 is not connected"));
    EXPECT_TRUE(isRed("LabelPad1"));

    // Without a watch the form says nothing of pads.
    TSetupForm unwatched;
    EXPECT_EQ(unwatched.findChild<QLabel *>(QStringLiteral("LabelPads"))->text(), QString());
}
