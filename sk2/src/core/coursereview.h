// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Whether a course can be raced, and what a lap of it needs.
//
// A race counts a lap when a car crosses the finish line heading east after its reference point has
// been in every cell the lap needs; the finish line stands by the start cell (tracksetup.h). So a
// course can be raced when its road comes back into the start cell and goes on from there
// (coursewalk.h), and the finish line stands across that road:
//   - never beside a north-south straight in the start cell, whose road the line runs alongside;
//   - after a north-east curve at the start the line stands in the next cell east, near its far side,
//     which only a west-east straight or a crossing carries road across.
// Road tiles that a closed course does not pass (a stray piece of road, an arm of a crossing that
// leads nowhere) are not part of the course: a lap needs none of them.

#include "core/coursewalk.h"

#include <QString>

#include <vector>

namespace sk2 {

enum class CourseFault {
    None,
    NoStart,           // no road to start from in the middle column
    NotClosed,         // the road breaks off or leaves the grid
    StartNotJoined,    // the road comes back into the start cell by a side its tile has no road on
    NorthSouthStart,   // the start cell holds a north-south straight
    LineBesideTheRoad, // the finish line would stand in the grass of the tile after the start curve
};

struct CourseReview
{
    CourseFault fault = CourseFault::None;
    // The start cell, or for LineBesideTheRoad the cell the finish line stands in.
    int faultCell = -1;
    // StartNotJoined: the side of the start cell the road runs into.
    Heading side = Heading::North;
    // Road cells a raceable course does not pass, in cell order.
    std::vector<int> strayCells;

    bool raceable() const { return fault == CourseFault::None; }
};

CourseReview ReviewCourse(const CellCodes &codes);
inline CourseReview ReviewCourse(const TTrackRec &track)
{
    return ReviewCourse(TrackCellCodes(track));
}

// Whether the road of a course with this fault looks whole, so that the fault needs saying: it runs
// round into the start cell, only not on (StartNotJoined, NorthSouthStart), or the course is closed
// (LineBesideTheRoad).
bool LooksWhole(CourseFault fault);
// Why the course cannot be raced, to follow "cannot be raced: ", saying what to change; empty for a
// raceable course.
QString CourseFaultText(const CourseReview &review);
// That the stray cells are no part of the course and a lap does not need them; empty without any.
QString StrayCellsText(const std::vector<int> &cells);
// "row 4, column 3": a cell as the player counts the grid, from the top left.
QString CellName(int cell);

} // namespace sk2
