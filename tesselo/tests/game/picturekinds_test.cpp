// SPDX-License-Identifier: GPL-3.0-or-later
// New Picture with pictures of every kind: what the player sees, and the 24-bit bitmap working copy that
// every puzzle file of the picture carries.
#include "core/picture.h"
#include "core/puzzlefile.h"
#include "fixtures.h"
#include "game/bitmaps.h"
#include "game/game.h"
#include "picturefiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Yellow = 0xFFFFFF00,
               White = 0xFFFFFFFF;

// A picture with a different colour at nearly every pixel, for the kinds that keep pixels exactly.
QImage detailed(int width = 48, int height = 36)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 7, (x * y) % 256));
    }
    return image;
}

// Four flat quarters, red, green, blue and yellow from the top left, for the kinds that change pixels a
// little (JPEG, scaling): their middles keep the colours.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2, bottom = y >= height / 2;
            image.setPixel(x, y, bottom ? (right ? Yellow : Blue) : (right ? Green : Red));
        }
    }
    return image;
}

// Four bands of one colour each: opaque blue, transparent red, half-transparent black and a red of one
// fifth, as they show over white.
QImage translucentBands()
{
    QImage image(40, 10, QImage::Format_ARGB32);
    const std::array<QRgb, 4> bands = {qRgba(0, 0, 255, 255), qRgba(255, 0, 0, 0), qRgba(0, 0, 0, 128),
                                       qRgba(255, 0, 0, 51)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, bands[std::size_t(x / 10)]);
    }
    return image;
}

QImage translucentBandsOverWhite()
{
    QImage image(40, 10, QImage::Format_RGB32);
    const std::array<QRgb, 4> bands = {qRgb(0, 0, 255), qRgb(255, 255, 255), qRgb(127, 127, 127),
                                       qRgb(255, 204, 204)};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, bands[std::size_t(x / 10)]);
    }
    return image;
}

// Channels of 16 bits, each a multiple of 257 so that it has one exact 8-bit value.
QImage sixteenBitPicture()
{
    QImage image(30, 20, QImage::Format_RGBX64);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor::fromRgba64(quint16(257 * (x * 8)), quint16(257 * (y * 12)), quint16(257 * 77)));
    }
    return image;
}

QImage sixteenBitPictureIn8Bits()
{
    QImage image(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 12, 77));
    }
    return image;
}

QByteArray sixteenBitTiff()
{
    const QByteArray tiff = encoded(sixteenBitPicture(), "tiff");
    // Make sure the file really holds 16 bits a channel, not a copy brought down to 8.
    QBuffer buffer;
    buffer.setData(tiff);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(QImageReader(&buffer).read().depth(), 64);
    return tiff;
}

// A GIF of 64 colours whose last colour is transparent.
std::vector<QRgb> gifPalette()
{
    std::vector<QRgb> palette;
    for (int i = 0; i < 64; ++i)
        palette.push_back(qRgb(i * 4, 255 - i * 4, (i * 37) % 256));
    return palette;
}

std::vector<int> gifIndexes()
{
    std::vector<int> indexes;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x)
            indexes.push_back((x / 2 + y * 3) % 64);
    }
    return indexes;
}

QByteArray transparentGif()
{
    return gifFile(50, 30, gifPalette(), gifIndexes(), 63);
}

QImage transparentGifOverWhite()
{
    QImage image(50, 30, QImage::Format_RGB32);
    const std::vector<QRgb> palette = gifPalette();
    const std::vector<int> indexes = gifIndexes();
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 50; ++x) {
            const int index = indexes[std::size_t(y * 50 + x)];
            image.setPixel(x, y, index == 63 ? White : palette[std::size_t(index)]);
        }
    }
    return image;
}

