// SPDX-License-Identifier: GPL-3.0-or-later
// The picture gallery's listing and thumbnails: which files of a folder show, and how.
#include "game/gallery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tesselo;

namespace {

// Each test gets a fresh temporary folder, which is removed afterwards.
class GalleryTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Makes any subfolders first and fills the image with one colour; a failed save is reported
    // but does not stop the test.
    QString picture(const QString &name, QSize size = QSize(64, 48), const char *format = "PNG")
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        EXPECT_TRUE(image.save(path, format)) << path.toStdString();
        return path;
    }

    // Writes raw bytes under any name, for files whose contents do not match their extension.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }

    QTemporaryDir dir;
};

TEST_F(GalleryTest, ListsThePicturesOfAFolderAndSkipsWhatIsNoPicture)
{
    const QString good = picture(QStringLiteral("beach.png"));
    const QString upper = picture(QStringLiteral("CAMERA.JPG"), QSize(64, 48), "JPEG");
    const QString bad = file(QStringLiteral("broken.jpg"), "this is no JPEG, whatever its name says");
    file(QStringLiteral("notes.txt"), "a shopping list");
    const QString nested = picture(QStringLiteral("holiday/2024/day one.bmp"), QSize(64, 48), "BMP");
    // Four folders down, which is deeper than the listing goes, so it is absent from the expected
    // list; the picture under holiday/2024 does show.
    picture(QStringLiteral("a/b/c/d/too-deep.png"));
    // A wallpaper package: one picture in many sizes, of which one shows.
    picture(QStringLiteral("Dunes/contents/images/1024x768.png"));
    const QString fullHd = picture(QStringLiteral("Dunes/contents/images/1920x1080.png"));
    picture(QStringLiteral("Dunes/contents/images/3840x2160.png"));
    // A link back up does not lead round in circles.
    ASSERT_TRUE(QFile::link(dir.path(), dir.filePath(QStringLiteral("holiday/back"))));

    const QStringList listed = listPictures(dir.path());
    // The expected order puts the upper-case name first. broken.jpg is listed by its name alone,
    // while notes.txt is not listed.
    EXPECT_EQ(listed, (QStringList{upper, good, bad, fullHd, nested})) << listed.join(QLatin1Char('\n')).toStdString();

    // The bad file shows no thumbnail, and so is left out of the gallery; the others fit the tile.
    EXPECT_TRUE(loadThumbnail(bad).isNull());
    for (const QString &path : {good, upper, nested}) {
        const QImage thumbnail = loadThumbnail(path);
        ASSERT_FALSE(thumbnail.isNull()) << path.toStdString();
        // Pictures of 64 x 48 already fit the tile and keep their size.
        EXPECT_EQ(thumbnail.size(), QSize(64, 48));
    }
    const QImage large = loadThumbnail(picture(QStringLiteral("panorama.png"), QSize(1200, 300)));
    // Scaling 1200 x 300 to a height of 48 keeps the 4:1 ratio, which gives 192 x 48.
    EXPECT_EQ(large.size(), QSize(192, 48));

    // The last argument caps the number of entries returned.
    EXPECT_EQ(listPictures(dir.path(), 3, 2).size(), 2) << "at most as many as asked for";
    // A missing folder and an empty path both give an empty list rather than failing.
    EXPECT_TRUE(listPictures(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(listPictures(QString()).isEmpty());
}

TEST(GalleryCaptionTest, NamesThePictureInWords)
{
    const struct
    {
        const char *path;
        const char *caption;
    } rows[] = {
        {"/pictures/mountain-lake.jpg", "Mountain lake"},
        {"/pictures/IMG_2041.JPG", "IMG 2041"},
        {"/pictures/day one.tar.png", "Day one.tar"},
    };
    // Only the last extension goes, dashes and underscores become spaces, and only the first
    // letter is raised, so "IMG" stays as it is.
    for (const auto &row : rows)
        EXPECT_EQ(pictureCaption(QString::fromLatin1(row.path)), QString::fromLatin1(row.caption)) << row.path;
}

} // namespace
