// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi/bitmap.h"

#include <new>

namespace gdi {

Bitmap::Bitmap(QImage image, Format format)
    : m_image(std::move(image))
    , m_format(format)
{}

Colour Bitmap::pixel(int x, int y) const
{
    // Reads outside the bitmap return White instead of touching memory.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return White;
    if (isMono())
        return m_image.constScanLine(y)[x] ? White : Black;
    return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x] | 0xFF000000;
}

void Bitmap::setPixel(int x, int y, Colour colour)
{
    // Writes outside the bitmap are ignored.
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    if (isMono())
        m_image.scanLine(y)[x] = monoValue(colour);
    else
        reinterpret_cast<QRgb *>(m_image.scanLine(y))[x] = colour | 0xFF000000;
}

Bitmap *CreateBitmap(int width, int height, Format format)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, format == Format::Mono ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    // Black in both formats: byte 0 for monochrome.
    image.fill(format == Format::Mono ? 0u : Black);
    return new (std::nothrow) Bitmap(std::move(image), format);
}

Bitmap *CreateDIBitmap(const QImage &image)
{
    // Converts only when the format differs. A null result, from a failed conversion or a null
    // input, yields null.
    QImage colour =
        image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
    if (colour.isNull())
        return nullptr;
    return new (std::nothrow) Bitmap(std::move(colour), Format::Rgb);
}

void DeleteBitmap(Bitmap *bitmap)
{
    delete bitmap;
}

std::uint8_t monoValue(Colour colour)
{
    // Only pure white, ignoring the top byte, maps to 0xFF; everything else maps to 0.
    return (colour & 0xFFFFFF) == 0xFFFFFF ? 0xFF : 0x00;
}

} // namespace gdi
