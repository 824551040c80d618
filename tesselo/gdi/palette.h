// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Logical palettes. The game draws in true colour, so a palette is data that travels with a picture
// and the device contexts it is selected into.
#include "gdi/wintypes.h"

#include <memory>
#include <vector>

namespace gdi {

struct Palette
{
    std::vector<PALETTEENTRY> entries;
};

// A palette with the entries of `logPalette`; null when `logPalette` is null or not version 0x300.
Palette *CreatePalette(const LOGPALETTE *logPalette);
void DeletePalette(Palette *palette);

struct PaletteDeleter
{
    void operator()(Palette *palette) const { DeletePalette(palette); }
};
// A palette deleted with DeletePalette when its handle goes.
using PalettePtr = std::unique_ptr<Palette, PaletteDeleter>;

} // namespace gdi
