// SPDX-License-Identifier: GPL-3.0-or-later
#include "drive/courseline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace sk2::race {

namespace {

constexpr double Spacing = 8;
// Samples of the road's middle on one tile before the lap is cut into even steps.
constexpr int SamplesPerTile = 48;
// Room the racing line keeps on a crossing: driving along its north-south road the car has to meet
// the marker bar square on and in the middle to pass under the other road, and driving along its
// west-east road it must not reach the marker bars beyond the parapets.
constexpr double UnderpassRoom = 3;
constexpr double OverpassRoom = 12;
// How far before and after a crossing the north-south road is driven straight down its middle.
constexpr double UnderpassApproach = 90;
// Half the width of a car, near enough whichever way it points: its middle stays this far from the
// roadside.
constexpr double CarHalfWidth = 14;
// Straightening the racing line: first over every 8th point, then every 4th and so on, some rounds
// each. The lap is cut into a multiple of 8 points for it.
constexpr int CoarsestStride = 8;
constexpr int StraighteningRounds = 300;
// A bend is measured as the mean over this many points either side.
constexpr int BendReach = 6;

double dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double length(QPointF v)
{
    return std::hypot(v.x(), v.y());
}

Heading opposite(Heading side)
{
    switch (side) {
    case Heading::North:
        return Heading::South;
    case Heading::East:
        return Heading::West;
    case Heading::South:
        return Heading::North;
    case Heading::West:
        return Heading::East;
    }
    return Heading::North;
}

// The other side a curve connects, or the side opposite for a straight and a crossing.
Heading otherSide(int code, Heading side)
{
    struct Curve
    {
        int code;
        Heading a, b;
    };
    static constexpr Curve curves[] = {{Tile::CurveNorthEast, Heading::North, Heading::East},
                                       {Tile::CurveNorthWest, Heading::North, Heading::West},
                                       {Tile::CurveSouthEast, Heading::South, Heading::East},
                                       {Tile::CurveSouthWest, Heading::South, Heading::West}};
    for (const Curve &curve : curves) {
        if (curve.code == code)
            return side == curve.a ? curve.b : curve.a;
    }
    return opposite(side);
}

struct TileFrame
{
    QPointF topLeft;
    QSizeF size;

    QPointF sideMiddle(Heading side) const
    {
        const double w = size.width();
        const double h = size.height();
        switch (side) {
        case Heading::North:
            return topLeft + QPointF(w / 2, 0);
        case Heading::East:
            return topLeft + QPointF(w, h / 2);
        case Heading::South:
            return topLeft + QPointF(w / 2, h);
        case Heading::West:
            return topLeft + QPointF(0, h / 2);
        }
        return topLeft;
    }
    // The corner two neighbouring sides share.
    QPointF corner(Heading a, Heading b) const
    {
        const bool east = a == Heading::East || b == Heading::East;
        const bool south = a == Heading::South || b == Heading::South;
        return topLeft + QPointF(east ? size.width() : 0, south ? size.height() : 0);
    }
};

// A sample of the road's middle before the lap is cut into even steps.
struct Sample
{
    QPointF at;
    bool crossing;
    bool underpass; // on a crossing, along its north-south road
};

} // namespace

CourseLine::CourseLine(const CellCodes &codes, const TrackGeometry &geometry, double carMargin)
{
    const CourseWalk walk = TraceCourse(codes);
    if (walk.steps.empty())
        return;
    sampleMiddle(walk, codes, geometry);
    measureRoom(geometry, carMargin);
    straightenRacingLine();
}

