// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/checkwalk.h"

#include "core/coursereview.h"

#include "editor/editorfeedback.h"
#include "editor/floodfill.h"

#include <QString>

namespace sk2 {

namespace {

// Points inside the road areas of the 53 x 50 tile pictures.
constexpr QPoint RoadCentre(25, 25);
// These are the seeds on the crossing's north and south arms, each filled by itself for a
// north-south pass.
constexpr QPoint CrossingNorthArm(25, 5);
constexpr QPoint CrossingSouthArm(25, 47);

} // namespace

void MarkCell(QImage &picture, int code, Heading heading, QRgb from, QRgb to)
{
    // Codes 1 to 6 are filled from the middle; any code other than 1 to 7 falls through and its
    // picture is left as it was.
    if (code >= 1 && code <= 6) {
        FloodFill(picture, RoadCentre, from, to);
    } else if (code == 7) {
        if (heading == Heading::East || heading == Heading::West) {
            FloodFill(picture, RoadCentre, from, to);
        } else {
            // Each arm gets its own seed, and the middle seed is not used for a north-south pass.
            FloodFill(picture, CrossingNorthArm, from, to);
            FloodFill(picture, CrossingSouthArm, from, to);
        }
    }
}

void CheckWalk(CourseCells &cells, QRgb from, QRgb to, bool visible, EditorFeedback &feedback)
{
    // The codes are read once, before anything is coloured, so the walk, the marking and the
    // review all work from the same grid.
    CellCodes codes{};
    for (int cell = 0; cell < int(codes.size()); ++cell)
        codes[cell] = cells.Code(cell);
    const CourseWalk walk = TraceCourse(codes);

    // With no start cell nothing is marked, and a silent call returns without a word.
    if (walk.end == WalkEnd::NoStart) {
        if (visible)
            feedback.ShowError(QStringLiteral("cannot find start position for check"));
        return;
    }
    // Each step recolours a copy of the cell's picture and hands it back, so the cell shows its
    // new colour before the pause.
    for (const WalkStep &step : walk.steps) {
        QImage picture = cells.Picture(step.cell);
        MarkCell(picture, codes[step.cell], step.heading, from, to);
        cells.SetPicture(step.cell, picture);
        if (visible)
            feedback.Pause(CheckPauseMs);
    }
    // A silent pass, as the editor uses to turn an earlier check's red back to black, reports
    // nothing.
    if (!visible)
        return;
    const CourseReview review = ReviewCourse(codes);
    if (review.raceable()) {
        QString text = QStringLiteral("Course check successful");
        if (const QString stray = StrayCellsText(review.strayCells); !stray.isEmpty())
            text += QStringLiteral("\n\n") + stray;
        feedback.ShowInformation(text);
        return;
    }
    // Any walk end but Closed means the course breaks or leaves the grid, and that earns a beep; a
    // closed course that still fails the review gets no beep.
    if (walk.end != WalkEnd::Closed)
        feedback.Beep();
    // The red road shows where an open course stops; a course that looks whole is told what to change.
    if (LooksWhole(review.fault))
        feedback.ShowError(QStringLiteral("This course cannot be raced: %1.").arg(CourseFaultText(review)));
}

} // namespace sk2
