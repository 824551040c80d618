// SPDX-License-Identifier: GPL-3.0-or-later
// sk2: opens the track file, shows the about box as a splash, then runs the start-up form until it is
// closed, and closes the track file.
#include "app/commandline.h"
#include "app/programstart.h"
#include "app/raceformrunner.h"
#include "app/signalwatcher.h"
#include "app/sk2application.h"
#include "core/trackfile.h"

#include <QMessageBox>

int main(int argc, char **argv)
{
    sk2::CommandLine commandLine;
    if (const auto status = commandLine.answerRequest(argc, argv))
        return *status;

    sk2::Sk2Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("sk2"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skarvel.sk2"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/sk2/icon.png")));
    if (!commandLine.read(QCoreApplication::arguments()))
        return 1;

    // The end of the session (logging out, kill, Ctrl+C) ends the program without a word: every form
    // returns from its exec() without writing, and no write stops half-way, since the signal is
    // handled in the event loop, between two writes.
    sk2::SignalWatcher sessionEnd;
    QObject::connect(&sessionEnd, &sk2::SignalWatcher::ending, &app, [] { QCoreApplication::exit(0); });

    try {
        sk2::OpenTrackFile();
    } catch (const std::exception &error) {
        QMessageBox::critical(
            nullptr, QStringLiteral("sk2"),
            QStringLiteral("%1: %2").arg(sk2::TrackFileName(), QString::fromUtf8(error.what())));
        return 1;
    }
    sk2::ProgramStart program(std::make_unique<RaceFormRunner>());
    program.start();
    const int result = app.exec();
    sk2::CloseTrackFile();
    return result;
}
