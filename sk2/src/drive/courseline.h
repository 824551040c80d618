// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The line a computer driver follows round a course.
//
// The course is the road the course check walks from the start cell, tile by tile, until it comes
// back: the middle of the road is a straight line across a straight or a crossing and a quarter
// ellipse round the corner of a curve (as the tiles draw their road). The middle is sampled every
// few pixels round the lap. The racing line lies within the road beside it and bends as gently as
// the road allows, so that a car can take it fast; how sharply it bends at each point tells the
// driver how fast it may go there.

#include "core/coursewalk.h"

#include <QPointF>
#include <QSizeF>

#include <vector>

namespace sk2::race {

// Where the race draws its tile map and how wide the road of its tiles is.
struct TrackGeometry
{
    QPointF origin{1, 1};  // the map's top-left corner on the screen
    QSizeF tile{160, 150}; // one tile
    double roadWidth = 84; // the road across, the same on both tile sets
};

class CourseLine
{
public:
    struct Point
    {
        QPointF middle;    // the middle of the road
        QPointF ahead;     // unit vector along the way round
        QPointF right;     // unit vector to the right of the way round
        double room = 0;   // how far the racing line may stray from the middle, either way
        QPointF racing;    // the racing line
        double bend = 0;   // curvature of the racing line, 1 / pixels, positive turning right
        bool crossing = false;
    };

    // An empty line when the track has no start cell or no road there.
    CourseLine() = default;
    // carMargin: how far from the road's edge the middle of a car has to stay.
    CourseLine(const CellCodes &codes, const TrackGeometry &geometry, double carMargin);

    bool isEmpty() const { return m_points.empty(); }
    int count() const { return static_cast<int>(m_points.size()); }
    // Distance between neighbouring points, in pixels.
    double spacing() const { return m_spacing; }
    int wrap(int index) const;
    const Point &at(int index) const { return m_points[static_cast<std::size_t>(wrap(index))]; }

    // The point nearest to p among those from from - back to from + ahead, round the lap.
    int nearestAround(QPointF p, int from, int back, int ahead) const;
    // The point nearest to p anywhere on the lap, among those whose way round points within 90
    // degrees of heading when there are any: a car on a crossing belongs to the road it drives along.
    int nearest(QPointF p, QPointF heading) const;
    // How far p lies to the right of the road's middle at index (negative: to the left).
    double offset(int index, QPointF p) const;
    // Whether a car's middle can go straight from p, beside the point from, to q, beside the point
    // to, staying clear of the roadside.
    bool clearWay(QPointF p, int from, QPointF q, int to) const;

private:
    void sampleMiddle(const CourseWalk &walk, const CellCodes &codes, const TrackGeometry &geometry);
    void measureRoom(const TrackGeometry &geometry, double carMargin);
    void straightenRacingLine();
    // p moved onto the road beside the middle point nearest to it, within reach of beside (which
    // becomes that point).
    QPointF keepOnRoad(QPointF p, int &beside, int reach) const;
    // Each point's racing position and bend from the straightened chain of beads.
    void takeRacingLine(const std::vector<QPointF> &beads, const std::vector<int> &beside);

    std::vector<Point> m_points;
    double m_spacing = 8;
    // How far from the road's middle a car's middle may go without its picture touching the roadside.
    double m_clearance = 0;
};

} // namespace sk2::race
