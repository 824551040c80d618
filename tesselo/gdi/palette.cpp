// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdi/palette.h"

#include <new>

namespace gdi {

Palette *CreatePalette(const LOGPALETTE *logPalette)
{
    // Only version 0x300 is accepted; anything else, like a null pointer, yields null.
    if (!logPalette || logPalette->palVersion != 0x300)
        return nullptr;
    auto *palette = new (std::nothrow) Palette;
    if (!palette)
        return nullptr;
    const PALETTEENTRY *entries = paletteEntries(logPalette);
    // Copies palNumEntries entries from the block right after the header, so the caller must
    // supply that many; zero gives an empty palette.
    palette->entries.assign(entries, entries + logPalette->palNumEntries);
    return palette;
}

void DeletePalette(Palette *palette)
{
    delete palette;
}

} // namespace gdi
