// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/forms/setupform.h"

#include "controls/errorbox.h"
#include "controls/keybox.h"
#include "controls/question.h"
#include "setup/carpicture.h"
#include "setup/keyitemlook.h"
#include "setup/keylist.h"
#include "setup/padtexts.h"
#include "ui_setupform.h"
#include "win/input/padwatch.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>

#include <optional>

namespace sk2 {


namespace {

// A bare file name, so the key list is written to the current working folder, whatever that is
// when Cancel is pressed.
const QString KeyListFileName = QStringLiteral("keylist.txt");

} // namespace

// Order matters here. The device buttons are wired before FormCreate, so checking the stored
// devices runs DeviceChosen. The key boxes are wired only after it, so filling and loading them
// does not run UpdateUsedKeys once per change; CheckStoredDevices runs it once instead.
TSetupForm::TSetupForm(QWidget *parent, win::PadWatch *pads)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TSetupForm>())
    , m_pads(pads)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Locks the dialog to the size the designer layout gave it in setupUi.
    setFixedSize(size());
    // Centres the dialog on the screen's usable area. Without a screen it stays where Qt placed
    // it.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    ui->Image1->setPixmap(DrawCarPicture(QColor(0, 170, 0), 25));
    ui->Image2->setPixmap(DrawCarPicture(QColor(210, 0, 0), 26));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // Device buttons are connected first, so that checking the stored devices runs their actions.
    ConnectDeviceButton(ui->RBDevKeyBoard1, &TSetupForm::RBDevKeyBoard1Click);
    ConnectDeviceButton(ui->RBDevMouse1, &TSetupForm::RBDevMouse1Click);
    ConnectDeviceButton(ui->RBDevJoyStick1_1, &TSetupForm::RBDevJoyStick1_1Click);
    ConnectDeviceButton(ui->RBDevJoyStick2_1, &TSetupForm::RBDevJoyStick2_1Click);
    ConnectDeviceButton(ui->RBDevComputer1, &TSetupForm::RBDevComputer1Click);
    ConnectDeviceButton(ui->RBDevKeyBoard2, &TSetupForm::RBDevKeyBoard2Click);
    ConnectDeviceButton(ui->RBDevMouse2, &TSetupForm::RBDevMouse2Click);
    ConnectDeviceButton(ui->RBDevJoyStick1_2, &TSetupForm::RBDevJoyStick1_2Click);
    ConnectDeviceButton(ui->RBDevJoyStick2_2, &TSetupForm::RBDevJoyStick2_2Click);
    ConnectDeviceButton(ui->RBDevComputer2, &TSetupForm::RBDevComputer2Click);
    // Fills the key boxes, loads both players and checks their stored devices, which fires the
    // device handlers connected above.
    FormCreate();
    for (int player = 0; player < 2; ++player) {
        for (KeyBox *box : KeyBoxes(player)) {
            // The boxes list every player's keys whatever the device. Any selection change
            // recomputes the used-key flags and repaints every box.
            connect(box, &QComboBox::currentIndexChanged, this, &TSetupForm::KeyComboChange);
            connect(box, &KeyBox::drawItem, this, &TSetupForm::ComboDrawItem);
        }
    }
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TSetupForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TSetupForm::BitBtn2Click);
    // Without a watch nothing updates the pad texts, and ShowPads returns at once.
    if (m_pads)
        connect(m_pads, &win::PadWatch::padsChanged, this, &TSetupForm::ShowPads);
    ShowPads();
}

TSetupForm::~TSetupForm() = default;

// toggled fires for the button being unchecked as well as for the one being checked. Only the
// newly checked one runs its handler, so switching devices runs exactly one handler.
void TSetupForm::ConnectDeviceButton(QRadioButton *button, void (TSetupForm::*handler)())
{
    connect(button, &QRadioButton::toggled, this, [this, handler](bool checked) {
        if (checked)
            (this->*handler)();
    });
}

void TSetupForm::FormCreate()
{
    // 256 names, so a box's item index is the virtual-key code it names.
    m_keyList = BuildKeyList(UsKeyboardNames());
    for (int player = 0; player < 2; ++player) {
        for (KeyBox *box : KeyBoxes(player))
            box->addItems(m_keyList);
    }
    // Both players are read before any device button is checked. DeviceChosen for one player
    // changes the other player's buttons, and BitBtn1Click later relies on m_stored for both.
    for (int player = 0; player < 2; ++player)
        LoadPlayer(player);
    CheckStoredDevices();
}

