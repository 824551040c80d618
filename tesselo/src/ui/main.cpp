// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/commandline.h"
#include "ui/framewindow.h"
#include "ui/signalwatcher.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

int main(int argc, char **argv)
{
    tesselo::CommandLine commandLine;
    if (const auto status = commandLine.answerRequest(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skarvel.tesselo"));
    if (!commandLine.read(QCoreApplication::arguments()))
        return 1;

    // The end of the session (logging out, kill, Ctrl+C) ends the program as Exit does, but asks
    // nothing: every open dialog returns as cancelled, and the destructors remove the working copy.
    // The puzzle in play is kept in the autosave first, to be offered at the next start.
    tesselo::SignalWatcher sessionEnd;
    tesselo::FrameWindow frame;
    QObject::connect(&sessionEnd, &tesselo::SignalWatcher::ending, &frame, &tesselo::FrameWindow::endSession);
    QObject::connect(&sessionEnd, &tesselo::SignalWatcher::ending, &app, [] { QCoreApplication::exit(0); });

    // Seeded once: whole seconds since 1970 with the milliseconds of the current second ORed in.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    frame.game().random().seed(std::uint32_t(now / 1000) | std::uint32_t(now % 1000));
    frame.show();
    // What the command line names opens once the window is up, so that its messages have it as their
    // parent; without a file, a puzzle that ended without the player's save is offered back.
    QTimer::singleShot(0, &frame, [&frame, &commandLine] { frame.start(commandLine.file()); });
    return app.exec();
}
