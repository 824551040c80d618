// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading a picture: a Windows bitmap file turned into a colour bitmap in its own device context, with
// the logical palette built from the file's colour table; and the game's current palette.
#include "core/membitmap.h"

#include <QString>

namespace tesselo {

// What ReadBitmapFile reports when it gives no picture.
enum ReadBitmapError : long {
    ReadCannotOpen = -1, // the file cannot be opened
    ReadNotBitmap = -2,  // not a bitmap file we read, a read failed, or memory ran short
    ReadShortFile = -3,  // the file holds fewer bytes than its header announces
};

// The game's one current logical palette: it belongs to the last picture read and is replaced by the
// next one. When the table's backing is given, the palette is selected into the backing's device context
// and what it replaced is kept in the backing's previousPalette, to be selected back when it goes.
class CurrentPalette
{
public:
    explicit CurrentPalette(MemBitmap *backing = nullptr);
    ~CurrentPalette();
    CurrentPalette(const CurrentPalette &) = delete;
    CurrentPalette &operator=(const CurrentPalette &) = delete;

    const gdi::Palette *get() const { return m_palette.get(); }

    // Makes `palette` the current one; the previous one is selected out of the backing and deleted.
    void replace(gdi::PalettePtr palette);
    // Takes `other`'s palette as the current one (a picture read aside that the game now takes on).
    void adopt(CurrentPalette &other);
    // Drops the current palette, selecting the backing's previous palette back first.
    void release();

private:
    // The palette, selected out of the backing.
    gdi::PalettePtr take();

    gdi::PalettePtr m_palette;
    MemBitmap *m_backing;
};

// The picture in `path`, or null with the reason in `*error` (when given). The palette built from the
// file's colour table replaces the one in `palette` (when given) once the picture has been accepted.
// Where a refusal can be told in words, `*reason` (when given) gets a sentence that names the file.
MemBitmapPtr ReadBitmapFile(const QString &path, long *error = nullptr, CurrentPalette *palette = nullptr,
                            QString *reason = nullptr);

} // namespace tesselo
