// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures that come with tesselo, for its picture gallery: a mountain lake at dusk, a row of
// harbour houses and a carpet of autumn leaves. Each is full of the small differences that let a player
// tell one piece from the next: clouds, ridges, trees, windows, boats, leaves and their veins. The same
// pictures come out of every run.
//
//   tesselo_drawpictures OUTPUT_FOLDER
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

// Every picture is Width by Height pixels, and paintPixels, reflect, ridge and fillBelow take
// these sizes rather than the image's own, so they need images of exactly this size.
constexpr int Width = 1280;
constexpr int Height = 960;

// Smooth value noise on a lattice of hashed corners, and its sum over octaves.
class Noise
{
public:
    // The seed is mixed into every corner hash, so each seed gives its own field and the same seed
    // gives the same field on every run.
    explicit Noise(unsigned seed)
        : m_seed(seed)
    {}

    // Blends the four hashed corners around (x, y) bilinearly with eased weights, so the result
    // stays between 0 and 1 and runs on without jumps across cell borders. For example, at(2.5,
    // 7.0) has tx = 0.5 and ty = 0, which is the mean of corners (2, 7) and (3, 7).
    double at(double x, double y) const
    {
        // floor, not truncation, so a negative coordinate falls into the cell on its left and x -
        // fx stays in [0, 1).
        const double fx = std::floor(x), fy = std::floor(y);
        const int ix = int(fx), iy = int(fy);
        const double tx = smooth(x - fx), ty = smooth(y - fy);
        const double top = lerp(corner(ix, iy), corner(ix + 1, iy), tx);
        const double bottom = lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), tx);
        return lerp(top, bottom, ty);
    }

    // Between 0 and 1, finer detail at each octave.
    double fractal(double x, double y, int octaves) const
    {
        // Each octave samples at 2.03 times the previous frequency with half the weight. Dividing
        // by the weight total keeps the sum between 0 and 1: with two octaves whose samples are 1
        // and 0, the result is 0.5 / 0.75, about 0.67.
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += amplitude * at(x, y);
            total += amplitude;
            x *= 2.03;
            y *= 2.03;
            amplitude *= 0.5;
        }
        return sum / total;
    }

private:
    // 3t² - 2t³ runs from 0 to 1 with zero slope at both ends, which hides the lattice grid; t =
    // 0.25 gives 0.15625.
    static double smooth(double t) { return t * t * (3 - 2 * t); }
    static double lerp(double a, double b, double t) { return a + (b - a) * t; }

    double corner(int x, int y) const
    {
        // Unsigned arithmetic wraps, so negative and large coordinates hash without overflow
        // trouble; the low 16 bits are then scaled so 0xFFFF gives exactly 1.0.
        unsigned h = m_seed ^ (unsigned(x) * 374761393u) ^ (unsigned(y) * 668265263u);
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
    }

    unsigned m_seed;
};

