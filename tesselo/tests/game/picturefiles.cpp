// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturefiles.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdint>

namespace tesselo::testing {

namespace {

// Little-endian: 0x0112 becomes the bytes 12 01.
void put16(QByteArray &out, std::uint32_t value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Two little-endian halves, the low half first.
void put32(QByteArray &out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Big-endian, as JPEG segment lengths are stored.
void put16be(QByteArray &out, std::uint32_t value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// GIF's LZW at its plainest: every pixel a literal code of 9 bits, the table cleared before it would
// grow to 10 bits, the bits packed from the low end into blocks of at most 255 bytes.
QByteArray lzwLiterals(const std::vector<int> &indexes)
{
    // With an 8-bit code size, 256 and 257 are GIF's clear and end codes. After a clear, each
    // further code adds a table entry from 258 upward, so 250 literals reach at most 258 + 249 =
    // 507, which stays below 512, where codes would grow to 10 bits.
    constexpr int Clear = 256, End = 257, LiteralsPerClear = 250;
    QByteArray packed;
    std::uint32_t bits = 0;
    int count = 0;
    const auto pushCode = [&](int code) {
        // Codes are stacked above the bits still pending, and `count` holds how many bits are
        // pending.
        bits |= std::uint32_t(code) << count;
        count += 9;
        // Whole bytes are sent out as soon as they are complete, leaving fewer than 8 bits
        // pending.
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    };
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        // A clear code opens the stream and is repeated before every 250th pixel.
        if (i % LiteralsPerClear == 0)
            pushCode(Clear);
        pushCode(indexes[i]);
    }
    pushCode(End);
    // The last partial byte is padded with zero bits.
    if (count > 0)
        packed.append(char(bits & 0xFF));
    QByteArray blocks;
    // Data sub-blocks of up to 255 bytes, each preceded by its length; a zero-length block ends
    // the image data.
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        blocks.append(char(block.size()));
        blocks.append(block);
    }
    blocks.append('\0');
    return blocks;
}

} // namespace

// Returns an empty array if the writer fails.
QByteArray encoded(const QImage &image, const char *format, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? buffer.data() : QByteArray();
}

QByteArray withExifOrientation(const QByteArray &jpeg, int orientation)
{
    // A little-endian TIFF block with one entry in its first directory: Orientation, a SHORT.
    QByteArray tiff("II*\0", 4);
    // TIFF offsets count from the start of this header, which is 8 bytes long.
    put32(tiff, 8);  // the first directory right behind the header
    put16(tiff, 1);  // one entry
    // Tag 0x0112 (Orientation), type 3 (SHORT), count 1; the value fills half of the 4-byte field,
    // and a zero pads the rest.
    put16(tiff, 0x0112);
    put16(tiff, 3);
    put32(tiff, 1);
    put16(tiff, std::uint32_t(orientation));
    put16(tiff, 0);
    put32(tiff, 0); // no further directory
    QByteArray app1("Exif\0\0", 6);
    app1.append(tiff);
    QByteArray segment("\xFF\xE1", 2);
    // The APP1 length counts its own two bytes but not the marker.
    put16be(segment, std::uint32_t(app1.size() + 2));
    segment.append(app1);
    // Right behind the start-of-image marker.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray gifFile(int width, int height, const std::vector<QRgb> &palette, const std::vector<int> &indexes,
                   int transparentIndex)
{
    QByteArray gif("GIF89a");
    put16(gif, std::uint32_t(width));
    put16(gif, std::uint32_t(height));
    // The two zero bytes after the flags are the background index and the aspect ratio.
    gif.append(char(0xF7)); // a global table of 256 colours
    gif.append('\0');
    gif.append('\0');
    for (int i = 0; i < 256; ++i) {
        // Palette entries not supplied are written as black.
        const QRgb c = std::size_t(i) < palette.size() ? palette[std::size_t(i)] : 0;
        gif.append(char(qRed(c)));
        gif.append(char(qGreen(c)));
        gif.append(char(qBlue(c)));
    }
    if (transparentIndex >= 0) {
        // Graphic control extension: a 4-byte block whose flag 1 marks a transparent colour, with
        // delay 0; the transparent index and a terminator follow.
        gif.append(QByteArray("\x21\xF9\x04\x01\x00\x00", 6));
        gif.append(char(transparentIndex));
        gif.append('\0');
    }
    // Image descriptor covering the whole screen from (0, 0), with no local table and no
    // interlacing.
    gif.append(char(0x2C));
    put16(gif, 0);
    put16(gif, 0);
    put16(gif, std::uint32_t(width));
    put16(gif, std::uint32_t(height));
    gif.append('\0');
    gif.append(char(8)); // the smallest code size for 256 colours
    gif.append(lzwLiterals(indexes));
    gif.append(char(0x3B));
    return gif;
}

QByteArray bitmapWithHeader(const QImage &image, int headerSize)
{
    // A 124-byte header gets 32-bit pixels with alpha, and every other size gets 24-bit pixels.
    const bool masks = headerSize == 124;
    const int bytesPerPixel = masks ? 4 : 3;
    // Rows are padded to a multiple of 4 bytes: width 5 at 3 bytes per pixel gives 15, rounded up
    // to 16.
    const int rowBytes = (image.width() * bytesPerPixel + 3) & ~3;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray pixels;
    // A positive height means rows are stored bottom-up.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = argb.pixel(x, y);
            row.append(char(qBlue(c)));
            row.append(char(qGreen(c)));
            row.append(char(qRed(c)));
            if (masks)
                row.append(char(qAlpha(c)));
        }
        row.resize(rowBytes, '\0');
        pixels.append(row);
    }

    QByteArray info;
    put32(info, std::uint32_t(headerSize));
    // The 12-byte core header holds its width and height in 16 bits.
    if (headerSize == 12) {
        put16(info, std::uint32_t(image.width()));
        put16(info, std::uint32_t(image.height()));
        put16(info, 1);
        put16(info, 24);
    } else {
        put32(info, std::uint32_t(image.width()));
        put32(info, std::uint32_t(image.height()));
        put16(info, 1);
        put16(info, std::uint32_t(8 * bytesPerPixel));
        // Compression 3 means bitfields, and 0 means plain RGB.
        put32(info, masks ? 3 : 0); // by colour masks, or plain
        put32(info, std::uint32_t(pixels.size()));
        // 2835 pixels per metre is about 72 dots per inch.
        put32(info, 2835);
        put32(info, 2835);
        put32(info, 0);
        put32(info, 0);
        // The masks and colour space are always appended, then the resize below cuts them off for
        // a 40-byte header or pads them with zeros up to 124.
        for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            put32(info, masks ? mask : 0);
        put32(info, 0x73524742); // "sRGB"
        info.resize(headerSize, '\0');
    }
    // A 14-byte file header: total size, reserved bytes, then the offset of the pixel data.
    QByteArray file("BM");
    put32(file, std::uint32_t(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, std::uint32_t(14 + info.size()));
    return file + info + pixels;
}

} // namespace tesselo::testing
