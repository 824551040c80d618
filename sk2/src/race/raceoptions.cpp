// SPDX-License-Identifier: GPL-3.0-or-later
// The player's window and sound choices in the race: the form shows full screen or in a window as
// Display/Windowed says, the sound plays at Sound/Volume, and the race's own keys switch both while
// it runs. And what the players feel: a pad rumbles when its car hits a wall or a cone.
#include "race/racecaru2.h"

#include "core/sk2settings.h"
#include "dgc/window/screenview.h"
#include "win/input/keystatefeeder.h"

#include "ui_skrace2game.h"

#include <QKeyEvent>

namespace sk2::race {

namespace {
const QSize SmallPicture(640, 480);
const QSize LargePicture(800, 600);

// A wall is felt harder and longer than a cone.
struct HitRumble
{
    double strength;
    int milliseconds;
};
constexpr HitRumble WallRumble{0.7, 180};
constexpr HitRumble ConeRumble{0.35, 90};
} // namespace

void Tskrace2game::ShowWindowAsChosen()
{
    if (m_platform.display)
        return;
    // The title shows once the player switches to a window, whichever way the race began.
    setWindowTitle(QStringLiteral("Skarvel II"));
    dgc::DGCScreenView &view = *ui->DGCScreen1View;
    view.SetPictureSize(DGCScreen1.DisplayMode() == dgc::dm640x480x8 ? SmallPicture : LargePicture);
    view.SetWindowed(Settings().ReadBool(Keys::Windowed, RaceDefaults::Windowed));
}

void Tskrace2game::SetVolumeAsChosen()
{
    DGCAudio1->SetVolume(Settings().ReadInteger(Keys::Volume, RaceDefaults::Volume));
}

bool Tskrace2game::RaceKeyPressed(const QKeyEvent &event)
{
    // A held key repeats: one press switches once.
    if (event.isAutoRepeat())
        return false;
    const bool alt = event.modifiers().testFlag(Qt::AltModifier);
    switch (m_raceKeys.CommandFor(win::VirtualKeyOfEvent(event), alt)) {
    case RaceCommand::SwitchWindow:
        SwitchWindow();
        return true;
    case RaceCommand::SwitchMute:
        SwitchMute();
        return true;
    case RaceCommand::None:
        break;
    }
    return false;
}

void Tskrace2game::SwitchWindow()
{
    if (m_platform.display)
        return;
    dgc::DGCScreenView &view = *ui->DGCScreen1View;
    view.SetWindowed(!view.IsWindowed());
}

void Tskrace2game::SwitchMute()
{
    DGCAudio1->SetMuted(!DGCAudio1->Muted());
}

void Tskrace2game::FeelHit(int player, CarHit hit)
{
    TInputDevice *device = player == 1 ? Input1.get() : Input2.get();
    if (!device)
        return;
    const HitRumble rumble = hit == CarHit::Wall ? WallRumble : ConeRumble;
    device->Rumble(rumble.strength, rumble.milliseconds);
}

win::InputServices Tskrace2game::RaceInputServices()
{
    const win::InputServices services = m_platform.input ? *m_platform.input : m_systemInput->Services();
    if (m_platform.display)
        return services;
    // Mouse steering measures and re-centres the pointer in picture pixels, over the race.
    m_picturePointer = std::make_unique<PicturePointer>(services.pointer, *ui->DGCScreen1View);
    return win::InputServices{services.keys, *m_picturePointer, services.joysticks, services.trace};
}

} // namespace sk2::race
