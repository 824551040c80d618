// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pictures of every kind that Qt's image readers know (PNG, JPEG, GIF, TIFF, WebP, bitmaps of every
// header version), for the files the game's own bitmap reader refuses. They are read within an
// allocation limit, turned the way the camera was held, laid over white where they are transparent,
// and written out as the 24-bit bitmap with a 40-byte header that the own reader and the puzzle file
// take, so that every puzzle file keeps its layout.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace tesselo {

// A picture larger than this is offered scaled down to fit within it.
constexpr QSize ComfortablePictureSize(1600, 1200);
// What Qt's readers may allocate for one picture, in megabytes: a 16-bit picture of the largest area
// the game takes, with room to spare, and no more, so that a hostile file cannot ask for gigabytes.
constexpr int PictureAllocationLimitMB = 256;

// What a look at a picture file tells without decoding its pixels.
struct PictureProbe
{
    QSize size;     // as the picture is shown, turned by its orientation; invalid when not known
    QString reason; // why the picture cannot be taken, in words that name the file; empty when it can
};

PictureProbe probePicture(const QString &path);

// Whether `path` is a Windows bitmap file with the 40-byte info header: the kind the game's own reader
// reads, and so the kind it alone answers for. (Qt's readers would take some files it rightly refuses,
// such as one cut short.)
bool isPlainBitmapFile(const QString &path);

// Why the own reader refused the plain bitmap file at `path` with `code`, in words that name the file.
QString plainBitmapRefusal(const QString &path, long code);

// `size` scaled down to fit within `bounds` with its aspect kept (at least 1 x 1), or `size` itself when
// it fits.
QSize fittedSize(QSize size, QSize bounds);

// The picture in `path` as it is shown: turned by its orientation, over white where it is transparent,
// in QImage::Format_RGB32. Scaled down smoothly to fit within `fitWithin` when that is valid and the
// picture is larger. Null with the reason in words in `*reason` (when given).
QImage importPicture(const QString &path, QSize fitWithin = QSize(), QString *reason = nullptr);

// `image` over white where it is transparent, in QImage::Format_RGB32.
QImage overWhite(const QImage &image);

// The bytes of a 24-bit, bottom-up, uncompressed bitmap file with a 40-byte header holding `image`;
// empty when `image` is null.
QByteArray bitmapFileBytes(const QImage &image);

} // namespace tesselo