// The quarters of a picture shown turned by EXIF `orientation`, from the top left, top right, bottom
// left and bottom right, when it is stored as quarters() makes it.
std::array<QRgb, 4> turnedQuarters(int orientation)
{
    switch (orientation) {
    case 2: return {Green, Red, Yellow, Blue};   // mirrored
    case 3: return {Yellow, Blue, Green, Red};   // half a turn
    case 4: return {Blue, Yellow, Red, Green};   // upside down
    case 5: return {Red, Blue, Green, Yellow};   // across the leading diagonal
    case 6: return {Blue, Red, Yellow, Green};   // a quarter turn clockwise
    case 7: return {Yellow, Green, Blue, Red};   // across the other diagonal
    case 8: return {Green, Yellow, Red, Blue};   // a quarter turn anticlockwise
    default: return {Red, Green, Blue, Yellow};
    }
}

QByteArray plainBitmap(const QImage &image)
{
    return encoded(image.convertToFormat(QImage::Format_RGB888), "bmp");
}

QByteArray textFile()
{
    return QByteArray("These are my notes, not a picture.\n");
}

// A plain bitmap whose header says 20000 x 100 pixels: refused before its pixels matter.
QByteArray hugePlainBitmap()
{
    QByteArray file = plainBitmap(detailed(4, 4));
    qToLittleEndian<qint32>(20000, file.data() + 18);
    qToLittleEndian<qint32>(100, file.data() + 22);
    return file;
}

QByteArray manyPixelsPng()
{
    QImage image(5000, 4000, QImage::Format_Mono);
    image.fill(1);
    return encoded(image, "png");
}

struct PictureKind
{
    const char *what = nullptr;
    const char *fileName = nullptr;
    std::function<QByteArray()> bytes;
    QSize fitWithin; // invalid: the picture kept as it is
    // Taken: its size, and its pixels exactly (`exact`) or its quarters' colours (`quarterColours`).
    QSize size;
    std::function<QImage()> exact;
    std::array<QRgb, 4> quarterColours{};
    bool copiedAsItIs = false; // the working copy is the file itself
    // Refused: the code and the reason told, %1 standing for the file.
    long code = 0;
    const char *reason = nullptr;
};

void PrintTo(const PictureKind &kind, std::ostream *out)
{
    *out << kind.what;
}

PictureKind named(const char *what, const char *fileName, std::function<QByteArray()> bytes)
{
    PictureKind kind;
    kind.what = what;
    kind.fileName = fileName;
    kind.bytes = std::move(bytes);
    return kind;
}

PictureKind taken(const char *what, const char *fileName, std::function<QByteArray()> bytes,
                  std::function<QImage()> exact)
{
    PictureKind kind = named(what, fileName, std::move(bytes));
    kind.exact = std::move(exact);
    kind.size = kind.exact().size();
    return kind;
}

PictureKind quartered(const char *what, const char *fileName, std::function<QByteArray()> bytes, QSize size,
                      std::array<QRgb, 4> colours, QSize fitWithin = QSize())
{
    PictureKind kind = named(what, fileName, std::move(bytes));
    kind.fitWithin = fitWithin;
    kind.size = size;
    kind.quarterColours = colours;
    return kind;
}

PictureKind refused(const char *what, const char *fileName, std::function<QByteArray()> bytes, long code,
                    const char *reason)
{
    PictureKind kind = named(what, fileName, std::move(bytes));
    kind.code = code;
    kind.reason = reason;
    return kind;
}

PictureKind jpegTurned(int orientation)
{
    static const char *names[] = {"", "jpeg_upright", "jpeg_mirrored", "jpeg_half_turn", "jpeg_upside_down",
                                  "jpeg_transposed", "jpeg_quarter_turn", "jpeg_transversed",
                                  "jpeg_three_quarter_turn"};
    const QSize shown = orientation >= 5 ? QSize(32, 64) : QSize(64, 32);
    return quartered(
        names[orientation], "photo.jpg",
        [orientation] { return withExifOrientation(encoded(quarters(64, 32), "jpeg", 95), orientation); }, shown,
        turnedQuarters(orientation));
}

