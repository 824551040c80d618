// SPDX-License-Identifier: GPL-3.0-or-later
#include "fixtures.h"

#include <QFile>


namespace fixtures {

namespace {

// Writes the low byte first: 0x1234 becomes 0x34 then 0x12. put32 does the same over four bytes.
void put16(QByteArray &out, std::uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void put32(QByteArray &out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

std::uint32_t rgb(QRgb c)
{
    // Drops the alpha byte so that a QRgb can be compared with a colour-table entry.
    return c & 0xFFFFFF;
}

int indexOf(const std::vector<std::uint32_t> &table, QRgb colour)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == rgb(colour))
            return int(i);
    }
    // A colour not in the table falls back to index 0.
    return 0;
}

} // namespace

QByteArray BmpFile::bytes() const
{
    QByteArray info;
    put32(info, headerSize);
    put32(info, std::uint32_t(width));
    put32(info, std::uint32_t(height));
    put16(info, planes);
    put16(info, bitCount);
    put32(info, compression);
    put32(info, std::uint32_t(pixels.size()));
    put32(info, 2835);
    put32(info, 2835);
    put32(info, clrUsed);
    put32(info, 0);
    // Headers of other sizes are cut or padded: their contents past the size do not matter here.
    info.resize(headerSize, '\0');
    QByteArray table;
    for (std::uint32_t colour : colourTable)
        put32(table, colour);

    // 14 is the length of the file header written below: two magic bytes and three 32-bit fields.
    const std::uint32_t offBits = 14 + std::uint32_t(info.size() + table.size());
    const std::uint32_t realSize = offBits + std::uint32_t(pixels.size());
    QByteArray file;
    file.append(magic[0]);
    file.append(magic[1]);
    // A negative override means the real file size, or below it the real pixel offset, is written.
    put32(file, sizeOverride >= 0 ? std::uint32_t(sizeOverride) : realSize);
    put32(file, 0);
    put32(file, offBitsOverride >= 0 ? std::uint32_t(offBitsOverride) : offBits);
    return file + info + table + pixels;
}

BmpFile encode(const QImage &image, int bitCount, const std::vector<std::uint32_t> &table, bool topDown)
{
    BmpFile file;
    file.width = image.width();
    // A negative height marks rows stored top row first. Otherwise the rows are written bottom row
    // first.
    file.height = topDown ? -image.height() : image.height();
    file.bitCount = std::uint16_t(bitCount);
    file.colourTable = table;
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits need 15 bytes and get 16.
    const int stride = (image.width() * bitCount + 31) / 32 * 4;
    for (int row = 0; row < image.height(); ++row) {
        const int y = topDown ? row : image.height() - 1 - row;
        QByteArray line(stride, '\0');
        auto *out = reinterpret_cast<std::uint8_t *>(line.data());
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                // Palette pixels are packed from the high bits down: at 4 bits, x = 0 goes in bits
                // 4 to 7 and x = 1 in bits 0 to 3.
                out[x / perByte] |= std::uint8_t(indexOf(table, c) << (8 - bitCount * (x % perByte + 1)));
            } else if (bitCount == 16) {
                // Keeps the top five bits of each channel, with red highest, stored low byte
                // first.
                const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
                out[2 * x] = std::uint8_t(v & 0xFF);
                out[2 * x + 1] = std::uint8_t(v >> 8);
            } else {
                // 24 and 32 bits store blue, green, red; a fourth byte stays zero from the cleared
                // line.
                const int size = bitCount / 8;
                out[size * x] = std::uint8_t(qBlue(c));
                out[size * x + 1] = std::uint8_t(qGreen(c));
                out[size * x + 2] = std::uint8_t(qRed(c));
            }
        }
        file.pixels += line;
    }
    return file;
}

QString write(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // The path is returned even when the file cannot be opened.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5 + x / 3) & 0xFF, (x ^ y) & 0xFF));
    }
    return image;
}

tesselo::MemBitmapPtr pictureOf(const QImage &image)
{
    tesselo::MemBitmapPtr picture =
        tesselo::newMemBitmap(nullptr, image.width(), image.height(), gdi::Format::Rgb, "bRet", "pictureOf");
    // The header is marked as a 40-byte, 24-bit one, and the image is stored as 32-bit RGB. A null
    // bitmap is returned as it is.
    if (picture) {
        picture->header.biSize = 40;
        picture->header.biBitCount = 24;
        picture->bitmap->image() = image.convertToFormat(QImage::Format_RGB32);
    }
    return picture;
}

AlertLog::AlertLog()
    : m_sink([this](tesselo::AlertIcon icon, const QString &title, const QString &text) {
        icons.push_back(icon);
        titles.append(title);
        texts.append(text);
    })
{}

} // namespace fixtures