void TSetupForm::LoadPlayer(int player)
{
    // The settings file counts players from 1.
    m_stored[player] = m_iniFile.Read(player + 1);
    const PlayerSteering &steering = m_stored[player];
    const auto boxes = KeyBoxes(player);
    for (int i = 0; i < KeysPerPlayer; ++i) {
        const int code = steering.keys[i];
        // A stored code outside 0..255 leaves the box with no selection (index -1). KeyCodeOf then
        // falls back to the stored code, so OK writes back, for example, a hand-edited 300
        // unchanged.
        boxes[i]->setCurrentIndex(code >= 0 && code < KeyCodeCount ? code : -1);
    }
    (player == 0 ? ui->Sensitive1 : ui->Sensitive2)->setValue(steering.sensitivity);
    (player == 0 ? ui->TopSpeed1 : ui->TopSpeed2)->setValue(steering.topSpeed);
    // A hand-edited skill is shown, and saved, as the nearest one the computer has.
    SkillBox(player)->setCurrentIndex(qBound(SkillEasy, steering.skill, SkillHard));
}

void TSetupForm::CheckStoredDevices()
{
    for (int player = 0; player < 2; ++player) {
        const int device = m_stored[player].inputDevice;
        // setChecked(true) on a button already checked emits no toggled, and an out-of-range
        // device checks nothing. The second loop therefore sets the boxes' enabled state from the
        // stored device in every case. An invalid device leaves both the key boxes and the skill
        // box disabled.
        if (device >= DeviceKeyboard && device <= DeviceComputer)
            DeviceButtons(player)[device]->setChecked(true);
    }
    for (int player = 0; player < 2; ++player) {
        SetKeyBoxesEnabled(player, m_stored[player].inputDevice == DeviceKeyboard);
        SkillBox(player)->setEnabled(m_stored[player].inputDevice == DeviceComputer);
    }
    // Run explicitly because the key boxes' change signals were not yet connected while they were
    // loaded.
    UpdateUsedKeys();
}

// Each of the ten handlers passes the 0-based player and the device code matching its button's
// place in DeviceButtons.
void TSetupForm::RBDevKeyBoard1Click()
{
    DeviceChosen(0, DeviceKeyboard);
}
void TSetupForm::RBDevMouse1Click()
{
    DeviceChosen(0, DeviceMouse);
}
void TSetupForm::RBDevJoyStick1_1Click()
{
    DeviceChosen(0, DeviceJoystick1);
}
void TSetupForm::RBDevJoyStick2_1Click()
{
    DeviceChosen(0, DeviceJoystick2);
}
void TSetupForm::RBDevComputer1Click()
{
    DeviceChosen(0, DeviceComputer);
}
void TSetupForm::RBDevKeyBoard2Click()
{
    DeviceChosen(1, DeviceKeyboard);
}
void TSetupForm::RBDevMouse2Click()
{
    DeviceChosen(1, DeviceMouse);
}
void TSetupForm::RBDevJoyStick1_2Click()
{
    DeviceChosen(1, DeviceJoystick1);
}
void TSetupForm::RBDevJoyStick2_2Click()
{
    DeviceChosen(1, DeviceJoystick2);
}

void TSetupForm::RBDevComputer2Click()
{
    DeviceChosen(1, DeviceComputer);
}

void TSetupForm::DeviceChosen(int player, int device)
{
    // A mouse or joystick serves one player only; the keyboard and the computer may serve both.
    const auto otherButtons = DeviceButtons(1 - player);
    // Walks the codes Mouse through Joystick2. For example, player 1 choosing Mouse disables
    // player 2's Mouse button and enables both joystick buttons. Choosing Keyboard or Computer
    // enables all three, since none equals the shared codes.
    for (int shared = DeviceMouse; shared <= DeviceJoystick2; ++shared)
        otherButtons[shared]->setEnabled(device != shared);
    SetKeyBoxesEnabled(player, device == DeviceKeyboard);
    SkillBox(player)->setEnabled(device == DeviceComputer);
    // A new device may switch a player's pad line between a joystick name, a missing-pad note and
    // nothing.
    ShowPads();
}

