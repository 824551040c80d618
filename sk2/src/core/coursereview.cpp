// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/coursereview.h"

#include <QStringList>

#include <algorithm>

namespace sk2 {

namespace {

// The side of a cell that a move in this heading enters it by.
Heading SideEntered(Heading moving)
{
    switch (moving) {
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

QString SideName(Heading side)
{
    switch (side) {
    case Heading::North:
        return QStringLiteral("north");
    case Heading::East:
        return QStringLiteral("east");
    case Heading::South:
        return QStringLiteral("south");
    case Heading::West:
        return QStringLiteral("west");
    }
    return {};
}

bool CarriesRoadAcross(int code)
{
    return code == Tile::StraightWestEast || code == Tile::Crossing;
}

std::vector<int> StrayCells(const CellCodes &codes, const CourseWalk &walk)
{
    std::vector<int> stray;
    for (int cell = 0; cell < TrackCells; ++cell) {
        if (!IsRoadCode(codes[std::size_t(cell)]))
            continue;
        const bool passed = std::any_of(walk.steps.begin(), walk.steps.end(),
                                        [cell](const WalkStep &step) { return step.cell == cell; });
        if (!passed)
            stray.push_back(cell);
    }
    return stray;
}

} // namespace

CourseReview ReviewCourse(const CellCodes &codes)
{
    CourseReview review;
    const std::optional<int> start = StartCell(codes);
    if (!start) {
        review.fault = CourseFault::NoStart;
        return review;
    }
    review.faultCell = *start;
    const int startCode = codes[std::size_t(*start)];
    // Such a course never closes (it would come back from the cell below, which is grass or off the
    // grid), and no lap could count on it: said first, as it is what to change.
    if (startCode == Tile::StraightNorthSouth) {
        review.fault = CourseFault::NorthSouthStart;
        return review;
    }
    const CourseWalk walk = TraceCourse(codes);
    if (walk.end == WalkEnd::Broken && walk.brokenAt == *start) {
        review.fault = CourseFault::StartNotJoined;
        review.side = SideEntered(walk.steps.back().heading);
        return review;
    }
    if (walk.end != WalkEnd::Closed) {
        review.fault = walk.end == WalkEnd::NoStart ? CourseFault::NoStart : CourseFault::NotClosed;
        return review;
    }
    // The cell below the start is grass or off the grid, so a closed course starts on a west-east
    // straight or a crossing, which hold the line, on a north-west curve, which a closed course enters
    // through the cell west of it (its road reaches that cell's east side, where the line stands), or
    // on a north-east curve, which puts the line in the next cell east.
    if (startCode == Tile::CurveNorthEast && !CarriesRoadAcross(codes[std::size_t(*start + 1)])) {
        review.fault = CourseFault::LineBesideTheRoad;
        review.faultCell = *start + 1;
        return review;
    }
    review.strayCells = StrayCells(codes, walk);
    return review;
}

bool LooksWhole(CourseFault fault)
{
    return fault == CourseFault::StartNotJoined || fault == CourseFault::NorthSouthStart ||
           fault == CourseFault::LineBesideTheRoad;
}

QString CellName(int cell)
{
    return QStringLiteral("row %1, column %2").arg(cell / GridColumns + 1).arg(cell % GridColumns + 1);
}

QString CourseFaultText(const CourseReview &review)
{
    const QString cell = CellName(review.faultCell);
    switch (review.fault) {
    case CourseFault::None:
        return {};
    case CourseFault::NoStart:
    case CourseFault::NotClosed:
        return QStringLiteral("its course is not a closed loop");
    case CourseFault::StartNotJoined:
        return QStringLiteral("its road runs into the %1 side of the start cell (%2), where that tile has no "
                              "road: lay a tile there that joins the road up")
            .arg(SideName(review.side), cell);
    case CourseFault::NorthSouthStart:
        return QStringLiteral("its start cell (%1) holds a north-south straight, beside which the finish line "
                              "would stand: lay a west-east straight, a curve or a crossing there")
            .arg(cell);
    case CourseFault::LineBesideTheRoad:
        return QStringLiteral("the finish line would stand beside the road of the curve in %1, after the "
                              "start cell: lay a west-east straight or a crossing there")
            .arg(cell);
    }
    return {};
}

QString StrayCellsText(const std::vector<int> &cells)
{
    if (cells.empty())
        return {};
    QStringList names;
    for (const int cell : cells)
        names << CellName(cell);
    const QString list = names.size() == 1
                             ? names.front()
                             : names.mid(0, names.size() - 1).join(QStringLiteral("; ")) +
                                   QStringLiteral(" and ") + names.back();
    if (cells.size() == 1)
        return QStringLiteral("The road tile in %1 is not part of the course: a lap does not need it.").arg(list);
    return QStringLiteral("The road tiles in %1 are not part of the course: a lap does not need them.").arg(list);
}

} // namespace sk2
