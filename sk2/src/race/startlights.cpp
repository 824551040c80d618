// SPDX-License-Identifier: GPL-3.0-or-later
#include "race/startlights.h"

#include <QPainter>
#include <QRadialGradient>

namespace sk2::race {

namespace {

// Laid out on the 800 x 600 picture and scaled with its width: above the intro's first line.
constexpr double LampSpacing = 44;
// All sizes are in units of an 800-pixel-wide picture.
constexpr double Radius = 16;
constexpr double LampsY = 52;
constexpr double HousingMargin = 30;
constexpr double HousingHeight = 64;

// The scale for the shown picture is width over 800. For example, a 640-wide picture gives 0.8.
double Unit(const QSize &picture)
{
    return picture.width() / 800.0;
}

// A lit lamp glows past its rim, bright in its middle.
void PaintLitLamp(QPainter &painter, const QPointF &centre, double radius, const QColor &colour,
                  const QColor &middle)
{
    // A translucent disc 1.35 times the radius is drawn first, so the glow lies under the lamp.
    QColor glow = colour;
    glow.setAlpha(90);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius * 1.35, radius * 1.35);
    // The gradient's focus sits up and left of the centre by 0.3 of the radius, so the bright
    // middle is off-centre.
    QRadialGradient light(centre - QPointF(radius, radius) * 0.3, radius * 1.2);
    light.setColorAt(0, middle);
    light.setColorAt(1, colour);
    painter.setBrush(light);
    painter.drawEllipse(centre, radius, radius);
}

} // namespace

// Lamps are spread evenly around the picture's middle. At 800 wide, lamp 0 stands at 400 + (0 - 2)
// * 44 = 312 and lamp 4 at 488, both at y 52. At 640 wide, lamp 0 stands at 249.6, y 41.6.
QPointF StartLightsOverlay::LampCentre(int lamp, const QSize &picture)
{
    const double unit = Unit(picture);
    return {picture.width() / 2.0 + (lamp - (LampCount - 1) / 2.0) * LampSpacing * unit, LampsY * unit};
}

double StartLightsOverlay::LampRadius(const QSize &picture)
{
    return Radius * Unit(picture);
}

void StartLightsOverlay::Paint(QPainter &painter, const QSize &picture) const
{
    const StartLights lights = m_sequence.Lights();
    // When the lights are off, not even the housing is drawn.
    if (lights == StartLights::Off)
        return;
    const double unit = Unit(picture);
    const double radius = LampRadius(picture);
    const QPointF first = LampCentre(0, picture);
    const QPointF last = LampCentre(LampCount - 1, picture);
    // The housing reaches 30 units past the outer lamps and is 64 units tall, centred on them. At
    // 800 wide, it spans x 282 to 518 and y 20 to 84.
    const QRectF housing(first.x() - HousingMargin * unit, first.y() - HousingHeight * unit / 2,
                         last.x() - first.x() + 2 * HousingMargin * unit, HousingHeight * unit);
    // The painter's pen and brush are saved and restored, so the caller's later painting is not
    // affected.
    painter.save();
    painter.setPen(QPen(QColor(90, 90, 90), 2 * unit));
    painter.setBrush(QColor(18, 18, 18, 235));
    painter.drawRoundedRect(housing, 12 * unit, 12 * unit);
    for (int lamp = 0; lamp < LampCount; ++lamp) {
        const QPointF centre = LampCentre(lamp, picture);
        // All lamps share one colour: red in the Red state, and green in any other state that is
        // not Off.
        if (lights == StartLights::Red)
            PaintLitLamp(painter, centre, radius, QColor(225, 0, 0), QColor(255, 150, 140));
        else
            PaintLitLamp(painter, centre, radius, QColor(0, 205, 40), QColor(170, 255, 170));
    }
    painter.restore();
}

} // namespace sk2::race
