#include "framewindow.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tesselo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.skarvel.tesselo"));

    tesselo::FrameWindow frame;
    // Seeded once: whole seconds since 1970 with the milliseconds of the current second ORed in.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    frame.game().random().seed(std::uint32_t(now / 1000) | std::uint32_t(now % 1000));
    frame.show();
    QTimer::singleShot(0, &frame, [&frame] { frame.start(QString()); });
    return app.exec();
}