std::vector<PictureKind> pictureKinds()
{
    std::vector<PictureKind> kinds = {
        taken("png", "picture.png", [] { return encoded(detailed(), "png"); }, [] { return detailed(); }),
        taken("png_with_transparency", "clip.png", [] { return encoded(translucentBands(), "png"); },
              translucentBandsOverWhite),
        taken("gif_with_transparency", "anim.gif", transparentGif, transparentGifOverWhite),
        taken("tiff_16_bits", "scan.tif", sixteenBitTiff, sixteenBitPictureIn8Bits),
        taken("webp_lossless", "picture.webp", [] { return encoded(detailed(), "webp", 100); },
              [] { return detailed(); }),
        taken("bitmap_core_header", "old.bmp", [] { return bitmapWithHeader(detailed(), 12); },
              [] { return detailed(); }),
        taken("bitmap_version_4", "v4.bmp", [] { return bitmapWithHeader(detailed(), 108); },
              [] { return detailed(); }),
        taken("bitmap_version_5", "v5.bmp", [] { return bitmapWithHeader(detailed(), 124); },
              [] { return detailed(); }),
        // A picture larger than asked for, scaled down to fit: any kind, and the own reader's kind too.
        quartered("png_scaled_down", "wide.png", [] { return encoded(quarters(3200, 1600), "png", 100); },
                  QSize(1600, 800), turnedQuarters(1), QSize(1600, 1200)),
        quartered("jpeg_turned_and_scaled_down", "tall.jpg",
                  [] { return withExifOrientation(encoded(quarters(2400, 1800), "jpeg", 90), 6); },
                  QSize(900, 1200), turnedQuarters(6), QSize(1600, 1200)),
        quartered("plain_bitmap_scaled_down", "big.bmp", [] { return plainBitmap(quarters(2000, 1000)); },
                  QSize(1600, 800), turnedQuarters(1), QSize(1600, 1200)),
        quartered("too_large_but_scaled_down", "strip.png",
                  [] { return encoded(quarters(20000, 100).convertToFormat(QImage::Format_Indexed8), "png"); },
                  QSize(1600, 8), turnedQuarters(1), QSize(1600, 1200)),
        refused("text_file_renamed", "notes.png", textFile, ReadNotBitmap,
                "%1 is not a picture tesselo can read."),
        refused("too_large", "strip.png",
                [] { return encoded(quarters(20000, 100).convertToFormat(QImage::Format_Indexed8), "png"); },
                ReadNotBitmap, "%1 is 20000 x 100 pixels; at most 16384 on a side."),
        refused("too_many_pixels", "poster.png", manyPixelsPng, ReadNotBitmap,
                "%1 is 5000 x 4000 pixels; at most 16777216 pixels in all."),
        refused("plain_bitmap_too_large", "strip.bmp", hugePlainBitmap, ReadNotBitmap,
                "%1 is 20000 x 100 pixels; at most 16384 on a side."),
    };
    for (int orientation = 1; orientation <= 8; ++orientation)
        kinds.push_back(jpegTurned(orientation));
    // A plain bitmap that fits is the own reader's, byte for byte, even when a fit is asked for.
    PictureKind plain = taken("plain_bitmap", "plain.bmp", [] { return plainBitmap(detailed()); },
                              [] { return detailed(); });
    plain.fitWithin = QSize(1600, 1200);
    plain.copiedAsItIs = true;
    kinds.push_back(plain);
    return kinds;
}

class PictureKindTest : public ::testing::TestWithParam<PictureKind>
{
protected:
    QTemporaryDir dir;
    MessageLog log;
    Game game;
};