QColor mix(const QColor &a, const QColor &b, double t)
{
    // The weight is clamped, so callers may pass values outside 0..1, such as shade * 1.2 - 0.2.
    // The result carries no alpha and is always opaque.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Every pixel of `image` set by `colour` (x, y).
void paintPixels(QImage &image, const std::function<QColor(int, int)> &colour, int top = 0, int bottom = Height)
{
    // Writes whole rows from top up to bottom - 1 straight into the scan lines as QRgb, which
    // needs a 32-bit format; every caller uses Format_RGB32.
    for (int y = top; y < bottom; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = colour(x, y).rgb();
    }
}

// The rows above `horizon` mirrored below it, darker, tinted and rippled like water.
void reflect(QImage &image, int horizon, const QColor &tint, const Noise &noise)
{
    const QImage above = image.copy();
    for (int y = horizon; y < Height; ++y) {
        // depth is 0 at the horizon row and nears 1 at the bottom row. It widens the ripples,
        // strengthens the tint and fades the glints.
        const double depth = double(y - horizon) / (Height - horizon);
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            // The noise is centred on zero, so the offset swings about ±3 pixels at the horizon
            // and up to ±10.5 at the bottom. Sampling x far more slowly than y stretches the
            // ripples into long horizontal bands.
            const double ripple = 6 * (noise.fractal(x * 0.004, y * 0.05, 3) - 0.5) * (1 + 2.5 * depth);
            const int sx = std::clamp(int(x + ripple), 0, Width - 1);
            // Row horizon + d reads row horizon - d, shifted by half the ripple and clamped to the
            // rows above the horizon. For example, with horizon 580, y 600 and no ripple, it reads
            // row 560.
            const int sy = std::clamp(2 * horizon - y - int(ripple * 0.5), 0, horizon - 1);
            const QColor mirrored = QColor::fromRgb(above.pixel(sx, sy));
            // The tint weight grows from 0.25 at the horizon to 0.6 at the bottom.
            QColor water = mix(mirrored, tint, 0.25 + 0.35 * depth);
            // Bright streaks where the ripples face the sky.
            const double glint = noise.at(x * 0.02, y * 0.6);
            // Only noise above 0.82 makes a glint. Its white weight reaches at most 0.18 × 2.5 =
            // 0.45 at the horizon and falls to nothing toward the bottom.
            if (glint > 0.82)
                water = mix(water, Qt::white, (glint - 0.82) * 2.5 * (1 - depth));
            row[x] = water.rgb();
        }
    }
}

// A ridge line across the picture: its height at each column, rough at every scale.
std::vector<double> ridge(const Noise &noise, double base, double height, double scale, int octaves)
{
    // Heights are screen rows, so each top lies between base - height and base. All samples come
    // from the single noise row y = 0.5, and scale sets how wide the features are.
    std::vector<double> top(Width);
    for (int x = 0; x < Width; ++x)
        top[std::size_t(x)] = base - height * noise.fractal(x * scale, 0.5, octaves);
    return top;
}

void fillBelow(QPainter &p, const std::vector<double> &top, double bottom, const QBrush &brush)
{
    // A polygon from (0, bottom) through one vertex per column at top[x] to (Width, bottom). top
    // must hold Width entries, and fillPath draws no pen.
    QPainterPath path(QPointF(0, bottom));
    for (int x = 0; x < Width; ++x)
        path.lineTo(x, top[std::size_t(x)]);
    path.lineTo(Width, bottom);
    path.closeSubpath();
    p.fillPath(path, brush);
}

void drawPine(QPainter &p, double x, double base, double height, const QColor &colour)
{
    // Draws a trunk and four triangles, each 20% narrower and 0.2 × height higher than the one
    // below, using whatever pen is set. For height 100, the tiers are 32, 25.6, 19.2 and 12.8
    // wide, and the top apex stands 107 above base.
    const double w = height * 0.32;
    p.setBrush(colour.darker(130));
    p.drawRect(QRectF(x - w * 0.06, base - height * 0.15, w * 0.12, height * 0.15));
    p.setBrush(colour);
    for (int tier = 0; tier < 4; ++tier) {
        const double tierBase = base - height * (0.12 + 0.2 * tier);
        const double tierWidth = w * (1.0 - 0.2 * tier);
        QPainterPath path(QPointF(x - tierWidth / 2, tierBase));
        path.lineTo(x + tierWidth / 2, tierBase);
        path.lineTo(x, tierBase - height * 0.35);
        path.closeSubpath();
        p.drawPath(path);
    }
}

