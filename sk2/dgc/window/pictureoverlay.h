// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Something drawn over the screen's picture in its window only, never into the 8-bit frames whose
// pixels the game reads back (the track contact of a race): start lights, say.

#include <QSize>

class QPainter;

namespace sk2::dgc {

class PictureOverlay
{
public:
    virtual ~PictureOverlay() = default;

    // What the overlay shows now, as a number that changes whenever its drawing does: the view
    // repaints at the next refresh after a change.
    virtual int Look() const = 0;
    // Draws over the picture with a painter that maps picture pixels (0, 0) to (picture's size) onto
    // where the picture lies in the view.
    virtual void Paint(QPainter &painter, const QSize &picture) const = 0;
};

} // namespace sk2::dgc
