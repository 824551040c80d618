// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/framefit.h"

#include <algorithm>

namespace sk2::dgc {

namespace {

constexpr int SmallestWholeScale = 2;

// Floor division, so that points left of or above the picture map to negative pixels.
int FloorDiv(long long numerator, long long denominator)
{
    long long quotient = numerator / denominator;
    if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0)))
        --quotient;
    return int(quotient);
}

} // namespace

QRect FitFrame(const QSize &frame, const QSize &view)
{
    if (frame.isEmpty() || view.isEmpty())
        return {};
    const int wholeScale = std::min(view.width() / frame.width(), view.height() / frame.height());
    const QSize fitted =
        wholeScale >= SmallestWholeScale ? frame * wholeScale : frame.scaled(view, Qt::KeepAspectRatio);
    return {QPoint((view.width() - fitted.width()) / 2, (view.height() - fitted.height()) / 2), fitted};
}

QPoint ViewToFrame(const QRect &placed, const QSize &frame, const QPoint &viewPoint)
{
    if (placed.isEmpty() || frame.isEmpty())
        return viewPoint;
    // The picture pixel under the middle of the view pixel.
    const long long x2 = 2LL * (viewPoint.x() - placed.x()) + 1;
    const long long y2 = 2LL * (viewPoint.y() - placed.y()) + 1;
    return {FloorDiv(x2 * frame.width(), 2LL * placed.width()),
            FloorDiv(y2 * frame.height(), 2LL * placed.height())};
}

QPoint FrameToView(const QRect &placed, const QSize &frame, const QPoint &framePoint)
{
    if (placed.isEmpty() || frame.isEmpty())
        return framePoint;
    // The view pixel under the middle of the picture pixel, so that the way back lands on it again.
    const long long x2 = 2LL * framePoint.x() + 1;
    const long long y2 = 2LL * framePoint.y() + 1;
    return {placed.x() + FloorDiv(x2 * placed.width(), 2LL * frame.width()),
            placed.y() + FloorDiv(y2 * placed.height(), 2LL * frame.height())};
}

} // namespace sk2::dgc