quint32 le32(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

TEST_P(PictureKindTest, ShowsWhatItTakesAndKeepsIt24BitBitmap)
{
    const PictureKind &kind = GetParam();
    const QByteArray file = kind.bytes();
    ASSERT_FALSE(file.isEmpty());
    const QString path = dir.filePath(QString::fromLatin1(kind.fileName));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(file), file.size());
    }
    const long code = game.NewPicture(path, false, kind.fitWithin);

    if (kind.reason) {
        EXPECT_EQ(code, kind.code);
        EXPECT_EQ(log.titles, QStringList{QStringLiteral("NewPicture error")});
        EXPECT_EQ(log.texts, QStringList{QStringLiteral("Unable to open bitmap: [%1]\n").arg(kind.code) +
                                         QString::fromLatin1(kind.reason).arg(path)});
        EXPECT_FALSE(game.hasPicture());
        return;
    }
    ASSERT_EQ(code, 0) << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(game.workingCopy(), nullptr);
    QFile copyFile(game.workingCopy()->fileName());
    ASSERT_TRUE(copyFile.open(QIODevice::ReadOnly));
    const QByteArray copy = copyFile.readAll();
    if (kind.copiedAsItIs) {
        EXPECT_EQ(copy, file);
    }
    // A bitmap with the 40-byte header and 24 bits a pixel, pixels right behind the headers.
    ASSERT_GE(copy.size(), 54);
    EXPECT_EQ(copy.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(copy, 2), quint32(copy.size()));
    EXPECT_EQ(le32(copy, 10), 54u);
    EXPECT_EQ(le32(copy, 14), 40u);
    EXPECT_EQ(qFromLittleEndian<quint16>(copy.constData() + 28), 24);

    // Its pixels as another reader sees them are what the game shows.
    const QImage copied = QImage::fromData(copy, "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), kind.size);
    EXPECT_EQ(sizeOf(game.picture()), kind.size);
    EXPECT_EQ(pixelsOf(game.picture()), copied);
    if (kind.exact) {
        EXPECT_EQ(copied, kind.exact().convertToFormat(QImage::Format_RGB32));
        return;
    }
    const int w = kind.size.width(), h = kind.size.height();
    const std::array<QPoint, 4> middles = {QPoint(w / 4, h / 4), QPoint(3 * w / 4, h / 4), QPoint(w / 4, 3 * h / 4),
                                           QPoint(3 * w / 4, 3 * h / 4)};
    for (std::size_t q = 0; q < 4; ++q) {
        const QRgb seen = copied.pixel(middles[q]);
        const QRgb wanted = kind.quarterColours[q];
        SCOPED_TRACE(::testing::Message() << "quarter " << q);
        EXPECT_NEAR(qRed(seen), qRed(wanted), 24);
        EXPECT_NEAR(qGreen(seen), qGreen(wanted), 24);
        EXPECT_NEAR(qBlue(seen), qBlue(wanted), 24);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PictureKindTest, ::testing::ValuesIn(pictureKinds()),
                         [](const ::testing::TestParamInfo<PictureKind> &row) { return std::string(row.param.what); });

// A puzzle cut from a PNG is saved with its bitmap inside, and opens as it was.
TEST(PicturePuzzleTest, PngPuzzleSavedAndReopened)
{
    QTemporaryDir dir;
    MessageLog log;
    const QString png = dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(detailed(200, 150).save(png, "PNG"));
    Game game;
    game.view().resize(QSize(800, 600));
    game.settings().pieceCount = 25;
    game.random().seed(5);
    ASSERT_EQ(game.NewPicture(png, false), 0);
    ASSERT_TRUE(game.BuildPuzzle(false));
    const QString saved = dir.filePath(QStringLiteral("photo.tsl"));
    ASSERT_EQ(game.saveTo(saved), 0);

    PuzzleSnapshot stored;
    ASSERT_EQ(LoadPuzzle(saved, stored, nullptr), 0);
    EXPECT_EQ(stored.picture.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(stored.picture, 14), 40u);

    Game reopened;
    reopened.view().resize(QSize(800, 600));
    ASSERT_EQ(reopened.open(saved), 0);
    EXPECT_EQ(pixelsOf(reopened.picture()), detailed(200, 150));
    const PuzzleSnapshot before = game.puzzle().snapshot(), after = reopened.puzzle().snapshot();
    EXPECT_EQ(after.pieces, before.pieces);
    EXPECT_EQ(after.groups, before.groups);
    EXPECT_EQ(log.texts, (QStringList{QStringLiteral("%1 has been successfully saved.").arg(saved)}));
}

} // namespace