QImage mountainLake()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    // Row 576; the sky is painted above it and the water mirrored below it.
    const int horizon = int(Height * 0.6);
    // Three fixed seeds give three unrelated fields for the sky, the rock and the water, and the
    // same picture on every run.
    const Noise clouds(11), rock(23), water(37);
    const QPointF sun(Width * 0.24, horizon - 250);
    paintPixels(image, [&](int x, int y) {
        const double t = double(y) / horizon;
        // The gradient has two segments: dark blue to violet by t = 0.55, then violet to orange at
        // the horizon.
        QColor sky = t < 0.55 ? mix(QColor(28, 42, 96), QColor(120, 92, 150), t / 0.55)
                              : mix(QColor(120, 92, 150), QColor(250, 160, 90), (t - 0.55) / 0.45);
        // The glow is 1 at the sun's centre and falls off exponentially. Vertical distance counts
        // 1.6 times, so the halo is wider than it is tall; 160 pixels to the side it is about
        // 0.37.
        const double glow = std::exp(-std::hypot(x - sun.x(), (y - sun.y()) * 1.6) / 160.0);
        sky = mix(sky, QColor(255, 220, 150), glow);
        const double c = clouds.fractal(x * 0.004, y * 0.012, 6);
        // Cloud shows only where the noise exceeds 0.5. It is fully opaque from 0.75 upward, and
        // at most half as strong near the horizon.
        if (c > 0.5) {
            const QColor lit = mix(QColor(255, 190, 170), QColor(150, 100, 140), t * 0.3 + (c - 0.5));
            sky = mix(sky, lit, std::min(1.0, (c - 0.5) * 4) * (1 - t * 0.5));
        }
        return sky;
    }, 0, horizon);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 236, 190));
    p.drawEllipse(sun, 26, 26);

    // Far peaks with snow, then nearer and darker ridges.
    const std::vector<double> far = ridge(rock, horizon - 30, 440, 0.0032, 7);
    // The far ridge tops lie between horizon - 470 and horizon - 30.
    fillBelow(p, far, horizon, QColor(96, 86, 140));
    // The painter must end before pixels are read and written directly, and the ridge fill must
    // already be in the image because the loop below reads it back; it begins again afterwards.
    p.end();
    for (int x = 0; x < Width; ++x) {
        for (int y = int(far[std::size_t(x)]); y < horizon; ++y) {
            // The snow line wanders between horizon - 250 and horizon - 170. Pixels above it take
            // snow colours whatever lay there, and pixels below it darken the ridge fill by the
            // rock shading.
            const double snowLine = horizon - 250 + 80 * rock.fractal(x * 0.02, y * 0.02, 4);
            const double shade = rock.fractal(x * 0.03, y * 0.05, 5);
            QColor c = QColor::fromRgb(image.pixel(x, y));
            if (y < snowLine)
                c = mix(QColor(250, 226, 232), QColor(170, 150, 190), shade * 1.2 - 0.2);
            else
                c = mix(c, QColor(60, 52, 96), shade * 0.8);
            image.setPixel(x, y, c.rgb());
        }
    }
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A nearer ridge, then a dark tree-line band whose tops lie between horizon - 58 and horizon +
    // 2.
    fillBelow(p, ridge(rock, horizon - 10, 160, 0.006, 6), horizon, QColor(58, 70, 92));
    fillBelow(p, ridge(water, horizon + 2, 60, 0.01, 5), horizon + 2, QColor(34, 52, 50));

    // Seed 5 also drives the shore stones and flowers later, so changing how many numbers the pine
    // loop draws moves every one of them.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 260; ++i) {
        const double x = unit(random) * Width;
        // Heights run from 30 to 100, skewed short by the product of two uniforms; trees in the
        // left 30% get 30 more.
        const double height = 30 + 70 * unit(random) * unit(random) + 30 * (x < Width * 0.3 ? 1 : 0);
        // Every tree stands on row horizon + 4, the first row that reflect rewrites, so it mirrors
        // the trees into the lake.
        drawPine(p, x, horizon + 4, height, mix(QColor(22, 48, 36), QColor(46, 78, 52), unit(random)));
    }
    p.end();
    reflect(image, horizon + 4, QColor(30, 50, 80), water);

    // The shore in front: grass, stones and flowers.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    std::vector<double> shore(Width);
    for (int x = 0; x < Width; ++x)
        shore[std::size_t(x)] = Height - 70 - 90 * water.fractal(x * 0.003, 3.5, 4) - 60.0 * x / Width;
    QLinearGradient grass(0, Height - 260, 0, Height);
    grass.setColorAt(0, QColor(74, 110, 48));
    grass.setColorAt(1, QColor(36, 64, 28));
    fillBelow(p, shore, Height, grass);
    for (int i = 0; i < 900; ++i) {
        const double x = unit(random) * Width;
        const double top = shore[std::size_t(std::clamp(int(x), 0, Width - 1))];
        // Items lie from 6 rows below the shore line to the bottom. depth goes from 0 to nearly 1,
        // so stones and flowers grow toward the viewer.
        const double y = top + 6 + unit(random) * (Height - top);
        const double depth = (y - top) / (Height - top + 1);
        // Every ninth item, 100 of the 900, is a stone; the rest are flowers cycling through five
        // colours by index.
        if (i % 9 == 0) {
            p.setBrush(mix(QColor(120, 116, 110), QColor(70, 66, 64), unit(random)));
            p.drawEllipse(QPointF(x, y), 6 + 14 * depth, 4 + 8 * depth);
        } else {
            static const QColor flowers[] = {QColor(250, 240, 120), QColor(250, 250, 250), QColor(200, 90, 180),
                                             QColor(240, 120, 60), QColor(140, 150, 240)};
            p.setBrush(flowers[i % 5]);
            p.drawEllipse(QPointF(x, y), 1.5 + 3 * depth, 1.5 + 3 * depth);
        }
    }
    return image;
}

