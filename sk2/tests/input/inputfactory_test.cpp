// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/inputfactory.h"
#include "input/joystickinput.h"
#include "input/keyboardinput.h"
#include "input/mouseinput.h"
#include "scriptedservices.h"
#include "win/input/virtualkeys.h"
#include "win/profile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sk2 {
namespace {

// Builds devices through CreateInputDevice on the scripted key table, pointer and joysticks from
// ScriptedServices, then checks the concrete type and the fields of what comes back.
class InputFactoryTest : public ScriptedServices
{
protected:
    // Sensitivity defaults to 25, the value ReadPlayerInput gives when nothing is stored; the six
    // keys are in the order left, right, up, down, fire 1, fire 2, as the first test reads them
    // back.
    PlayerInput Player(std::int32_t device, std::int32_t sensitivity = 25)
    {
        PlayerInput input;
        input.InputDevice = device;
        input.Sensitivity = sensitivity;
        input.Keys = {'D', 'F', 'A', 'S', 'Z', 'X'};
        return input;
    }
};

TEST_F(InputFactoryTest, TheKeyboardGetsThePlayersKeys)
{
    auto device = CreateInputDevice(Player(KeyboardDevice), Services());
    auto *keyboard = dynamic_cast<TKeyBoardInput *>(device.get());
    ASSERT_NE(keyboard, nullptr);
    EXPECT_TRUE(keyboard->Available);
    EXPECT_EQ(keyboard->KeyLeft, 'D');
    EXPECT_EQ(keyboard->KeyRight, 'F');
    EXPECT_EQ(keyboard->KeyUp, 'A');
    EXPECT_EQ(keyboard->KeyDown, 'S');
    EXPECT_EQ(keyboard->KeyFire1, 'Z');
    EXPECT_EQ(keyboard->KeyFire2, 'X');
}

TEST_F(InputFactoryTest, KeyCodesThatNameNoKeyAreNotCutIntoOnesThatDo)
{
    PlayerInput input = Player(KeyboardDevice);
    // 65536 + 'A' would become 'A' if cut to 16 bits, and -1 or 256 could wrap onto other keys;
    // with 'A' held, Left, Right and Up must stay false, while 255 is in range and survives as
    // KeyDown and the real 'A' fires Fire2.
    input.Keys = {-1, 65536 + 'A', 256, 255, 0, 'A'};
    auto device = CreateInputDevice(input, Services());
    auto *keyboard = dynamic_cast<TKeyBoardInput *>(device.get());
    ASSERT_NE(keyboard, nullptr);
    keys.Press('A');
    EXPECT_FALSE(keyboard->Left());
    EXPECT_FALSE(keyboard->Right());
    EXPECT_FALSE(keyboard->Up());
    EXPECT_EQ(keyboard->KeyDown, 255);
    EXPECT_TRUE(keyboard->Fire2());
}

TEST_F(InputFactoryTest, TheMouseRecentresWithTheSensitivityAsThreshold)
{
    // Sensitivity 40 becomes the mouse threshold, and the factory picks cursor mode 1, the mode
    // that recentres the pointer.
    auto device = CreateInputDevice(Player(MouseDevice, 40), Services());
    auto *mouse = dynamic_cast<TMouseInput *>(device.get());
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(mouse->CursorMode, 1);
    EXPECT_EQ(mouse->Threshold, 40);
    EXPECT_TRUE(mouse->Available);
}

TEST_F(InputFactoryTest, JoysticksOneAndTwo)
{
    // Only the second stick is plugged in, so Joystick1Device yields an unavailable stick with
    // JoyId 0 and Joystick2Device an available one with JoyId 1: the ids are zero-based.
    joysticks.Connect(win::JOYSTICKID2);
    for (const auto &[code, id, available] :
         {std::tuple{Joystick1Device, 0u, false}, {Joystick2Device, 1u, true}}) {
        auto device = CreateInputDevice(Player(code, 150), Services());
        auto *stick = dynamic_cast<TJoyStick *>(device.get());
        ASSERT_NE(stick, nullptr);
        EXPECT_EQ(stick->JoyId, id);
        EXPECT_EQ(stick->Available, available);
    }
    // Making the devices leaves the scripted capabilities of the connected stick as they were.
    EXPECT_EQ(joysticks.Stick(win::JOYSTICKID2).caps.wXmax, 65535u);
}

TEST_F(InputFactoryTest, ADeviceCodeOutside0To3GivesNoDevice)
{
    // Codes below 0 and above 3, however far out, give a null pointer rather than some fallback
    // device.
    for (std::int32_t code : {-1, 4, 1000})
        EXPECT_EQ(CreateInputDevice(Player(code), Services()), nullptr) << code;
}

class PlayerInputSettingsTest : public testing::Test
{
protected:
    // Each test gets an empty temporary folder as the Windows directory, so settings start with
    // nothing stored; TearDown points it back at an empty path.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        win::SetWindowsDirectory(m_folder.path());
    }
    void TearDown() override { win::SetWindowsDirectory(QString()); }

private:
    QTemporaryDir m_folder;
};

TEST_F(PlayerInputSettingsTest, MissingKeysGiveTheRaceDefaults)
{
    const Settings settings;
    const PlayerInput player1 = ReadPlayerInput(settings, 1);
    const PlayerInput player2 = ReadPlayerInput(settings, 2);
    EXPECT_EQ(player1.InputDevice, KeyboardDevice);
    EXPECT_EQ(player1.Sensitivity, 25);
    EXPECT_EQ(player1.Keys, RaceDefaults::SteeringKeys(1));
    EXPECT_EQ(player2.Keys, RaceDefaults::SteeringKeys(2));
}

TEST_F(PlayerInputSettingsTest, StoredValuesAreRead)
{
    const Settings settings;
    // Only player 2 is written; the last check shows player 1 still reading the default
    // sensitivity, so the settings keys are per player.
    settings.WriteInteger(Keys::InputDevice(2), MouseDevice);
    settings.WriteInteger(Keys::Sensitivity(2), 60);
    settings.WriteSteeringKeys(2, {win::VK_NUMPAD0 + 4, win::VK_NUMPAD0 + 6, win::VK_NUMPAD0 + 8,
                                   win::VK_NUMPAD0 + 2, win::VK_RETURN, win::VK_ADD});
    const PlayerInput player2 = ReadPlayerInput(settings, 2);
    EXPECT_EQ(player2.InputDevice, MouseDevice);
    EXPECT_EQ(player2.Sensitivity, 60);
    EXPECT_EQ(player2.Keys[0], win::VK_NUMPAD0 + 4);
    EXPECT_EQ(player2.Keys[5], win::VK_ADD);
    EXPECT_EQ(ReadPlayerInput(settings, 1).Sensitivity, 25) << "player 1 untouched";
}

} // namespace
} // namespace sk2
