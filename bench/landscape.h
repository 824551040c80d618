// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture the jigsaw benchmarks cut: a 1024 x 768 bitmap with detail everywhere, written into a
// temporary folder.
#include <QImage>
#include <QString>
#include <QTemporaryDir>

inline QString writeLandscape(const QTemporaryDir &dir)
{
    QImage image(1024, 768, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb((x * 3 + y) & 0xFF, (y * 2 + x / 5) & 0xFF, (x ^ y) & 0xFF));
    }
    const QString path = dir.filePath(QStringLiteral("landscape.bmp"));
    image.save(path, "BMP");
    return path;
}
