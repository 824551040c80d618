// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A race form on a headless screen with a manual clock, no sound, the settings and track files in a
// folder of the test's own, and errors collected instead of shown.

#include "core/trackfile.h"
#include "dgc/headless.h"
#include "race/racecaru2.h"
#include "win/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace racetest {

using namespace sk2;
using namespace sk2::race;

using NoSound = dgc::NoAudioOutput;

class RaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        win::SetWindowsDirectory(folder.path());
        SetTrackFolder(folder.path());
        OpenTrackFile();
        display.AttachClock(&clock, 16);
        clock.Set(100000);
    }
    void TearDown() override
    {
        form.reset();
        CloseTrackFile();
        SetTrackFolder(QString());
        win::SetWindowsDirectory(QString());
    }

    // The form, created on first use with the test's platform.
    Tskrace2game &Form()
    {
        if (!form) {
            RacePlatform platform;
            platform.display = &display;
            platform.clock = &clock;
            platform.audio = std::make_unique<NoSound>();
            platform.showError = [this](const QString &message) { errors << message; };
            form = std::make_unique<Tskrace2game>(std::move(platform));
        }
        return *form;
    }

    // Opens the race's screen as showing the form would and lets the intro fade in: the next pass of
    // the frame loop is the race's first frame.
    static void OpenAndFadeIn(Tskrace2game &race)
    {
        race.OpenScreen();
        FadeIn(race);
    }
    // The passes of the intro's fades.
    static void FadeIn(Tskrace2game &race)
    {
        while (race.DGCScreen1.Fading())
            race.DGCScreen1.StepFrame();
    }

    void Write(const char *section, const char *key, const QString &value)
    {
        ASSERT_TRUE(win::WritePrivateProfileString(section, key, value, QStringLiteral("Skarvel.ini")));
    }

    QByteArray SettingsFile() const
    {
        QFile file(win::ProfilePath(QStringLiteral("Skarvel.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    dgc::HeadlessDisplay display;
    dgc::ManualClock clock;
    QStringList errors;
    std::unique_ptr<Tskrace2game> form;
};

} // namespace racetest