void drawWindow(QPainter &p, const QRectF &frame, const QColor &shutter, bool lit)
{
    p.setBrush(shutter);
    // adjusted(-0.45w, 0, -w, 0) spans from 0.45 of the frame width left of the frame up to its
    // left edge: the left shutter. The next line mirrors it on the right.
    p.drawRect(frame.adjusted(-frame.width() * 0.45, 0, -frame.width(), 0));
    p.drawRect(frame.adjusted(frame.width(), 0, frame.width() * 0.45, 0));
    p.setBrush(QColor(245, 242, 230));
    p.drawRect(frame);
    p.setBrush(lit ? QColor(250, 214, 120) : QColor(70, 90, 110));
    // The glass is inset 3 pixels, then split by a 2-pixel cross drawn in the frame colour.
    const QRectF glass = frame.adjusted(3, 3, -3, -3);
    p.drawRect(glass);
    p.setBrush(QColor(245, 242, 230));
    p.drawRect(QRectF(glass.center().x() - 1, glass.top(), 2, glass.height()));
    p.drawRect(QRectF(glass.left(), glass.center().y() - 1, glass.width(), 2));
}

void drawHouse(QPainter &p, const QRectF &wall, const QColor &colour, std::mt19937 &random)
{
    // Random numbers are drawn in a fixed order: roof, roof shade, shutter hue, one per window,
    // then the door. The rest of harbourHouses therefore depends on that order and on the window
    // count.
    std::uniform_real_distribution<double> unit(0, 1);
    QLinearGradient shade(wall.topLeft(), wall.topRight());
    shade.setColorAt(0, colour.lighter(108));
    shade.setColorAt(1, colour.darker(112));
    p.setBrush(shade);
    p.drawRect(wall);
    // A gable, a stepped gable or a flat top with a cornice.
    const int roof = int(unit(random) * 3);
    p.setBrush(QColor(150, 60, 44).darker(100 + int(40 * unit(random))));
    if (roof == 0) {
        QPainterPath gable(wall.topLeft() + QPointF(-4, 0));
        gable.lineTo(wall.topRight() + QPointF(4, 0));
        gable.lineTo(wall.center().x(), wall.top() - wall.width() * 0.55);
        gable.closeSubpath();
        p.drawPath(gable);
    } else if (roof == 1) {
        p.setBrush(colour);
        for (int step = 0; step < 4; ++step) {
            const double inset = wall.width() * 0.12 * step;
            // Each step is 14 pixels tall and sits above the last, inset a further 12% of the wall
            // width on each side; the fourth step is inset 36%.
            p.drawRect(QRectF(wall.left() + inset, wall.top() - 14.0 * (step + 1), wall.width() - 2 * inset, 14));
        }
    } else {
        p.setBrush(QColor(240, 236, 226));
        p.drawRect(QRectF(wall.left() - 4, wall.top() - 10, wall.width() + 8, 10));
    }
    const QColor shutter = QColor::fromHsv(int(unit(random) * 360), 120, 120);
    const int columns = wall.width() > 95 ? 3 : 2;
    const double cellW = wall.width() / columns;
    // Window rows start 24 pixels below the top, every 62, while above bottom - 90, which leaves
    // room for the door. A 250-high wall gets rows at 24, 86 and 148.
    for (double y = wall.top() + 24; y < wall.bottom() - 90; y += 62) {
        for (int c = 0; c < columns; ++c) {
            const QRectF frame(wall.left() + cellW * c + cellW * 0.3, y, cellW * 0.4, 38);
            drawWindow(p, frame, shutter, unit(random) < 0.25);
        }
    }
    p.setBrush(QColor(90, 56, 40));
    // The door's left edge lies between 20% and 70% across the wall. The door is 24 wide and 60
    // high, with a half-circle top traced by the arc below.
    const double doorX = wall.left() + wall.width() * (0.2 + 0.5 * unit(random));
    QPainterPath door(QPointF(doorX, wall.bottom()));
    door.lineTo(doorX, wall.bottom() - 48);
    door.arcTo(QRectF(doorX, wall.bottom() - 60, 24, 24), 180, -180);
    door.lineTo(doorX + 24, wall.bottom());
    door.closeSubpath();
    p.drawPath(door);
}

