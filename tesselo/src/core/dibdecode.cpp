// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dibdecode.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

namespace tesselo {

using namespace gdi;

namespace {

// The colour table, or the three colour masks, starts right behind the file header and the info
// header.
constexpr std::size_t ColourTableOffset = FileHeaderSize + InfoHeaderSize;

std::uint32_t le32(const std::uint8_t *p)
{
    // Little-endian whatever the host's order: the bytes 0x78 0x56 0x34 0x12 give 0x12345678.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

int rows(const BITMAPINFOHEADER &header)
{
    // A negative height only marks top-down rows, so the row count is its magnitude; dibIsReadable
    // turns away INT32_MIN, whose magnitude an int cannot hold.
    return int(std::llabs(header.biHeight));
}

// Colour table entries that the pixels index: biClrUsed of them when given, all 2^bits otherwise.
std::uint32_t tableEntries(const BITMAPINFOHEADER &header)
{
    // Only reached with 1, 4 or 8 bits, so `all` is 2, 16 or 256; a biClrUsed of 300 at 8 bits is
    // held to 256.
    const std::uint32_t all = 1u << header.biBitCount;
    return header.biClrUsed ? std::min(header.biClrUsed, all) : all;
}

std::int64_t stride(const BITMAPINFOHEADER &header)
{
    // Rows are padded to a multiple of four bytes, in 64 bits so that wide pictures cannot
    // overflow: 3 pixels at 24 bits take 72 bits, (72 + 31) / 32 * 4 = 12 bytes, 9 of them pixels.
    return (std::int64_t(header.biWidth) * header.biBitCount + 31) / 32 * 4;
}

bool formatIsKnown(const BITMAPINFOHEADER &h)
{
    // Run-length data is taken only bottom-up (positive height), and masks only at 16 or 32 bits.
    switch (h.biCompression) {
    case BI_RGB:
        return h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 || h.biBitCount == 16 ||
               h.biBitCount == 24 || h.biBitCount == 32;
    case BI_RLE8:
        return h.biBitCount == 8 && h.biHeight > 0;
    case BI_RLE4:
        return h.biBitCount == 4 && h.biHeight > 0;
    case BI_BITFIELDS:
        return h.biBitCount == 16 || h.biBitCount == 32;
    default:
        return false;
    }
}

// One colour channel taken out of a pixel by its mask and scaled to 0..255.
struct Channel
{
    // `shift` is the mask's lowest set bit and `top` the largest value its span can hold: 0x7C00
    // gives shift 10 and top 31, so a channel value of 16 scales to (16 * 255 + 15) / 31 = 132 and
    // 31 to 255; a zero mask always reads 0.
    explicit Channel(std::uint32_t bits)
        : mask(bits)
        , shift(bits ? std::countr_zero(bits) : 0)
        , top(bits ? std::uint32_t((1ull << std::bit_width(bits >> shift)) - 1) : 0)
    {}
    int operator()(std::uint32_t pixel) const
    {
        if (!top)
            return 0;
        const std::uint32_t value = std::min((pixel & mask) >> shift, top);
        return int((std::uint64_t(value) * 255 + top / 2) / top);
    }
    std::uint32_t mask;
    int shift;
    std::uint32_t top;
};

std::vector<QRgb> colourTable(const std::uint8_t *file, const BITMAPINFOHEADER &header)
{
    // Sized for every index a pixel of this depth can hold, so entries the file does not give stay
    // black; each quad is stored blue, green, red, reserved.
    std::vector<QRgb> table(std::size_t(1) << header.biBitCount, qRgb(0, 0, 0));
    const std::uint32_t entries = tableEntries(header);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t *quad = file + ColourTableOffset + 4 * i;
        table[i] = qRgb(quad[2], quad[1], quad[0]);
    }
    return table;
}

QRgb *outputRow(QImage &image, const BITMAPINFOHEADER &header, int fileRow)
{
    const int y = header.biHeight > 0 ? image.height() - 1 - fileRow : fileRow;
    return reinterpret_cast<QRgb *>(image.scanLine(y));
}

// Calls `decodeRow(in, out, width)` for every row of uncompressed pixel data, in the file's order.
template<typename DecodeRow>
void forEachRow(QImage &image, const std::uint8_t *pixels, const BITMAPINFOHEADER &header, DecodeRow decodeRow)
{
    // Qt's size accessors are calls into the library: asked once, not once a pixel.
    const int width = image.width();
    const int height = image.height();
    const std::int64_t rowBytes = stride(header);
    for (int row = 0; row < height; ++row)
        decodeRow(pixels + rowBytes * row, outputRow(image, header, row), width);
}

void decodeIndexed(QImage &image, const std::uint8_t *pixels, const BITMAPINFOHEADER &header,
                   const std::vector<QRgb> &table)
{
    const int bits = header.biBitCount;
    const int perByte = 8 / bits;
    const std::uint8_t mask = std::uint8_t((1 << bits) - 1);
    forEachRow(image, pixels, header, [&](const std::uint8_t *in, QRgb *out, int width) {
        for (int x = 0; x < width; ++x) {
            // Pixels are packed from the byte's top bits down: at 4 bits x = 0 takes shift 4 and x
            // = 1 shift 0; at 1 bit x = 0 takes shift 7.
            const int shift = 8 - bits * (x % perByte + 1);
            out[x] = table[(in[x / perByte] >> shift) & mask];
        }
    });
}

void decodeDirect(QImage &image, const std::uint8_t *pixels, const BITMAPINFOHEADER &header,
                  const std::uint8_t *masks)
{
    // Without masks, 32-bit pixels are 8-8-8 in the low three bytes and 16-bit pixels 5-5-5 with
    // the top bit unused; with masks, the red, green and blue masks are read from behind the info
    // header.
    const bool byMasks = header.biCompression == BI_BITFIELDS;
    const bool wide = header.biBitCount == 32;
    const Channel red(byMasks ? le32(masks) : wide ? 0xFF0000u : 0x7C00u);
    const Channel green(byMasks ? le32(masks + 4) : wide ? 0x00FF00u : 0x03E0u);
    const Channel blue(byMasks ? le32(masks + 8) : wide ? 0x0000FFu : 0x001Fu);
    forEachRow(image, pixels, header, [&](const std::uint8_t *in, QRgb *out, int width) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = wide ? le32(in + 4 * x) : std::uint32_t(in[2 * x] | in[2 * x + 1] << 8);
            out[x] = qRgb(red(p), green(p), blue(p));
        }
    });
}

