// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Picture files of every kind, made byte by byte or with Qt's writers, for the tests of what the game
// takes as a new picture.
#include <QByteArray>
#include <QImage>
#include <QRgb>

#include <vector>

namespace tesselo::testing {

// `image` written by Qt's writer for `format` ("png", "jpeg", "tiff", "webp"); `quality` as the writer
// takes it (-1 for its default).
QByteArray encoded(const QImage &image, const char *format, int quality = -1);

// A JPEG file with an EXIF block saying that the picture is shown turned by `orientation` (1 to 8).
QByteArray withExifOrientation(const QByteArray &jpeg, int orientation);

// A GIF file of `indexes` (one a pixel, row by row) through `palette` (at most 256 colours); the colour
// at `transparentIndex` is transparent when that is not negative.
QByteArray gifFile(int width, int height, const std::vector<QRgb> &palette, const std::vector<int> &indexes,
                   int transparentIndex);

// A bitmap file of `image` with an info header of `headerSize` bytes: 12 (the core header, 24 bits),
// 108 (version 4, 24 bits) or 124 (version 5, 32 bits by colour masks, alpha included).
QByteArray bitmapWithHeader(const QImage &image, int headerSize);

} // namespace tesselo::testing
