// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/keystatefeeder.h"
#include "win/input/keytranslation.h"
#include "win/input/virtualkeys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace sk2::win {
namespace {

// The feeder holds a reference to keys, so keys must be declared first, since members are built in
// declaration order. Watch runs in the constructor body, after all three exist, so events sent to
// window update keys.
class KeyStateFeederTest : public testing::Test
{
protected:
    KeyStateFeederTest() { feeder.Watch(&window); }

    // Built by hand so that the auto-repeat flag can be set, and delivered straight to the window
    // the feeder watches.
    void SendKey(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&window, &event);
    }

    QWidget window;
    KeyStateTable keys;
    KeyStateFeeder feeder{keys};
};

// Four keys are held at once and releasing one leaves the other three down, as two players on one
// keyboard need.
TEST_F(KeyStateFeederTest, TwoPlayersHoldTheirKeysAtOnce)
{
    QTest::keyPress(&window, Qt::Key_Up);
    QTest::keyPress(&window, Qt::Key_A);
    QTest::keyPress(&window, Qt::Key_Left);
    QTest::keyPress(&window, Qt::Key_D);
    for (int vk : {VK_UP, int('A'), VK_LEFT, int('D')})
        EXPECT_TRUE(keys.IsKeyDown(vk)) << vk;

    QTest::keyRelease(&window, Qt::Key_Left);
    EXPECT_FALSE(keys.IsKeyDown(VK_LEFT));
    EXPECT_TRUE(keys.IsKeyDown('D'));
    EXPECT_TRUE(keys.IsKeyDown(VK_UP));
}

// Auto-repeat events are ignored in both directions. Had the repeated press counted, the single
// real release would leave VK_RIGHT down.
TEST_F(KeyStateFeederTest, RepeatsOfAHeldKeyNeitherPressNorRelease)
{
    QTest::keyPress(&window, Qt::Key_Right);
    SendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
    EXPECT_TRUE(keys.IsKeyDown(VK_RIGHT));
    SendKey(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    QTest::keyRelease(&window, Qt::Key_Right);
    EXPECT_FALSE(keys.IsKeyDown(VK_RIGHT)) << "one press, one release: the repeat must not hold it";
}

// With KeypadModifier, Key_4 gives VK_NUMPAD4 (VK_NUMPAD0 + 4) and not the top-row '4'.
TEST_F(KeyStateFeederTest, KeypadAndShiftedKeysGiveTheirKeysCode)
{
    QTest::keyPress(&window, Qt::Key_4, Qt::KeypadModifier);
    EXPECT_TRUE(keys.IsKeyDown(VK_NUMPAD0 + 4));
    EXPECT_FALSE(keys.IsKeyDown('4'));

    // "2" pressed, then Shift, then released as "@": the key "2" must come up again.
    QTest::keyPress(&window, Qt::Key_2);
    QTest::keyPress(&window, Qt::Key_Shift);
    EXPECT_TRUE(keys.IsKeyDown(VK_SHIFT));
    SendKey(QEvent::KeyRelease, Qt::Key_At, Qt::ShiftModifier, false);
    EXPECT_FALSE(keys.IsKeyDown('2'));
}

// Mouse buttons go into the same table under VK_LBUTTON and VK_RBUTTON, and each is held and
// released on its own.
TEST_F(KeyStateFeederTest, MouseButtonsAreKeysToo)
{
    QTest::mousePress(&window, Qt::LeftButton);
    EXPECT_TRUE(keys.IsKeyDown(VK_LBUTTON));
    QTest::mousePress(&window, Qt::RightButton);
    QTest::mouseRelease(&window, Qt::LeftButton);
    EXPECT_FALSE(keys.IsKeyDown(VK_LBUTTON));
    EXPECT_TRUE(keys.IsKeyDown(VK_RBUTTON));
    QTest::mouseRelease(&window, Qt::RightButton);
    EXPECT_FALSE(keys.IsKeyDown(VK_RBUTTON));
}

// A focus loss releases both keys and mouse buttons at once.
TEST_F(KeyStateFeederTest, LosingTheFocusReleasesEveryKey)
{
    QTest::keyPress(&window, Qt::Key_Up);
    QTest::mousePress(&window, Qt::LeftButton);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&window, &focusOut);
    EXPECT_FALSE(keys.IsKeyDown(VK_UP));
    EXPECT_FALSE(keys.IsKeyDown(VK_LBUTTON));
    // The release that comes later, when the focus is back, must not upset the count.
    QTest::keyRelease(&window, Qt::Key_Up);
    // After the stray release the count sits at zero, so one new press reads down again.
    QTest::keyPress(&window, Qt::Key_Up);
    EXPECT_TRUE(keys.IsKeyDown(VK_UP));
}