void drawBoat(QPainter &p, QPointF at, double length, const QColor &hull, std::mt19937 &random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    QPainterPath body(at + QPointF(-length / 2, -length * 0.18));
    body.lineTo(at + QPointF(length / 2, -length * 0.2));
    body.quadTo(at + QPointF(length * 0.45, 0), at + QPointF(length * 0.3, length * 0.02));
    body.lineTo(at + QPointF(-length * 0.35, length * 0.02));
    body.closeSubpath();
    p.setBrush(hull);
    p.drawPath(body);
    p.setBrush(QColor(245, 245, 240));
    p.drawRect(QRectF(at.x() - length / 2, at.y() - length * 0.2, length, length * 0.04));
    p.setBrush(QColor(80, 60, 40));
    // Always draws two random numbers, one for the mast and one for the sail test. The mast top
    // lies 0.9 to 1.2 lengths above `at`, and the sail appears about 60% of the time.
    p.drawRect(QRectF(at.x() - 2, at.y() - length * (0.9 + 0.3 * unit(random)), 3, length * 0.75));
    if (unit(random) < 0.6) {
        QPainterPath sail(at + QPointF(4, -length * 0.25));
        sail.lineTo(at + QPointF(4, -length * 0.95));
        sail.lineTo(at + QPointF(length * 0.4, -length * 0.25));
        sail.closeSubpath();
        p.setBrush(QColor(250, 246, 232));
        p.drawPath(sail);
    }
}

