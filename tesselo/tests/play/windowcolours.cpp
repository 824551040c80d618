// SPDX-License-Identifier: GPL-3.0-or-later
// Tells what a part of a window on the X display shows, for the tests that look at the program as a
// player sees it:
//
//   tesselo_windowcolours WINDOW_ID X Y WIDTH HEIGHT
//
// prints the number of different colours in that area of the window, then the share of white pixels
// (0 to 1, two decimals), on one line: "1 1.00" is a white area.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 6) {
        std::fprintf(stderr, "usage: tesselo_windowcolours WINDOW_ID X Y WIDTH HEIGHT\n");
        return 2;
    }
    bool ok = true;
    const auto number = [&ok, argv](int i) {
        bool read = false;
        const qulonglong value = QByteArray(argv[i]).toULongLong(&read, 0);
        ok = ok && read;
        return value;
    };
    const auto window = WId(number(1));
    const int x = int(number(2));
    const int y = int(number(3));
    const int width = int(number(4));
    const int height = int(number(5));
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!ok || width <= 0 || height <= 0 || !screen) {
        std::fprintf(stderr, "tesselo_windowcolours: no such area or no screen\n");
        return 2;
    }
    const QImage image =
        screen->grabWindow(window, x, y, width, height).toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        std::fprintf(stderr, "tesselo_windowcolours: the window could not be grabbed\n");
        return 1;
    }
    QSet<QRgb> colours;
    qint64 white = 0;
    for (int row = 0; row < image.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < image.width(); ++column) {
            colours.insert(line[column] | 0xff000000u);
            white += (line[column] & 0xffffffu) == 0xffffffu ? 1 : 0;
        }
    }
    // Written whatever the locale says of decimal points.
    const QByteArray share =
        QByteArray::number(double(white) / double(qint64(image.width()) * image.height()), 'f', 2);
    std::printf("%lld %s\n", static_cast<long long>(colours.size()), share.constData());
    return 0;
}