void CourseLine::sampleMiddle(const CourseWalk &walk, const CellCodes &codes, const TrackGeometry &geometry)
{
    std::vector<Sample> samples;
    const std::size_t steps = walk.steps.size();
    for (std::size_t k = 0; k < steps; ++k) {
        const WalkStep &step = walk.steps[k];
        const int code = codes[static_cast<std::size_t>(step.cell)];
        const Heading leaveBy = step.heading;
        // A lap enters its start the way the last tile leaves it; an open walk the way the start
        // tile's road comes in.
        const Heading enterBy = k > 0 ? opposite(walk.steps[k - 1].heading)
                                : walk.end == WalkEnd::Closed ? opposite(walk.steps.back().heading)
                                                              : otherSide(code, leaveBy);
        const TileFrame frame{geometry.origin + QPointF(geometry.tile.width() * (step.cell % GridColumns),
                                                        geometry.tile.height() * (step.cell / GridColumns)),
                              geometry.tile};
        const QPointF from = frame.sideMiddle(enterBy);
        const QPointF to = frame.sideMiddle(leaveBy);
        const bool crossing = code == Tile::Crossing;
        const bool underpass = crossing && (leaveBy == Heading::North || leaveBy == Heading::South);
        const bool straight = enterBy == opposite(leaveBy);
        const QPointF corner = frame.corner(enterBy, leaveBy);
        for (int j = 0; j < SamplesPerTile; ++j) {
            const double t = double(j) / SamplesPerTile;
            QPointF at;
            if (straight) {
                at = from + (to - from) * t;
            } else {
                const double angle = t * std::numbers::pi / 2;
                at = corner + (from - corner) * std::cos(angle) + (to - corner) * std::sin(angle);
            }
            samples.push_back({at, crossing, underpass});
        }
    }

    // Cut the closed line into steps of equal length.
    std::vector<double> distance(samples.size() + 1, 0.0);
    for (std::size_t i = 0; i < samples.size(); ++i)
        distance[i + 1] = distance[i] + length(samples[(i + 1) % samples.size()].at - samples[i].at);
    const double total = distance.back();
    const int count = CoarsestStride * std::max(1, static_cast<int>(std::lround(total / Spacing / CoarsestStride)));
    m_spacing = total / count;
    m_points.resize(static_cast<std::size_t>(count));
    std::size_t segment = 0;
    for (int i = 0; i < count; ++i) {
        const double s = i * m_spacing;
        while (distance[segment + 1] < s)
            ++segment;
        const Sample &a = samples[segment];
        const Sample &b = samples[(segment + 1) % samples.size()];
        const double span = distance[segment + 1] - distance[segment];
        const double t = span > 0 ? (s - distance[segment]) / span : 0;
        Point &point = m_points[static_cast<std::size_t>(i)];
        point.middle = a.at + (b.at - a.at) * t;
        point.crossing = a.crossing;
        // Marked for now; measureRoom narrows the road round it.
        point.room = a.underpass ? -1 : 0;
    }
    for (int i = 0; i < count; ++i) {
        const QPointF way = at(i + 1).middle - at(i - 1).middle;
        Point &point = m_points[static_cast<std::size_t>(i)];
        point.ahead = way / std::max(length(way), 1e-9);
        point.right = QPointF(-point.ahead.y(), point.ahead.x());
    }
}

void CourseLine::measureRoom(const TrackGeometry &geometry, double carMargin)
{
    m_clearance = geometry.roadWidth / 2 - CarHalfWidth;
    const double open = std::max(0.0, geometry.roadWidth / 2 - carMargin);
    std::vector<bool> underpass(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i)
        underpass[i] = m_points[i].room < 0;
    const int approach = static_cast<int>(UnderpassApproach / m_spacing);
    for (int i = 0; i < count(); ++i) {
        Point &point = m_points[static_cast<std::size_t>(i)];
        point.room = point.crossing ? OverpassRoom : open;
        for (int j = -approach; j <= approach; ++j) {
            if (underpass[static_cast<std::size_t>(wrap(i + j))]) {
                point.room = std::min(open, UnderpassRoom);
                break;
            }
        }
    }
}

void CourseLine::straightenRacingLine()
{
    // The racing line is a chain of beads, one per point of the road's middle. Each round moves every
    // bead to where it bends least with its neighbours (the minimum of the squared second differences)
    // and then back onto the road within the room of the middle point it lies beside. Beads slide
    // along the road as freely as across it, so that they stay evenly spaced round a bend. A bend's
    // influence spreads slowly from bead to bead, so the chain is first straightened over far apart
    // beads and then over ever closer ones.
    const int n = count();
    std::vector<QPointF> beads(m_points.size());
    std::vector<int> beside(m_points.size());
    for (int i = 0; i < n; ++i) {
        beads[static_cast<std::size_t>(i)] = m_points[static_cast<std::size_t>(i)].middle;
        beside[static_cast<std::size_t>(i)] = i;
    }
    auto bead = [&](int i) { return beads[static_cast<std::size_t>(wrap(i))]; };
    for (int stride = CoarsestStride; stride >= 1; stride /= 2) {
        const int reach = stride / 2 + 2;
        for (int round = 0; round < StraighteningRounds; ++round) {
            for (int i = 0; i < n; i += stride) {
                const QPointF target = (4 * (bead(i - stride) + bead(i + stride)) -
                                        (bead(i - 2 * stride) + bead(i + 2 * stride))) / 6;
                beads[static_cast<std::size_t>(i)] = keepOnRoad(target, beside[static_cast<std::size_t>(i)], reach);
            }
        }
        // The beads between start the next, finer rounds on the straight between their neighbours.
        for (int i = 0; i < n; i += stride) {
            const QPointF from = bead(i);
            const QPointF to = bead(i + stride);
            for (int j = 1; j < stride; ++j) {
                const auto k = static_cast<std::size_t>(i + j);
                beside[k] = beside[static_cast<std::size_t>(i)] + j;
                beads[k] = keepOnRoad(from + (to - from) * j / stride, beside[k], reach);
            }
        }
    }
    takeRacingLine(beads, beside);
}