QImage harbourHouses()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    // Row 633; the wall bottoms sit 12 rows above it, on the top of the quay wall.
    const int quay = int(Height * 0.66);
    const Noise clouds(101), waves(103);
    paintPixels(image, [&](int x, int y) {
        const double t = double(y) / quay;
        QColor sky = mix(QColor(70, 140, 210), QColor(190, 220, 240), t);
        const double c = clouds.fractal(x * 0.003, y * 0.01, 6);
        // Cloud starts where the noise exceeds 0.52 and is solid from 0.72 upward.
        if (c > 0.52)
            sky = mix(sky, QColor(252, 252, 255), std::min(1.0, (c - 0.52) * 5));
        return sky;
    }, 0, quay);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    static const QColor walls[] = {QColor(214, 160, 60), QColor(190, 70, 60), QColor(60, 140, 140), QColor(236, 206, 90),
                                   QColor(90, 120, 180), QColor(220, 140, 150), QColor(140, 170, 90), QColor(230, 230, 220),
                                   QColor(170, 90, 120), QColor(240, 170, 110)};
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    // Starting at -20 cuts the first house at the left edge. Houses follow edge to edge until x
    // passes Width, so the last may run off the right edge.
    double x = -20;
    int house = 0;
    while (x < Width) {
        const double w = 80 + 50 * unit(random);
        const double h = 250 + 170 * unit(random);
        // (house × 7 + 3) % 10 gives 3, 0, 7, 4, ...; since 7 and 10 share no factor, all ten
        // colours appear before any repeats.
        drawHouse(p, QRectF(x, quay - 12 - h, w, h), walls[(house * 7 + 3) % 10], random);
        x += w;
        ++house;
    }
    // The quay: a wall of stones.
    p.setBrush(QColor(120, 110, 100));
    p.drawRect(QRectF(0, quay - 12, Width, 40));
    for (int row = 0; row < 3; ++row) {
        // Odd rows start 20 pixels further left, so the joints are staggered; stones are 38 × 12
        // on a 40-pixel pitch.
        for (double sx = (row % 2) * -20.0; sx < Width; sx += 40) {
            p.setBrush(mix(QColor(150, 140, 126), QColor(100, 92, 84), unit(random)));
            p.drawRoundedRect(QRectF(sx + 1, quay - 11 + row * 13, 38, 12), 3, 3);
        }
    }
    p.end();
    // The reflection starts at quay + 28, the bottom of the 40-high quay wall that began at quay -
    // 12.
    reflect(image, quay + 28, QColor(30, 80, 110), waves);

    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    static const QColor hulls[] = {QColor(200, 40, 40), QColor(30, 70, 140), QColor(240, 240, 235), QColor(40, 120, 80),
                                   QColor(230, 180, 40)};
    for (int i = 0; i < 9; ++i) {
        // Boats sit about 140 pixels apart, every other one 60 pixels lower, between quay + 90 and
        // quay + 300.
        const QPointF at(70 + i * 140 + 40 * unit(random), quay + 90 + 150 * unit(random) + (i % 2) * 60);
        // The extra length scales with the distance below the quay, up to 90 pixels, so lower
        // boats can be longer.
        drawBoat(p, at, 90 + 60 * unit(random) * (at.y() - quay) / 200, hulls[i % 5], random);
    }
    return image;
}

// One leaf pointing up from its stem at the origin, `length` long: a pointed oval or a lobed maple.
QPainterPath leafShape(double length, bool maple)
{
    QPainterPath leaf(QPointF(0, 0));
    if (!maple) {
        leaf.cubicTo(QPointF(length * 0.45, -length * 0.2), QPointF(length * 0.3, -length * 0.8), QPointF(0, -length));
        leaf.cubicTo(QPointF(-length * 0.3, -length * 0.8), QPointF(-length * 0.45, -length * 0.2), QPointF(0, 0));
        return leaf;
    }
    const double r = length * 0.55;
    const QPointF centre(0, -length * 0.45);
    // angle = π/2 + (i - 5) × 0.2π sweeps from straight down at i = 0, through the right side and
    // the top, back to straight down at i = 10. Even steps are points and odd steps are notches at
    // 0.45 r, so i = 5, at the top, is a notch.
    for (int i = 0; i <= 10; ++i) {
        // Five points and the notches between them, the two lower lobes shorter.
        const double angle = M_PI / 2 + (i - 5) * M_PI * 0.2;
        // Points reach 0.2 r at i = 0 and 10 (the same bottom spot), 0.75 r at i = 2 and 8, and r
        // at i = 4 and 6.
        const double reach = i % 2 == 0 ? r * (i == 0 || i == 10 ? 0.2 : (i == 2 || i == 8 ? 0.75 : 1.0)) : r * 0.45;
        leaf.lineTo(centre + QPointF(std::cos(angle) * reach, -std::sin(angle) * reach));
    }
    leaf.closeSubpath();
    return leaf;
}

