// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi/dc.h"

#include <new>
#include <utility>

namespace gdi {

// Each Select swaps the new value in with std::exchange. A null bitmap is accepted; BitBlt then
// returns false and FillRect draws nothing.
Bitmap *Dc::SelectBitmap(Bitmap *bitmap)
{
    return std::exchange(m_bitmap, bitmap);
}

Colour Dc::SelectPen(Colour pen)
{
    return std::exchange(m_pen, pen);
}

Colour Dc::SelectBrush(Colour brush)
{
    return std::exchange(m_brush, brush);
}

const Palette *Dc::SelectPalette(const Palette *palette)
{
    return std::exchange(m_palette, palette);
}

Dc *CreateCompatibleDC()
{
    // nothrow new gives null, not an exception, when allocation fails.
    return new (std::nothrow) Dc;
}

void DeleteDC(Dc *dc)
{
    delete dc;
}

} // namespace gdi
