// SPDX-License-Identifier: GPL-3.0-or-later
// Tidying the table: the loose pieces laid out in rows, clear of the groups already put together.
#include "core/puzzle.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace tesselo {

namespace {

// Room left between two shapes laid out side by side, and between the table's edge and the first row.
constexpr int ArrangeGap = 4;
constexpr int ArrangeMargin = 10;
// When the rows do not hold every loose piece, they are drawn closer, down to this share of a shape:
// neighbours' knobs may then reach into one another's room, but no piece hides another.
constexpr int TightestPercent = 60;

struct LoosePiece
{
    int id;
    QRect shape; // within the piece's box
    bool edge;
};

// The free places in rows across `area`, `pitch` apart, skipping those where a shape of `footprint`
// in the middle of the place would touch a group. Each place is given by its top left corner.
std::vector<QPoint> freePlaces(const QRect &area, QSize pitch, QSize footprint, const std::vector<QRect> &groups)
{
    std::vector<QPoint> places;
    const QPoint inset((pitch.width() - footprint.width()) / 2, (pitch.height() - footprint.height()) / 2);
    for (int y = area.top(); y + pitch.height() <= area.bottom() + 1; y += pitch.height()) {
        for (int x = area.left(); x + pitch.width() <= area.right() + 1; x += pitch.width()) {
            const QRect shape(QPoint(x, y) + inset, footprint);
            if (std::none_of(groups.begin(), groups.end(), [&shape](const QRect &g) { return g.intersects(shape); }))
                places.emplace_back(x, y);
        }
    }
    return places;
}

} // namespace

QRect Puzzle::shapeInBox(int id) const
{
    gdi::Point closing[2 * EdgePoints];
    if (!closingEdges(id, closing))
        return {};
    const Piece &p = piece(id);
    int left = p.leftEdge[0].x;
    int right = left;
    int top = p.leftEdge[0].y;
    int bottom = top;
    const auto take = [&](const gdi::Point *points) {
        for (int i = 0; i < EdgePoints; ++i) {
            left = std::min(left, points[i].x);
            right = std::max(right, points[i].x);
            top = std::min(top, points[i].y);
            bottom = std::max(bottom, points[i].y);
        }
    };
    take(p.leftEdge);
    take(p.topEdge);
    take(closing);
    take(closing + EdgePoints);
    return QRect(QPoint(left - p.sheetX, top - p.sheetY), QPoint(right - p.sheetX, bottom - p.sheetY));
}

QRect Puzzle::arrangeLoosePieces(const QRect &table)
{
    std::vector<LoosePiece> loose;
    std::vector<QRect> groups; // the shape of every piece in a group, with room around it
    QSize largest;
    QMargins boxBeyondShape;   // how far the widest box reaches past its shape on each side
    for (int id = 0; id < m_total; ++id) {
        const PieceEntry &entry = pieceTable(id);
        if (!entry.piece)
            continue;
        const QRect shape = shapeInBox(id);
        const Piece &p = piece(id);
        if (entry.group == id && entry.next == id) {
            const int row = id / m_cols;
            const int column = id % m_cols;
            loose.push_back({id, shape, row == 0 || row == m_rows - 1 || column == 0 || column == m_cols - 1});
            largest = largest.expandedTo(shape.size());
            boxBeyondShape.setLeft(std::max(boxBeyondShape.left(), shape.left()));
            boxBeyondShape.setTop(std::max(boxBeyondShape.top(), shape.top()));
            boxBeyondShape.setRight(std::max(boxBeyondShape.right(), p.w - 1 - shape.right()));
            boxBeyondShape.setBottom(std::max(boxBeyondShape.bottom(), p.h - 1 - shape.bottom()));
        } else {
            groups.push_back(shape.translated(p.x, p.y).adjusted(-ArrangeGap, -ArrangeGap, ArrangeGap, ArrangeGap));
        }
    }
    if (loose.empty())
        return {};

    // The shapes stay on the table and their boxes with them.
    const QRect area = table.adjusted(std::max(ArrangeMargin, boxBeyondShape.left()),
                                      std::max(ArrangeMargin, boxBeyondShape.top()),
                                      -std::max(ArrangeMargin, boxBeyondShape.right()),
                                      -std::max(ArrangeMargin, boxBeyondShape.bottom()));
    const QSize footprint = largest + QSize(ArrangeGap, ArrangeGap);
    QSize pitch = footprint;
    std::vector<QPoint> places = freePlaces(area, pitch, footprint, groups);
    for (int percent = 95; places.size() < loose.size() && percent >= TightestPercent; percent -= 5) {
        pitch = QSize(std::max(1, footprint.width() * percent / 100), std::max(1, footprint.height() * percent / 100));
        places = freePlaces(area, pitch, footprint, groups);
    }
    if (places.empty())
        places.push_back(area.topLeft());

    // Edge pieces first; within each kind the order they lie in now, row by row, which keeps the
    // picture's order hidden and lets a second arrangement leave everything where the first put it.
    const auto readingOrder = [this, &area, pitch](const LoosePiece &l) {
        const Piece &p = piece(l.id);
        const QPoint centre = QPoint(p.x, p.y) + l.shape.center();
        return std::tuple(!l.edge, (centre.y() - area.top()) / pitch.height(), centre.x(), l.id);
    };
    std::sort(loose.begin(), loose.end(),
              [&readingOrder](const LoosePiece &a, const LoosePiece &b) { return readingOrder(a) < readingOrder(b); });

    // A table too crowded for every piece even then takes the rest on the same places again.
    QRect changed;
    for (std::size_t i = 0; i < loose.size(); ++i) {
        const LoosePiece &l = loose[i];
        const QPoint place = places[i % places.size()];
        Piece &p = piece(l.id);
        GrowRect(changed, p);
        p.x = place.x() + (pitch.width() - l.shape.width()) / 2 - l.shape.left();
        p.y = place.y() + (pitch.height() - l.shape.height()) / 2 - l.shape.top();
        GrowRect(changed, p);
    }
    return changed;
}

} // namespace tesselo
