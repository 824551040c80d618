// SPDX-License-Identifier: GPL-3.0-or-later
// The picture reader of tesselo: any bytes as a bitmap file, read the way the game opens a picture.
#include "fuzzsupport.h"

#include "core/dibdecode.h"
#include "core/picture.h"

#include <cstdint>

using namespace tesselo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt(fuzz::Qt::Gui);
    const QString path = fuzz::WriteScratchFile(QStringLiteral("picture.bmp"), data, size);
    // The error starts at one, so the check below holds only if an accepted read sets it to zero
    // itself.
    long error = 1;
    // The palette starts empty: an accepted picture must fill it, and a refused one must leave it
    // empty.
    CurrentPalette palette;
    const MemBitmapPtr picture = ReadBitmapFile(path, &error, &palette);
    if (picture) {
        fuzz::Check(error == 0, "a picture came with an error code");
        const int width = widthOf(picture.get());
        const int height = heightOf(picture.get());
        // Each side must lie between one and MaxPictureSide, and the bitmap must agree with the
        // record's size.
        fuzz::Check(width > 0 && height > 0 && width <= MaxPictureSide && height <= MaxPictureSide,
                    "a picture of an impossible size was accepted");
        fuzz::Check(picture->bitmap->width() == width && picture->bitmap->height() == height,
                    "the picture record and its bitmap disagree on the size");
        fuzz::Check(palette.get() != nullptr, "a picture came without its palette");
    } else {
        // A refusal must report one of the three read codes, never the starting value of one.
        fuzz::Check(error == ReadCannotOpen || error == ReadNotBitmap || error == ReadShortFile,
                    "a refused picture came without a known error code");
        fuzz::Check(palette.get() == nullptr, "a refused picture replaced the palette");
    }
    return 0;
}
