#include "courseline.h"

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
// Straightening the racing line: first over every 16th point, then every 8th and so on, some rounds
// each. The lap is cut into a multiple of 16 points for it.
constexpr int CoarsestStride = 16;
constexpr int StraighteningRounds = 300;
// Every so many rounds each point is weighed anew by how sharply the line bends there: the share of
// the sharpest bend, to this power, and a little more so that the straights stay straight.
constexpr int ReweighEvery = 20;
constexpr double BendWeightPower = 0;
constexpr double LeastWeight = 0.01;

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
    measureBends();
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
    // Each round moves every point, within its room, to where it bends least with its neighbours:
    // the minimum of the weighted squared second differences round the lap. The weights grow with
    // how sharply the line bends there, so that rounds after rounds flatten the sharpest bends most,
    // toward the line whose sharpest bend is the gentlest (how fast a car may go is set by that).
    // A bend's influence spreads slowly from point to point, so the line is first straightened over
    // far apart points and then over ever closer ones.
    const int n = count();
    std::vector<double> offsets(m_points.size(), 0.0);
    std::vector<double> weights(m_points.size(), 1.0);
    auto place = [&](int i) {
        const Point &p = at(i);
        return p.middle + p.right * offsets[static_cast<std::size_t>(wrap(i))];
    };
    auto weight = [&](int i) { return weights[static_cast<std::size_t>(wrap(i))]; };
    for (int stride = CoarsestStride; stride >= 1; stride /= 2) {
        for (int round = 0; round < StraighteningRounds; ++round) {
            if (round % ReweighEvery == 0)
                reweigh(weights, offsets, stride);
            for (int i = 0; i < n; i += stride) {
                const QPointF before = place(i - stride);
                const QPointF after = place(i + stride);
                const double wb = weight(i - stride);
                const double wi = weight(i);
                const double wa = weight(i + stride);
                const QPointF target = (wb * (2 * before - place(i - 2 * stride)) + 2 * wi * (before + after) +
                                        wa * (2 * after - place(i + 2 * stride))) /
                                       (wb + 4 * wi + wa);
                const Point &p = m_points[static_cast<std::size_t>(i)];
                offsets[static_cast<std::size_t>(i)] = std::clamp(dot(target - p.middle, p.right), -p.room, p.room);
            }
        }
        // The points between take their share of their neighbours' offsets for the next, finer round.
        for (int i = 0; i < n; i += stride) {
            const double from = offsets[static_cast<std::size_t>(i)];
            const double to = offsets[static_cast<std::size_t>(wrap(i + stride))];
            for (int j = 1; j < stride; ++j) {
                const Point &p = m_points[static_cast<std::size_t>(i + j)];
                offsets[static_cast<std::size_t>(i + j)] =
                    std::clamp(from + (to - from) * j / stride, -p.room, p.room);
            }
        }
    }
    for (int i = 0; i < n; ++i)
        m_points[static_cast<std::size_t>(i)].racing = place(i);
}

void CourseLine::reweigh(std::vector<double> &weights, const std::vector<double> &offsets, int stride) const
{
    const int n = count();
    auto place = [&](int i) {
        const Point &p = at(i);
        return p.middle + p.right * offsets[static_cast<std::size_t>(wrap(i))];
    };
    double sharpest = 0;
    for (int i = 0; i < n; i += stride) {
        const double bend = length(place(i - stride) - 2 * place(i) + place(i + stride));
        weights[static_cast<std::size_t>(i)] = bend;
        sharpest = std::max(sharpest, bend);
    }
    for (int i = 0; i < n; i += stride) {
        const double share = sharpest > 0 ? weights[static_cast<std::size_t>(i)] / sharpest : 0;
        weights[static_cast<std::size_t>(i)] = LeastWeight + std::pow(share, BendWeightPower);
    }
}

void CourseLine::measureBends()
{
    const int n = count();
    std::vector<double> bends(m_points.size());
    for (int i = 0; i < n; ++i) {
        const QPointF a = at(i - 2).racing;
        const QPointF b = at(i).racing;
        const QPointF c = at(i + 2).racing;
        const double chords = length(b - a) * length(c - b) * length(c - a);
        bends[static_cast<std::size_t>(i)] = chords > 0 ? 2 * cross(b - a, c - b) / chords : 0;
    }
    // The line bends in steps where the room runs out; the car feels the bend over its own length.
    for (int i = 0; i < n; ++i) {
        double sum = 0;
        for (int j = -2; j <= 2; ++j)
            sum += bends[static_cast<std::size_t>(wrap(i + j))];
        m_points[static_cast<std::size_t>(i)].bend = sum / 5;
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

} // namespace sk2::race