// Without a watch the form knows nothing of the pads and says nothing.
void TSetupForm::ShowPads()
{
    if (!m_pads)
        return;
    // Index 0 is Joystick 1, index 1 Joystick 2, with an empty name where no pad is connected.
    const QStringList &pads = m_pads->pads();
    ui->LabelPads->setText(PadListText(pads));
    for (int player = 0; player < 2; ++player) {
        const int device = CheckedDevice(player);
        QLabel *label = player == 0 ? ui->LabelPad1 : ui->LabelPad2;
        const QString text = PadStateText(device, pads);
        // The label shows as much of the text as fits, cut with an ellipsis; the tooltip keeps the
        // whole text.
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
        label->setToolTip(text);
        QPalette palette = label->palette();
        // Red only while the chosen joystick is missing. Otherwise the form's own text colour is
        // set back, so a pad plugged in again clears the warning.
        palette.setColor(QPalette::WindowText, IsMissingPad(device, pads)
                                                   ? QColor(192, 0, 0)
                                                   : this->palette().color(QPalette::WindowText));
        label->setPalette(palette);
        const auto buttons = DeviceButtons(player);
        // value() gives an empty string for a missing index, so a joystick button with no pad
        // behind it gets an empty tooltip.
        buttons[DeviceJoystick1]->setToolTip(pads.value(0));
        buttons[DeviceJoystick2]->setToolTip(pads.value(1));
    }
}

void TSetupForm::SetKeyBoxesEnabled(int player, bool enabled)
{
    for (KeyBox *box : KeyBoxes(player))
        box->setEnabled(enabled);
}

void TSetupForm::KeyComboChange()
{
    UpdateUsedKeys();
}

void TSetupForm::UpdateUsedKeys()
{
    // Flat index player * KeysPerPlayer + box: player 2's Gas box (player 1, box 2) lands at 8.
    // All twelve boxes count, enabled or not.
    std::array<int, KeyBoxCount> codes{};
    for (int player = 0; player < 2; ++player) {
        for (int box = 0; box < KeysPerPlayer; ++box)
            codes[player * KeysPerPlayer + box] = KeyCodeOf(player, box);
    }
    m_usedKeys = UsedKeysOf(codes);
    for (int player = 0; player < 2; ++player) {
        // Repaints every entry so the green italics follow the new flags in all boxes, not only in
        // the one that changed.
        for (KeyBox *box : KeyBoxes(player))
            box->redrawItems();
    }
}

void TSetupForm::ComboDrawItem(KeyBox *box, QPainter *painter, int index, const QRect &rect, bool selected)
{
    // Clears the item's rectangle with the painter's current brush before writing.
    painter->fillRect(rect, painter->brush());
    const QString text = box->itemText(index);
    // Guards index -1 and any index past the 256 flags, which draw as unbound.
    const bool used = index >= 0 && index < KeyCodeCount && m_usedKeys[index];
    const KeyItemLook look = LookOfKeyItem(used, selected, text);
    QFont font = painter->font();
    font.setItalic(look.italic);
    painter->setFont(font);
    painter->setPen(QColor(look.colour));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TSetupForm::BitBtn1Click()
{
    // Copies the checked devices into m_stored so SteeringOf writes them. A player with no checked
    // button keeps the device read at open.
    for (int player = 0; player < 2; ++player) {
        const int device = CheckedDevice(player);
        if (device >= 0)
            m_stored[player].inputDevice = device;
    }
    // Counted over all twelve boxes. Two keyboard players with eleven distinct codes, for example,
    // give 11 < 12 and raise the warning.
    const int distinctKeys = DistinctKeyCount(m_usedKeys);
    if (IsKeyboardConflict(m_stored[0].inputDevice, m_stored[1].inputDevice, distinctKeys)) {
        QMessageBox box(QMessageBox::Warning, tr("Warning"), tr("keyboard assignment error or conflict"),
                        QMessageBox::Ok | QMessageBox::Cancel, this);
        const std::optional<QMessageBox::StandardButton> answer = AskPlayer(box);
        // Unanswered (the session ended under the box): neither kept nor cancelled, nothing written.
        if (!answer)
            return;
        // Cancel, or any answer other than OK, closes the dialog as cancelled without writing
        // anything.
        if (*answer != QMessageBox::Ok) {
            reject();
            return;
        }
    }
    // SaveSettings catches and shows its own errors, so the dialog is accepted even when a write
    // failed.
    SaveSettings();
    accept();
}

void TSetupForm::SaveSettings()
{
    try {
        // Both players' nine keys are written before either skill. A throwing write stops the
        // rest, so no skill is written when any key write failed.
        for (int player = 0; player < 2; ++player)
            m_iniFile.Write(player + 1, SteeringOf(player));
        for (int player = 0; player < 2; ++player)
            m_iniFile.WriteSkill(player + 1, SteeringOf(player));
    } catch (const std::exception &error) {
        ShowErrorBox(this, error);
    }
}

void TSetupForm::BitBtn2Click()
{
    try {
        // The list is written even though Cancel keeps the settings. A failure is shown, and the
        // dialog is still rejected.
        SaveKeyListFile(NumberedKeyList(m_keyList), KeyListFileName);
    } catch (const std::exception &error) {
        ShowErrorBox(this, error);
    }
    reject();
}

void TSetupForm::keyPressEvent(QKeyEvent *event)
{
    // Escape presses Cancel, with all that Cancel does; closing by the title bar does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() emits clicked, so BitBtn2Click runs, key-list file included.
        ui->BitBtn2->click();
        return;
    }
    // Every other key, Escape with modifiers among them, gets the dialog's usual handling.
    QDialog::keyPressEvent(event);
}

