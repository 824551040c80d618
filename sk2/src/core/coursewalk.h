// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The course check of a track: following its road from the start cell until it closes, breaks or
// leaves the grid. The track editor shows the walk; the start-up form races only closed courses.

#include "core/trackrecord.h"

#include <array>
#include <optional>
#include <vector>

namespace sk2 {

// The tile codes of a track grid in cell order, 5 columns by 4 rows, row by row from the top left.
// In the editor a code of 0 stands for a cell that holds no tile.
using CellCodes = std::array<int, 20>;

inline constexpr int GridColumns = 5;
inline constexpr int GridRows = 4;

enum class Heading { North, East, South, West };

// The cell where a race starts: the first of cells 17, 12 and 7 (the middle column from the bottom up)
// whose code is below 11. None when all three hold grass or the pond.
std::optional<int> StartCell(const CellCodes &codes);

// How a walk along the road ended.
enum class WalkEnd {
    NoStart,       // no start cell
    NoRoadAtStart, // the start cell holds no road tile (it is empty)
    LeftGrid,      // the road ran off an edge of the grid
    Broken,        // the road ran into a cell that does not continue it
    Closed,        // the road came back into the start cell
};

// One cell the walk passed through, with the heading it had there. A crossing is passed straight on,
// so its heading tells which of its two roads was used.
struct WalkStep
{
    int cell;
    Heading heading;
};

struct CourseWalk
{
    std::vector<WalkStep> steps; // every cell reached over connected road, in order, start first
    WalkEnd end = WalkEnd::NoStart;
    int brokenAt = -1; // Broken: the cell the road ran into without going on
};

// Follows the road from the start cell until it closes, breaks or leaves the grid. The cell where it
// broke is not among the steps. The course is closed when the road comes back into the start cell and
// the start tile carries it on the way the walk set out: a road that runs into a side of the start
// tile without road breaks there, and one that passes the start cell another way (across a crossing
// start, say) goes on through it.
CourseWalk TraceCourse(const CellCodes &codes);

// The cells of a track record, as the course check walks them.
CellCodes TrackCellCodes(const TTrackRec &track);
// Whether the track's road comes back into its start cell and carries on from there: the walk closes.
bool IsClosedCourse(const TTrackRec &track);

} // namespace sk2
