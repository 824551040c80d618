// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandline.h"
#include "signalwatcher.h"
#include "ui/mainform.h"

#include <QApplication>

int main(int argc, char **argv)
{
    tumblor::CommandLine commandLine;
    if (const auto status = commandLine.answerRequest(argc, argv))
        return *status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("RPS Tumblor"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skarvel.tumblor"));
    if (!commandLine.read(QCoreApplication::arguments()))
        return 1;

    // The end of the session (logging out, kill, Ctrl+C) ends the program without a word; a dialog
    // that is open returns as cancelled (a best score whose name was being asked is not entered).
    tumblor::SignalWatcher sessionEnd;
    QObject::connect(&sessionEnd, &tumblor::SignalWatcher::ending, &app, [] { QCoreApplication::exit(0); });

    tumblor::Tmain main;
    main.show();
    return app.exec();
}
