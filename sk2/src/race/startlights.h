// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start lights as the race's window draws them over its picture: a row of lamps in a dark housing
// at the top middle, red while the start signal sounds and green for the race's first second (the
// race's sequence says which, racesequence.h). Drawn in the window only, never into the picture the
// cars are tested against, they change nothing of the race.

#include "dgc/window/pictureoverlay.h"
#include "drive/racesequence.h"

#include <QPointF>

namespace sk2::race {

class StartLightsOverlay : public dgc::PictureOverlay
{
public:
    explicit StartLightsOverlay(const RaceSequence &sequence)
        : m_sequence(sequence)
    {}

    int Look() const override { return int(m_sequence.Lights()); }
    void Paint(QPainter &painter, const QSize &picture) const override;

    static constexpr int LampCount = 5;
    // Where lamp 0..LampCount - 1 stands on a picture of this size, in picture pixels, and its radius.
    static QPointF LampCentre(int lamp, const QSize &picture);
    static double LampRadius(const QSize &picture);

private:
    const RaceSequence &m_sequence;
};

} // namespace sk2::race
