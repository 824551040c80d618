// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The picture gallery's contents, without widgets: where pictures are looked for, which files there are
// pictures, and their thumbnails. The gallery window loads them away from the window's thread.
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace tesselo {

// One folder the gallery shows, under a heading.
struct GalleryPlace
{
    QString heading;
    QString folder;
};

// The pictures the game ships (in its resources), the user's Pictures folder and the system's
// wallpapers, in that order.
QList<GalleryPlace> defaultGalleryPlaces();

// The size of every thumbnail: pictures are scaled down to fit within it.
constexpr QSize ThumbnailSize(192, 144);

// The picture files in `folder` and its subfolders down to `depth` levels, by the kind their names say:
// a folder's own by name, then its subfolders' in turn; at most `limit` of them. Of a wallpaper package's many sizes of one picture (the
// folder contents/images), only the one nearest to a full HD screen.
QStringList listPictures(const QString &folder, int depth = 3, int limit = 2000);

// A caption for the picture at `path`: its file name without the extension, words apart.
QString pictureCaption(const QString &path);

// The picture at `path` scaled down to fit within `size`, turned by its orientation and over white;
// null when the file is not a picture the game reads.
QImage loadThumbnail(const QString &path, QSize size = ThumbnailSize);

} // namespace tesselo