void drawLeaf(QPainter &p, QPointF at, double length, double angle, const QColor &colour, bool maple)
{
    // The save, translate and rotate let leafShape work in local coordinates, with the angle in
    // degrees. The restore undoes the transform, the pen and the brush.
    p.save();
    p.translate(at);
    p.rotate(angle);
    const QPainterPath shape = leafShape(length, maple);
    QLinearGradient shade(QPointF(-length * 0.4, 0), QPointF(length * 0.4, -length));
    shade.setColorAt(0, colour.darker(125));
    shade.setColorAt(0.5, colour);
    shade.setColorAt(1, colour.lighter(118));
    p.setPen(QPen(colour.darker(160), 1.2));
    p.setBrush(shade);
    p.drawPath(shape);
    // The stem and the veins.
    p.setPen(QPen(colour.darker(150), std::max(1.0, length / 40)));
    p.drawLine(QPointF(0, length * 0.15), QPointF(0, -length * 0.9));
    for (int i = 1; i <= 3; ++i) {
        const double y = -length * 0.22 * i;
        p.drawLine(QPointF(0, y), QPointF(length * 0.25, y - length * 0.16));
        p.drawLine(QPointF(0, y), QPointF(-length * 0.25, y - length * 0.16));
    }
    p.restore();
}

QImage autumnLeaves()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    const Noise soil(211);
    // With no row bounds, the soil covers the whole image.
    paintPixels(image, [&](int x, int y) {
        const double n = soil.fractal(x * 0.02, y * 0.02, 6);
        return mix(QColor(38, 26, 18), QColor(92, 70, 46), n);
    });
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    static const QColor colours[] = {QColor(200, 40, 30),  QColor(230, 110, 30), QColor(240, 180, 40),
                                     QColor(160, 70, 30),  QColor(190, 150, 50), QColor(120, 140, 40),
                                     QColor(220, 80, 60),  QColor(150, 40, 50),  QColor(250, 210, 90)};
    std::mt19937 random(29);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 420; ++i) {
        // Positions spill past the edges, x from -50 to Width + 50 and y from -20 to Height + 80;
        // later leaves cover earlier ones.
        const QPointF at(unit(random) * (Width + 100) - 50, unit(random) * (Height + 100) - 20);
        const double length = 50 + 90 * unit(random);
        // Blends palette entries i % 9 and (5i + 2) % 9 by up to 40%; leaf 1 mixes entries 1 and
        // 7.
        const QColor colour = mix(colours[std::size_t(i) % 9], colours[std::size_t(i * 5 + 2) % 9], unit(random) * 0.4);
        drawLeaf(p, at, length, unit(random) * 360, colour, unit(random) < 0.55);
    }
    // A few acorns and a twig to break the pattern.
    for (int i = 0; i < 14; ++i) {
        const QPointF at(unit(random) * Width, unit(random) * Height);
        // drawLeaf's restore brings back the painter's initial pen, so the pen is cleared here
        // before the acorns are drawn.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 100, 50));
        p.drawEllipse(at, 9, 12);
        p.setBrush(QColor(100, 72, 40));
        // The cap is the upper half of a 22 × 16 ellipse; drawChord takes angles in sixteenths of
        // a degree.
        p.drawChord(QRectF(at.x() - 11, at.y() - 16, 22, 16), 0, 180 * 16);
    }
    return image;
}

bool save(const QImage &image, const QString &folder, const char *name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    // JPEG at quality 88, written to `name` inside the folder.
    if (image.save(path, "JPEG", 88))
        return true;
    std::fprintf(stderr, "tesselo_drawpictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Exit code 2 means bad usage and 1 means a file-system failure.
    if (argc < 2) {
        std::fprintf(stderr, "usage: tesselo_drawpictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "tesselo_drawpictures: cannot make %s\n", argv[1]);
        return 1;
    }
    // && stops at the first failure, so the later pictures are then neither drawn nor saved.
    const bool saved = save(mountainLake(), folder, "mountain-lake.jpg") &&
                       save(harbourHouses(), folder, "harbour-houses.jpg") &&
                       save(autumnLeaves(), folder, "autumn-leaves.jpg");
    return saved ? 0 : 1;
}
