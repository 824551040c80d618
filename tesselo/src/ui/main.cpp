#include "commandline.h"
#include "framewindow.h"
#include "signalwatcher.h"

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
    // Whatever must be kept of the puzzle in play first is connected to `ending` before this.
    tesselo::SignalWatcher sessionEnd;
    QObject::connect(&sessionEnd, &tesselo::SignalWatcher::ending, &app, [] { QCoreApplication::exit(0); });

    tesselo::FrameWindow frame;
    // Seeded once: whole seconds since 1970 with the milliseconds of the current second ORed in.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    frame.game().random().seed(std::uint32_t(now / 1000) | std::uint32_t(now % 1000));
    frame.show();
    // The file a file manager hands over opens once the window is up, so that its messages have it
    // as their parent.
    if (!commandLine.file().isEmpty())
        QTimer::singleShot(0, &frame, [&frame, &commandLine] { frame.openFile(commandLine.file()); });
    return app.exec();
}
