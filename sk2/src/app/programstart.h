// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <memory>

class RaceRunner;

namespace sk2::win {
class PadWatch;
class SdlJoysticks;
} // namespace sk2::win

namespace sk2 {

class TAboutBox;
class TFormRaceDefine;

// The program block of sk2 from the splash on: the about box is shown modally, and when it closes the
// application takes its title and the start-up form is created as the main form, able to open the
// steering setup and the track editor. From then on the pads are watched, so that the steering setup
// always lists the pads connected at that moment.
//
// The about box runs in the application's own event loop, not in one of its own: when the session ends
// while it is up (QCoreApplication::exit from the signal watcher), the program ends there instead of
// going on to the main form.
class ProgramStart : public QObject
{
    Q_OBJECT

public:
    explicit ProgramStart(std::unique_ptr<RaceRunner> runner);
    ~ProgramStart() override;

    void start();

    TAboutBox *aboutBox() const { return m_aboutBox.get(); }
    TFormRaceDefine *mainForm() const { return m_mainForm.get(); }

private:
    void showMainForm();

    std::unique_ptr<RaceRunner> m_runner;
    std::unique_ptr<TAboutBox> m_aboutBox;
    std::unique_ptr<TFormRaceDefine> m_mainForm;
    std::unique_ptr<win::SdlJoysticks> m_joysticks;
    std::unique_ptr<win::PadWatch> m_padWatch;
};

// Lets the start-up form open the steering setup and the track editor, each owned by it and modal; the
// steering setup shows the pads of the watch, when there is one.
void ConnectModalForms(TFormRaceDefine &form, win::PadWatch *pads = nullptr);

} // namespace sk2
