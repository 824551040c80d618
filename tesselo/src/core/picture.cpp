// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/picture.h"

#include "core/alerts.h"
#include "core/dibdecode.h"
#include "core/memory.h"

#include <QFile>

#include <cctype>
#include <cstring>

namespace tesselo {

using namespace gdi;

namespace {

constexpr std::size_t InfoHeaderOffset = FileHeaderSize;
constexpr std::size_t ColourTableOffset = FileHeaderSize + InfoHeaderSize;
constexpr std::uint32_t MaxPaletteEntries = 0xFFFF; // what a LOGPALETTE can count

std::uint32_t le32(const std::uint8_t *p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

void putLe32(std::uint8_t *p, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(value >> (8 * i));
}

// The whole file in a block from MyGAlloc, the file header first, so that every offset in the file is
// an offset in the block.
struct FileBuffer
{
    GlobalBlock<std::uint8_t> bytes;
    std::uint32_t size = 0;
};

// Steps 1 to 3: the file into `buffer`. 0, or the error code (and the reason in words when there is one).
long readWholeFile(const QString &path, FileBuffer &buffer, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReadCannotOpen;
    std::uint8_t fileHeader[FileHeaderSize];
    if (file.read(reinterpret_cast<char *>(fileHeader), FileHeaderSize) != FileHeaderSize ||
        std::tolower(fileHeader[0]) != 'b' || std::tolower(fileHeader[1]) != 'm')
        return ReadNotBitmap;
    const std::uint32_t announced = le32(fileHeader + 2);
    if (announced < FileHeaderSize)
        return ReadNotBitmap;
    // Measured before anything is allocated, so that a header announcing gigabytes costs nothing, and a
    // file larger than any picture read is not read at all.
    if (file.size() < qint64(announced))
        return ReadShortFile;
    if (file.size() > MaxBitmapFileSize) {
        if (reason)
            *reason = QStringLiteral("%1 is %2 bytes; a picture file holds at most %3 bytes.")
                          .arg(path)
                          .arg(file.size())
                          .arg(MaxBitmapFileSize);
        return ReadNotBitmap;
    }
    buffer.bytes = allocateBlock<std::uint8_t>(announced, "pBuff", "ReadBitmapFile");
    if (!buffer.bytes)
        return ReadNotBitmap;
    buffer.size = announced;
    std::memcpy(buffer.bytes.get(), fileHeader, FileHeaderSize);
    const qint64 wanted = qint64(announced) - FileHeaderSize;
    const qint64 got = file.read(reinterpret_cast<char *>(buffer.bytes.get()) + FileHeaderSize, wanted);
    if (got < 0)
        return ReadNotBitmap;
    return got == wanted ? 0L : long(ReadShortFile);
}

// Step 4: only the 40-byte info header is read.
bool headerKindIsRead(const FileBuffer &buffer)
{
    if (buffer.size < InfoHeaderOffset + 4)
        return false;
    const std::uint32_t headerSize = le32(buffer.bytes.get() + InfoHeaderOffset);
    if (headerSize == 16) {
        showAlert(AlertIcon::None, QStringLiteral("ReadBitmapFile"),
                  QStringLiteral("Code not implemented to read this type of file."));
        return false;
    }
    return headerSize == InfoHeaderSize && buffer.size >= ColourTableOffset;
}

// Step 5: the colour table as a palette, by way of a LOGPALETTE block; null after the allocation
// message.
PalettePtr buildPalette(const FileBuffer &buffer, std::uint32_t entries)
{
    GlobalBlock<LOGPALETTE> logPalette =
        allocateBlock<LOGPALETTE>(std::size_t(entries) * 4 + 8, "logPal", "ReadBitmapFile");
    if (!logPalette)
        return nullptr;
    logPalette->palVersion = 0x300;
    logPalette->palNumEntries = std::uint16_t(entries);
    PALETTEENTRY *out = paletteEntries(logPalette.get());
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::uint8_t *quad = buffer.bytes.get() + ColourTableOffset + 4 * std::size_t(i);
        out[i] = PALETTEENTRY{quad[2], quad[1], quad[0], 0};
    }
    return PalettePtr(CreatePalette(logPalette.get()));
}

// Step 8: the record with the picture selected into its own device context.
MemBitmapPtr makePictureRecord(const QImage &pixels, const BITMAPINFOHEADER &header)
{
    BITMAPINFOHEADER upright = header;
    upright.biHeight = pixels.height(); // top-down pictures are turned the right way up
    return adoptBitmap(CreateDIBitmap(pixels), upright, "bRet", "ReadBitmapFile");
}

MemBitmapPtr refuse(long code, long *error)
{
    if (error)
        *error = code;
    return nullptr;
}

} // namespace

CurrentPalette::CurrentPalette(MemBitmap *backing)
    : m_backing(backing)
{}

CurrentPalette::~CurrentPalette()
{
    release();
}

void CurrentPalette::replace(PalettePtr palette)
{
    release();
    m_palette = std::move(palette);
    if (m_palette && m_backing && m_backing->dc)
        m_backing->previousPalette = m_backing->dc->SelectPalette(m_palette.get());
}

void CurrentPalette::adopt(CurrentPalette &other)
{
    replace(other.take());
}

void CurrentPalette::release()
{
    take().reset();
}

PalettePtr CurrentPalette::take()
{
    if (m_palette && m_backing && m_backing->dc && m_backing->dc->palette() == m_palette.get()) {
        m_backing->dc->SelectPalette(m_backing->previousPalette);
        m_backing->previousPalette = nullptr;
    }
    return std::move(m_palette);
}

MemBitmapPtr ReadBitmapFile(const QString &path, long *error, CurrentPalette *palette, QString *reason)
{
    FileBuffer buffer;
    if (const long code = readWholeFile(path, buffer, reason); code != 0)
        return refuse(code, error);
    if (!headerKindIsRead(buffer))
        return refuse(ReadNotBitmap, error);

    std::uint8_t *bytes = buffer.bytes.get();
    const std::uint32_t offBits = le32(bytes + 10);
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes + InfoHeaderOffset, sizeof header);
    if (offBits < ColourTableOffset || offBits > buffer.size)
        return refuse(ReadNotBitmap, error);
    const std::uint32_t entries = (offBits - std::uint32_t(ColourTableOffset)) / 4;
    if (entries > MaxPaletteEntries)
        return refuse(ReadNotBitmap, error);
    // The colour table is as long as the gap before the pixels, whatever the file said.
    header.biClrUsed = entries;
    putLe32(bytes + InfoHeaderOffset + 32, entries);
    if (!dibIsReadable(header, offBits, buffer.size))
        return refuse(ReadNotBitmap, error);

    const QImage pixels = decodeDib(bytes, buffer.size, offBits, header);
    if (pixels.isNull())
        return refuse(ReadNotBitmap, error);
    PalettePtr built = buildPalette(buffer, entries);
    if (!built)
        return refuse(ReadNotBitmap, error);
    MemBitmapPtr picture = makePictureRecord(pixels, header);
    if (!picture)
        return refuse(ReadNotBitmap, error);
    // Step 6, once nothing can fail any more: the picture's palette becomes the current one.
    if (palette)
        palette->replace(std::move(built));
    if (error)
        *error = 0;
    return picture;
}

} // namespace tesselo