// Watching a second widget works alongside the first. The feeder records the key without
// swallowing the event, since the widget's own keyPressEvent still runs exactly once.
TEST_F(KeyStateFeederTest, TheWindowStillGetsEveryEvent)
{
    struct CountingWindow : QWidget
    {
        int keyPresses = 0;
        void keyPressEvent(QKeyEvent *) override { ++keyPresses; }
    } counting;
    feeder.Watch(&counting);
    QTest::keyPress(&counting, Qt::Key_Escape);
    EXPECT_EQ(counting.keyPresses, 1);
    EXPECT_TRUE(keys.IsKeyDown(VK_ESCAPE));
}

// When the input code names a key, it decides over the Qt key. Key_Shift gives the left or right
// code by code (42 or 54), and the layout's letter is ignored (30 gives 'A' even as Key_Q). Shared
// codes split on the Qt key: 75 gives VK_NUMPAD4 with Key_4 but VK_LEFT with Key_Left.
TEST(KeyTranslation, PhysicalKeysDecideWhereThePlatformNamesThem)
{
    struct Case
    {
        quint32 inputCode;
        int qtKey;
        int vk;
    };
    const Case cases[] = {
        {42, Qt::Key_Shift, VK_LSHIFT},
        {54, Qt::Key_Shift, VK_RSHIFT},
        {29, Qt::Key_Control, VK_LCONTROL},
        {97, Qt::Key_Control, VK_RCONTROL},
        {56, Qt::Key_Alt, VK_LMENU},
        {100, Qt::Key_AltGr, VK_RMENU},
        {3, Qt::Key_At, '2'},
        {30, Qt::Key_Q, 'A'}, // a French layout types Q there
        {75, Qt::Key_4, VK_NUMPAD0 + 4},
        {75, Qt::Key_Left, VK_LEFT},
        {76, Qt::Key_Clear, VK_CLEAR},
        {83, Qt::Key_Period, VK_DECIMAL},
        {83, Qt::Key_Delete, VK_DELETE},
        {105, Qt::Key_Left, VK_LEFT},
        {96, Qt::Key_Enter, VK_RETURN},
        {98, Qt::Key_Slash, VK_DIVIDE},
        {183, Qt::Key_F13, VK_F1 + 12},
        {194, Qt::Key_F24, VK_F24},
        {125, Qt::Key_Meta, VK_LWIN},
        {86, Qt::Key_Less, VK_OEM_102},
        {240, Qt::Key_Up, VK_UP}, // an input code this keyboard lacks: the Qt key decides
    };
    // The keypad flag is false in every case, so only the input code tells keypad keys apart here.
    for (const Case &c : cases)
        EXPECT_EQ(VirtualKeyOf({c.qtKey, false, c.inputCode}), c.vk) << c.inputCode;
}

// With input code 0, the Qt key and keypad flag decide. A shifted symbol gives the code of the key
// it sits on (Key_Asterisk without keypad gives '8'), and keys with no code, such as Key_VolumeUp,
// give 0.
TEST(KeyTranslation, QtKeysDecideWithoutAPhysicalKey)
{
    struct Case
    {
        int qtKey;
        bool keypad;
        int vk;
    };
    const Case cases[] = {
        {Qt::Key_A, false, 'A'},
        {Qt::Key_7, false, '7'},
        {Qt::Key_7, true, VK_NUMPAD0 + 7},
        {Qt::Key_Asterisk, true, VK_MULTIPLY},
        {Qt::Key_Asterisk, false, '8'},
        {Qt::Key_Plus, true, VK_ADD},
        {Qt::Key_Plus, false, VK_OEM_PLUS},
        {Qt::Key_Minus, true, VK_SUBTRACT},
        {Qt::Key_Question, false, VK_OEM_2},
        {Qt::Key_F12, false, VK_F1 + 11},
        {Qt::Key_Shift, false, VK_LSHIFT},
        {Qt::Key_Enter, true, VK_RETURN},
        {Qt::Key_PageDown, false, VK_NEXT},
        {Qt::Key_Home, true, VK_HOME},
        {Qt::Key_Space, false, VK_SPACE},
        {Qt::Key_VolumeUp, false, 0},
        {Qt::Key_unknown, false, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VirtualKeyOf({c.qtKey, c.keypad, 0}), c.vk) << std::hex << c.qtKey;
}

// Native scan codes count only on the xcb and wayland platforms (wayland-egl included); elsewhere
// the result is 0. The cases give 50 as 42, and 0 and 8 as 0.
TEST(KeyTranslation, NativeScanCodesNameKeysOnlyOnX11AndWayland)
{
    EXPECT_EQ(InputCodeOfNativeScanCode(50, QStringLiteral("xcb")), 42u);
    EXPECT_EQ(InputCodeOfNativeScanCode(50, QStringLiteral("wayland")), 42u);
    EXPECT_EQ(InputCodeOfNativeScanCode(50, QStringLiteral("wayland-egl")), 42u);
    EXPECT_EQ(InputCodeOfNativeScanCode(50, QStringLiteral("offscreen")), 0u);
    EXPECT_EQ(InputCodeOfNativeScanCode(0, QStringLiteral("xcb")), 0u);
    EXPECT_EQ(InputCodeOfNativeScanCode(8, QStringLiteral("xcb")), 0u);
}

} // namespace
} // namespace sk2::win
