// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPixmap>

namespace sk2 {

// A small top view of a race car pointing up, in the given body colour, size x size pixels.
QPixmap DrawCarPicture(const QColor &body, int size);

} // namespace sk2