QPointF CourseLine::keepOnRoad(QPointF p, int &beside, int reach) const
{
    beside = nearestAround(p, beside, reach, reach);
    const Point &point = at(beside);
    const QPointF off = p - point.middle;
    return point.middle + point.ahead * dot(off, point.ahead) +
           point.right * std::clamp(dot(off, point.right), -point.room, point.room);
}

void CourseLine::takeRacingLine(const std::vector<QPointF> &beads, const std::vector<int> &beside)
{
    const int n = count();
    // How sharply the chain bends at each bead, over the length of a car.
    std::vector<double> sharpness(beads.size());
    auto bead = [&](int i) { return beads[static_cast<std::size_t>(wrap(i))]; };
    for (int i = 0; i < n; ++i) {
        const QPointF a = bead(i - 2);
        const QPointF b = bead(i);
        const QPointF c = bead(i + 2);
        const double chords = length(b - a) * length(c - b) * length(c - a);
        sharpness[static_cast<std::size_t>(i)] = chords > 0 ? 2 * cross(b - a, c - b) / chords : 0;
    }
    // The bead beside each middle point, for those that have one; the others take their neighbour's.
    std::vector<int> beadBeside(m_points.size(), -1);
    for (int k = 0; k < n; ++k)
        beadBeside[static_cast<std::size_t>(beside[static_cast<std::size_t>(k)])] = k;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < n; ++i) {
            if (beadBeside[static_cast<std::size_t>(i)] < 0)
                beadBeside[static_cast<std::size_t>(i)] = beadBeside[static_cast<std::size_t>(wrap(i - 1))];
        }
    }
    // Where the chain crosses each middle point's line across the road.
    for (int i = 0; i < n; ++i) {
        Point &point = m_points[static_cast<std::size_t>(i)];
        const int near = std::max(0, beadBeside[static_cast<std::size_t>(i)]);
        point.racing = bead(near);
        point.bend = sharpness[static_cast<std::size_t>(near)];
        for (int k = near - 3; k <= near + 3; ++k) {
            const double before = dot(bead(k) - point.middle, point.ahead);
            const double after = dot(bead(k + 1) - point.middle, point.ahead);
            if (before <= 0 && after > 0) {
                const double t = before / (before - after);
                point.racing = bead(k) + (bead(k + 1) - bead(k)) * t;
                point.bend = sharpness[static_cast<std::size_t>(wrap(k))] * (1 - t) +
                             sharpness[static_cast<std::size_t>(wrap(k + 1))] * t;
                break;
            }
        }
    }
    // The chain bends in steps where the room runs out, and a car turns in steps too: what counts is
    // how far the line turns over the way a car covers in a few polls.
    std::vector<double> bends(m_points.size());
    for (int i = 0; i < n; ++i)
        bends[static_cast<std::size_t>(i)] = m_points[static_cast<std::size_t>(i)].bend;
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = -BendReach; j <= BendReach; ++j)
            sum += bends[static_cast<std::size_t>(wrap(i + j))];
        m_points[static_cast<std::size_t>(i)].bend = sum / (2 * BendReach + 1);
    }
}

int CourseLine::wrap(int index) const
{
    const int n = count();
    const int r = index % n;
    return r < 0 ? r + n : r;
}

int CourseLine::nearestAround(QPointF p, int from, int back, int ahead) const
{
    int best = wrap(from);
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = from - back; i <= from + ahead; ++i) {
        const QPointF d = at(i).middle - p;
        const double distance = dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = wrap(i);
        }
    }
    return best;
}

int CourseLine::nearest(QPointF p, QPointF heading) const
{
    int best = 0;
    int bestAlong = -1;
    double bestDistance = std::numeric_limits<double>::max();
    double bestAlongDistance = std::numeric_limits<double>::max();
    for (int i = 0; i < count(); ++i) {
        const QPointF d = m_points[static_cast<std::size_t>(i)].middle - p;
        const double distance = dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
        if (dot(m_points[static_cast<std::size_t>(i)].ahead, heading) >= 0 && distance < bestAlongDistance) {
            bestAlongDistance = distance;
            bestAlong = i;
        }
    }
    return bestAlong >= 0 ? bestAlong : best;
}

double CourseLine::offset(int index, QPointF p) const
{
    const Point &point = at(index);
    return dot(p - point.middle, point.right);
}

bool CourseLine::clearWay(QPointF p, int from, QPointF q, int to) const
{
    const QPointF way = q - p;
    const double span = dot(way, way);
    if (span <= 0)
        return true;
    // Where the way crosses each point's line across the road, it has to be on the road.
    for (int j = from + 1; j < to; ++j) {
        const double t = std::clamp(dot(at(j).middle - p, way) / span, 0.0, 1.0);
        if (std::abs(offset(j, p + way * t)) > m_clearance)
            return false;
    }
    return true;
}

} // namespace sk2::race