std::array<KeyBox *, KeysPerPlayer> TSetupForm::KeyBoxes(int player) const
{
    if (player == 0)
        return {ui->KeyLeft1, ui->KeyRight1, ui->KeyGas1, ui->KeyBrake1, ui->KeyFire1_1, ui->KeyFire2_1};
    return {ui->KeyLeft2, ui->KeyRight2, ui->KeyGas2, ui->KeyBrakes2, ui->KeyFire1_2, ui->KeyFire2_2};
}

std::array<QRadioButton *, 5> TSetupForm::DeviceButtons(int player) const
{
    // The array index is the device code that DeviceChosen, CheckedDevice and CheckStoredDevices
    // use.
    if (player == 0)
        return {ui->RBDevKeyBoard1, ui->RBDevMouse1, ui->RBDevJoyStick1_1, ui->RBDevJoyStick2_1,
                ui->RBDevComputer1};
    return {ui->RBDevKeyBoard2, ui->RBDevMouse2, ui->RBDevJoyStick1_2, ui->RBDevJoyStick2_2,
            ui->RBDevComputer2};
}

QComboBox *TSetupForm::SkillBox(int player) const
{
    return player == 0 ? ui->Skill1 : ui->Skill2;
}

int TSetupForm::CheckedDevice(int player) const
{
    const auto buttons = DeviceButtons(player);
    // Returns the first checked button's code. When none is checked the result is -1, which
    // BitBtn1Click skips and which no joystick text matches.
    for (int device = 0; device < static_cast<int>(buttons.size()); ++device) {
        if (buttons[device]->isChecked())
            return device;
    }
    return -1;
}

int TSetupForm::KeyCodeOf(int player, int box) const
{
    const int index = KeyBoxes(player)[box]->currentIndex();
    // A selected index is the code itself, because item index equals virtual-key code.
    return index >= 0 ? index : m_stored[player].keys[box];
}

PlayerSteering TSetupForm::SteeringOf(int player) const
{
    // Starts from the stored values so the device set in BitBtn1Click is carried over.
    PlayerSteering steering = m_stored[player];
    for (int box = 0; box < KeysPerPlayer; ++box)
        steering.keys[box] = KeyCodeOf(player, box);
    steering.sensitivity = (player == 0 ? ui->Sensitive1 : ui->Sensitive2)->value();
    steering.topSpeed = (player == 0 ? ui->TopSpeed1 : ui->TopSpeed2)->value();
    // As in LoadPlayer, the box's item index is taken as the skill value itself.
    steering.skill = SkillBox(player)->currentIndex();
    return steering;
}

} // namespace sk2
