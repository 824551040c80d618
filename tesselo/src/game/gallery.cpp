// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/gallery.h"

#include "core/pictureimport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>

namespace tesselo {

namespace {

bool namesAPicture(const QFileInfo &file)
{
    static const QStringList suffixes = {QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("tif"),
                                         QStringLiteral("tiff"), QStringLiteral("webp")};
    return suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

// A wallpaper package holds one picture in many sizes, each named by its size ("1920x1080.png").
bool isWallpaperPackage(const QDir &dir)
{
    return dir.dirName() == QLatin1String("images") && QFileInfo(dir.absolutePath()).dir().dirName() == QLatin1String("contents");
}

// The size of a package's picture nearest to a full HD screen; the first when none is named by its size.
QFileInfo packagePicture(const QFileInfoList &pictures)
{
    static const QRegularExpression sizeName(QStringLiteral("^(\\d+)x(\\d+)$"));
    constexpr qint64 FullHd = 1920 * 1080;
    QFileInfo best = pictures.value(0);
    qint64 bestDistance = -1;
    for (const QFileInfo &picture : pictures) {
        const QRegularExpressionMatch match = sizeName.match(picture.completeBaseName());
        if (!match.hasMatch())
            continue;
        const qint64 distance = std::llabs(match.captured(1).toLongLong() * match.captured(2).toLongLong() - FullHd);
        if (bestDistance < 0 || distance < bestDistance) {
            best = picture;
            bestDistance = distance;
        }
    }
    return best;
}

void collect(const QDir &dir, int depth, int limit, QStringList &found)
{
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name);
    QFileInfoList pictures;
    for (const QFileInfo &entry : entries) {
        if (entry.isFile() && namesAPicture(entry))
            pictures.append(entry);
    }
    if (isWallpaperPackage(dir) && !pictures.isEmpty())
        pictures = {packagePicture(pictures)};
    for (const QFileInfo &picture : std::as_const(pictures)) {
        if (found.size() >= limit)
            return;
        found.append(picture.filePath());
    }
    if (depth <= 0)
        return;
    for (const QFileInfo &entry : entries) {
        // Links to folders are not followed, so that a loop of them ends nowhere.
        if (entry.isDir() && !entry.isSymLink() && found.size() < limit)
            collect(QDir(entry.filePath()), depth - 1, limit, found);
    }
}

// The user's Pictures folder; none when the desktop sends pictures to the home folder itself, which is
// no place to look through.
QString picturesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QDir(folder) == QDir::home() ? QString() : folder;
}

} // namespace

QList<GalleryPlace> defaultGalleryPlaces()
{
    return {
        {QStringLiteral("Pictures that come with tesselo"), QStringLiteral(":/tesselo/pictures")},
        {QStringLiteral("Your pictures"), picturesFolder()},
        {QStringLiteral("Wallpapers"), QStringLiteral("/usr/share/backgrounds")},
        {QStringLiteral("Wallpapers"), QStringLiteral("/usr/share/wallpapers")},
    };
}

QStringList listPictures(const QString &folder, int depth, int limit)
{
    QStringList found;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return found;
    collect(QDir(folder), depth, limit, found);
    return found;
}

QString pictureCaption(const QString &path)
{
    QString caption = QFileInfo(path).completeBaseName();
    caption.replace(QLatin1Char('_'), QLatin1Char(' '));
    caption.replace(QLatin1Char('-'), QLatin1Char(' '));
    if (!caption.isEmpty())
        caption[0] = caption[0].toUpper();
    return caption;
}

QImage loadThumbnail(const QString &path, QSize size)
{
    return importPicture(path, size);
}

} // namespace tesselo
