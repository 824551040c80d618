// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/surface.h"

#include <algorithm>
#include <cstring>

namespace sk2::dgc {

// Negative sizes become zero, so the pixel count never goes negative. Pixels are stored row after
// row, m_width bytes per row, and every one starts as fill. For example, (-5, 10) gives a 0×10
// surface with no pixels.
TDGCSurface::TDGCSurface(int width, int height, std::uint8_t fill)
    : m_width(std::max(width, 0))
    , m_height(std::max(height, 0))
    , m_pixels(std::size_t(m_width) * std::size_t(m_height), fill)
{}

int TDGCSurface::GetPixel(int x, int y) const
{
    // ScanLine does no bounds check, so points are tested here first.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return UnreadablePixel;
    return ScanLine(y)[x];
}

void TDGCSurface::SetPixel(int x, int y, std::uint8_t index)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    ScanLine(y)[x] = index;
}

void TDGCSurface::Erase(std::uint8_t index)
{
    std::fill(m_pixels.begin(), m_pixels.end(), index);
}

void TDGCSurface::Draw(int x, int y, const TDGCSurface &source, bool transparent)
{
    // Draw clips the source's rectangle to this surface. Example: a 10×10 source at (-3, 5) on an
    // 8×8 surface gives left 0, top 5, right min(7, 8) = 7 and bottom min(15, 8) = 8, so source
    // columns 3 to 9 of rows 0 to 2 land in columns 0 to 6 of rows 5 to 7.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + source.m_width, m_width);
    const int bottom = std::min(y + source.m_height, m_height);
    // A source lying wholly outside, or an empty one, draws nothing.
    if (left >= right || top >= bottom)
        return;
    const int count = right - left;
    // The key is the source's transparent colour, not this surface's.
    const std::uint8_t key = source.m_transparent;
    for (int row = top; row < bottom; ++row) {
        // The source row is the destination row less y, and its first column is left less x, as in
        // the example above.
        const std::uint8_t *from = source.ScanLine(row - y) + (left - x);
        std::uint8_t *to = ScanLine(row) + left;
        // An opaque draw copies each clipped row in one memcpy.
        if (!transparent) {
            std::memcpy(to, from, std::size_t(count));
            continue;
        }
        for (int i = 0; i < count; ++i) {
            if (from[i] != key)
                to[i] = from[i];
        }
    }
}

bool TDGCSurface::Overlaps(int x1, int y1, const TDGCSurface &other, int x2, int y2, bool precise) const
{
    // Both surfaces' rectangles are placed in the same coordinates, and their intersection is
    // taken.
    const int left = std::max(x1, x2);
    const int top = std::max(y1, y2);
    const int right = std::min(x1 + m_width, x2 + other.m_width);
    const int bottom = std::min(y1 + m_height, y2 + other.m_height);
    if (left >= right || top >= bottom)
        return false;
    // Without precise, touching bounding boxes are enough.
    if (!precise)
        return true;
    const std::uint8_t ownKey = m_transparent;
    const std::uint8_t otherKey = other.m_transparent;
    for (int y = top; y < bottom; ++y) {
        // Each surface finds the shared pixels from its own offset.
        const std::uint8_t *own = ScanLine(y - y1) + (left - x1);
        const std::uint8_t *theirs = other.ScanLine(y - y2) + (left - x2);
        for (int i = 0; i < right - left; ++i) {
            // Each side is tested against its own transparent colour.
            if (own[i] != ownKey && theirs[i] != otherKey)
                return true;
        }
    }
    return false;
}

void ConvertToRgb32(const TDGCSurface &surface, const std::array<QRgb, 256> &colours, QImage &target)
{
    // A new image is allocated only when the size or format differ.
    if (target.width() != surface.Width() || target.height() != surface.Height() ||
        target.format() != QImage::Format_RGB32)
        target = QImage(surface.Width(), surface.Height(), QImage::Format_RGB32);
    const int width = surface.Width();
    for (int y = 0; y < surface.Height(); ++y) {
        const std::uint8_t *from = surface.ScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = colours[from[x]];
    }
}

} // namespace sk2::dgc
