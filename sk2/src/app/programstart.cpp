// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programstart.h"

#include "app/forms/aboutbox.h"
#include "app/forms/raceStart.h"
#include "app/racerunner.h"
#include "editor/forms/trackedit.h"
#include "setup/forms/setupform.h"
#include "win/input/padwatch.h"
#include "win/input/sdljoysticks.h"

#include <QApplication>

namespace sk2 {

ProgramStart::ProgramStart(std::unique_ptr<RaceRunner> runner)
    : m_runner(std::move(runner))
{}

ProgramStart::~ProgramStart() = default;

void ProgramStart::start()
{
    m_aboutBox = std::make_unique<TAboutBox>();
    m_aboutBox->setWindowModality(Qt::ApplicationModal);
    // At once, not queued: the main form must be up before the application sees its last window gone.
    connect(m_aboutBox.get(), &QDialog::finished, this, &ProgramStart::showMainForm);
    m_aboutBox->show();
}

void ProgramStart::showMainForm()
{
    // The box is still in its own handler here; it is freed once that has returned.
    m_aboutBox.release()->deleteLater();
    QApplication::setApplicationName(QStringLiteral("Skarvel II"));
    m_joysticks = std::make_unique<win::SdlJoysticks>();
    m_padWatch = std::make_unique<win::PadWatch>(*m_joysticks);
    m_mainForm = std::make_unique<TFormRaceDefine>(std::move(m_runner));
    ConnectModalForms(*m_mainForm, m_padWatch.get());
    m_mainForm->show();
}

void ConnectModalForms(TFormRaceDefine &form, win::PadWatch *pads)
{
    form.runSetupForm = [pads](QWidget *owner) {
        TSetupForm setup(owner, pads);
        return setup.exec() == QDialog::Accepted;
    };
    form.runTrackEditor = [](QWidget *owner) {
        TTrackEdit editor(owner);
        editor.exec();
        return TFormRaceDefine::EditorOutcome{editor.TracksChanged, editor.DeletedTracks};
    };
}

} // namespace sk2
