// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/pictureimport.h"

#include "core/dibdecode.h"
#include "core/picture.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace tesselo {

namespace {

// Takes the file after its open has failed, so that its errorString gives the reason the system
// reported.
QString cannotOpen(const QString &path, const QFile &file)
{
    return QStringLiteral("%1 cannot be opened: %2.").arg(path, file.errorString());
}

QString notAPicture(const QString &path)
{
    return QStringLiteral("%1 is not a picture tesselo can read.").arg(path);
}

// Why a picture of `size` is more than the game takes on (its piece sheets grow with it), or nothing.
QString sizeProblem(const QString &path, QSize size)
{
    // The side limit is checked before the area, so a picture that breaks both is reported by its
    // sides.
    const QString pixels = QStringLiteral("%1 is %2 x %3 pixels; ").arg(path).arg(size.width()).arg(size.height());
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide)
        return pixels + QStringLiteral("at most %1 on a side.").arg(MaxPictureSide);
    // The product is taken in 64 bits, so two large sides cannot overflow int when multiplied.
    if (qint64(size.width()) * size.height() > MaxPictureArea)
        return pixels + QStringLiteral("at most %1 pixels in all.").arg(MaxPictureArea);
    return QString();
}

// Orientations of a quarter turn swap the picture's sides.
bool turnsSideways(const QImageReader &reader)
{
    // In Qt the quarter-turn bit is also part of the 270-degree turn and of both flipped quarter
    // turns, so this one test catches every orientation that swaps width and height.
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// A reader that recognises the picture by its contents, whatever the file is called.
void prepare(QImageReader &reader)
{
    // The limit is in force before anything is decoded, so Qt refuses a picture whose buffer would
    // exceed it. Auto-transform makes read() return the picture already turned, which is why the
    // stored size is transposed wherever it is compared.
    reader.setAllocationLimit(PictureAllocationLimitMB);
    reader.setAutoTransform(true);
}

// Writes the low byte first, whatever the host's byte order, as the bitmap format keeps every
// field.
void putLe16(char *at, std::uint16_t value)
{
    at[0] = char(value & 0xFF);
    at[1] = char(value >> 8);
}

void putLe32(char *at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

constexpr int BitmapHeadersSize = gdi::FileHeaderSize + gdi::InfoHeaderSize;
constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dots an inch

// Fills the file header and the info header: the whole file's size, zero reserved bytes, and pixel
// data starting right after the headers. A positive height marks the rows as stored bottom-up,
// which is the order that bitmapFileBytes writes them in.
void writeBitmapHeaders(char *at, int width, int height, std::uint32_t pixelBytes)
{
    at[0] = 'B';
    at[1] = 'M';
    putLe32(at + 2, std::uint32_t(BitmapHeadersSize) + pixelBytes);
    putLe32(at + 6, 0);
    putLe32(at + 10, std::uint32_t(BitmapHeadersSize));
    char *info = at + gdi::FileHeaderSize;
    putLe32(info, std::uint32_t(gdi::InfoHeaderSize));
    putLe32(info + 4, std::uint32_t(width));
    putLe32(info + 8, std::uint32_t(height));
    putLe16(info + 12, 1);  // planes
    putLe16(info + 14, 24); // bits a pixel
    putLe32(info + 16, 0);  // uncompressed
    putLe32(info + 20, pixelBytes);
    putLe32(info + 24, PixelsPerMetre);
    putLe32(info + 28, PixelsPerMetre);
    putLe32(info + 32, 0); // no colour table
    putLe32(info + 36, 0);
}

} // namespace

// For example, 3200 x 1200 within 1600 x 1200 gives 1600 x 600. A 5000 x 1 strip gives a height of
// 0 when scaled, and expandedTo raises it back to 1.
QSize fittedSize(QSize size, QSize bounds)
{
    // A size that already fits is returned untouched, so a picture is never scaled up.
    if (size.width() <= bounds.width() && size.height() <= bounds.height())
        return size;
    const QSize fitted = size.scaled(bounds, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

bool isPlainBitmapFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The read takes the file header plus the first four bytes of the info header, which hold that
    // header's own size. The 'BM' signature is matched without regard to case.
    const QByteArray start = file.read(gdi::FileHeaderSize + 4);
    if (start.size() < gdi::FileHeaderSize + 4 || std::tolower(static_cast<unsigned char>(start[0])) != 'b' ||
        std::tolower(static_cast<unsigned char>(start[1])) != 'm')
        return false;
    return qFromLittleEndian<quint32>(start.constData() + gdi::FileHeaderSize) == quint32(gdi::InfoHeaderSize);
}

QString plainBitmapRefusal(const QString &path, long code)
{
    QFile file(path);
    // An open code needs no further look. For any other code, the file is opened again to read its
    // headers.
    if (code == ReadCannotOpen || !file.open(QIODevice::ReadOnly))
        return cannotOpen(path, file);
    if (code == ReadShortFile)
        return QStringLiteral("%1 is cut short: it holds fewer bytes than its header announces.").arg(path);
    const QByteArray headers = file.read(gdi::FileHeaderSize + gdi::InfoHeaderSize);
    if (headers.size() == gdi::FileHeaderSize + gdi::InfoHeaderSize) {
        const char *info = headers.constData() + gdi::FileHeaderSize;
        // A negative height marks a top-down picture. The lowest qint32 is left out below, because
        // std::abs of it cannot be represented.
        const qint32 width = qFromLittleEndian<qint32>(info + 4);
        const qint32 height = qFromLittleEndian<qint32>(info + 8);
        // Bottom-up and top-down pictures alike; a width or height of nothing is no size at all.
        if (width > 0 && height != 0 && height != std::numeric_limits<qint32>::min()) {
            if (QString problem = sizeProblem(path, QSize(width, std::abs(height))); !problem.isEmpty())
                return problem;
        }
    }
    // Reached when the headers cannot be read, or give no size, or give a size within the limits.
    return QStringLiteral("%1 is a Windows bitmap of a kind tesselo cannot read.").arg(path);
}

// A size the reader cannot tell from the header leaves the size invalid and the reason empty, so
// such a picture is not refused here. importPicture checks it after decoding.
PictureProbe probePicture(const QString &path)
{
    PictureProbe probe;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        probe.reason = cannotOpen(path, file);
        return probe;
    }
    QImageReader reader(&file);
    prepare(reader);
    if (!reader.canRead()) {
        probe.reason = notAPicture(path);
        return probe;
    }
    const QSize stored = reader.size();
    if (stored.isValid()) {
        probe.size = turnsSideways(reader) ? stored.transposed() : stored;
        probe.reason = sizeProblem(path, probe.size);
    }
    return probe;
}

QImage importPicture(const QString &path, QSize fitWithin, QString *reason)
{
    // Every refusal returns a null image and stores its sentence only when the caller asked for
    // one.
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QImage();
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(cannotOpen(path, file));
    QImageReader reader(&file);
    prepare(reader);
    if (!reader.canRead())
        return refuse(notAPicture(path));

    // Where the size is known beforehand, the reader decodes straight to the size wanted (a JPEG at a
    // fraction of its size costs a fraction of the time), and a picture too large is refused unread.
    const bool sideways = turnsSideways(reader);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const QSize shown = sideways ? stored.transposed() : stored;
        // The size is judged after fitting, so a large picture that will be offered scaled down is
        // not refused for its stored size.
        const QSize wanted = fitWithin.isValid() ? fittedSize(shown, fitWithin) : shown;
        if (const QString problem = sizeProblem(path, wanted); !problem.isEmpty())
            return refuse(problem);
        // The scaled size applies before the turn, so it is given in stored orientation. For
        // example, a photo stored as 3000 x 4000 with a quarter turn is shown as 4000 x 3000, fits
        // as 1600 x 1200, and is decoded at 1200 x 1600.
        if (wanted != shown)
            reader.setScaledSize(sideways ? wanted.transposed() : wanted);
    }
    QImage image = reader.read();
    if (image.isNull())
        return refuse(QStringLiteral("%1 is damaged or too large to read: %2.").arg(path, reader.errorString()));
    // Scaling again covers a picture whose size was unknown beforehand, and a reader that returned
    // a size other than the one asked for.
    if (fitWithin.isValid() && fittedSize(image.size(), fitWithin) != image.size())
        image = image.scaled(fitWithin, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // This is the only size check for a picture whose size was not known before reading.
    if (const QString problem = sizeProblem(path, image.size()); !problem.isEmpty())
        return refuse(problem);
    return overWhite(image);
}

QImage overWhite(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_RGB32);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage out(argb.size(), QImage::Format_RGB32);
    // A failed allocation gives a null image, which is passed on as it is.
    if (out.isNull())
        return out;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(in[x]);
            // Straight (not premultiplied) colour is mixed with white and rounded to nearest. Red
            // 200 at alpha 128 gives (25600 + 32385 + 127) / 255 = 227. Alpha 0 gives 255, and
            // alpha 255 gives the channel itself.
            const auto blend = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha) + 127) / 255; };
            to[x] = qRgb(blend(qRed(in[x])), blend(qGreen(in[x])), blend(qBlue(in[x])));
        }
    }
    return out;
}

QByteArray bitmapFileBytes(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Three bytes a pixel, rounded up to a multiple of four. A width of 5 gives 15 bytes, rounded
    // up to 16.
    const qsizetype rowBytes = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    const qsizetype pixelBytes = rowBytes * height;
    // The buffer starts zero-filled, so the padding bytes at the end of each row are zero.
    QByteArray file(BitmapHeadersSize + pixelBytes, '\0');
    char *bytes = file.data();
    writeBitmapHeaders(bytes, width, height, std::uint32_t(pixelBytes));
    // Rows bottom-up, each pixel blue, green, red, each row padded to four bytes.
    for (int y = 0; y < height; ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        // The picture's top row (y = 0) goes to the last row in the file.
        char *row = bytes + BitmapHeadersSize + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[3 * x] = char(qBlue(in[x]));
            row[3 * x + 1] = char(qGreen(in[x]));
            row[3 * x + 2] = char(qRed(in[x]));
        }
    }
    return file;
}

} // namespace tesselo
