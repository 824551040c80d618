// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the race's picture lands in a window, and how points move between the two. Widget-free, so
// that the rules can be tried with plain sizes.
//
// The picture is scaled to fit with its aspect kept and centred, black bars around it. Pixels stay
// sharp (drawn nearest-neighbour); once the window holds the picture at least twice over, the scale is
// the largest whole number that fits, so every picture pixel becomes the same square of window pixels.
// A smaller window takes the largest scale that fits, whole or not, so that a full screen a little
// larger than the picture is still filled.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace sk2::dgc {

// The rectangle of view the picture of size frame takes; empty when either size is empty.
QRect FitFrame(const QSize &frame, const QSize &view);

// A point of the view in picture pixels (outside the picture it lies beyond the picture's edges),
// and the view point in the middle of a picture pixel. placed is the picture's rectangle in the view.
QPoint ViewToFrame(const QRect &placed, const QSize &frame, const QPoint &viewPoint);
QPoint FrameToView(const QRect &placed, const QSize &frame, const QPoint &framePoint);

} // namespace sk2::dgc