void decode24(QImage &image, const std::uint8_t *pixels, const BITMAPINFOHEADER &header)
{
    forEachRow(image, pixels, header, [](const std::uint8_t *in, QRgb *out, int width) {
        for (int x = 0; x < width; ++x, in += 3)
            out[x] = 0xFF000000u | std::uint32_t(in[2]) << 16 | std::uint32_t(in[1]) << 8 | in[0];
    });
}

// Run-length data, bottom-up. Pixels that the runs do not reach keep colour 0; runs that go past a row
// or the picture are cut off, and data that ends early ends the picture.
void decodeRle(QImage &image, const std::uint8_t *data, std::size_t size, const BITMAPINFOHEADER &header,
               const std::vector<QRgb> &table)
{
    image.fill(table[0]);
    const bool four = header.biCompression == BI_RLE4;
    int x = 0;
    int y = 0;
    // Pixels past the row's end are cut off, and the column stops there: a row of millions of runs must
    // neither carry it past the int range (back to a negative column) nor cost a step for every pixel.
    const int width = image.width();
    const auto put = [&](int index) {
        if (y < image.height())
            outputRow(image, header, y)[x] = table[index];
        ++x;
    };
    std::size_t at = 0;
    // Each record is two bytes: a nonzero count is a run of `code`, and a zero count is an escape
    // where code 0 ends the row, 1 ends the picture, 2 is a delta and 3 or more an absolute run.
    while (at + 2 <= size && y < image.height()) {
        const int count = data[at];
        const int code = data[at + 1];
        at += 2;
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i)
                put(four ? (i % 2 ? code & 0x0F : code >> 4) : code);
        } else if (code == 0) {
            x = 0;
            ++y;
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            if (at + 2 > size)
                return;
            // The delta moves right and on by the next two bytes; the column is held at the width
            // like a run.
            x = std::min(x + data[at], width);
            y += data[at + 1];
            at += 2;
        } else {
            // Absolute pixels follow the escape, two to a byte in RLE4, and the data is padded to
            // an even byte count: RLE4 with code 5 reads 3 bytes and skips 4, RLE8 with code 3
            // reads 3 and skips 4.
            const std::size_t bytes = four ? (std::size_t(code) + 1) / 2 : std::size_t(code);
            if (at + bytes > size)
                return;
            for (int i = 0; i < code && x < width; ++i)
                put(four ? (i % 2 ? data[at + i / 2] & 0x0F : data[at + i / 2] >> 4) : data[at + i]);
            at += bytes + (bytes % 2);
        }
    }
}

} // namespace

bool dibIsReadable(const BITMAPINFOHEADER &header, std::uint32_t offBits, std::size_t fileSize)
{
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN || header.biPlanes != 1)
        return false;
    if (!formatIsKnown(header))
        return false;
    const std::int64_t width = header.biWidth;
    const std::int64_t height = rows(header);
    // In 64 bits, so width times height cannot overflow before it meets the area limit.
    if (width > MaxPictureSide || height > MaxPictureSide || width * height > MaxPictureArea)
        return false;
    if (offBits < ColourTableOffset || offBits > fileSize)
        return false;
    if (header.biBitCount <= 8 && ColourTableOffset + 4 * std::size_t(tableEntries(header)) > fileSize)
        return false;
    if (header.biCompression == BI_BITFIELDS && ColourTableOffset + 12 > fileSize)
        return false;
    // Uncompressed rows must all fit at their padded stride; run-length data is instead bounded
    // record by record inside decodeRle.
    if (header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS)
        return std::int64_t(offBits) + stride(header) * height <= std::int64_t(fileSize);
    return true;
}

QImage decodeDib(const std::uint8_t *file, std::size_t fileSize, std::uint32_t offBits,
                 const BITMAPINFOHEADER &header)
{
    // A null image here, from memory running short, is returned untouched for the caller to
    // refuse.
    QImage image(header.biWidth, rows(header), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const std::uint8_t *pixels = file + offBits;
    switch (header.biCompression) {
    case BI_RLE8:
    case BI_RLE4:
        // The run-length reader is given every byte from the pixel data to the file's end.
        decodeRle(image, pixels, fileSize - offBits, header, colourTable(file, header));
        break;
    default:
        if (header.biBitCount <= 8)
            decodeIndexed(image, pixels, header, colourTable(file, header));
        else if (header.biBitCount == 24)
            decode24(image, pixels, header);
        else
            decodeDirect(image, pixels, header, file + ColourTableOffset);
        break;
    }
    return image;
}

} // namespace tesselo
