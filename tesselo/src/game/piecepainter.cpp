#include "piecepainter.h"

#include "puzzle.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace tesselo {

namespace {

using Edge = std::array<QPointF, EdgePoints>;

// An edge's points relative to the piece's box. Edge points are pixels; a pixel's middle lies half a
// pixel in from its corner.
Edge edgeOf(const gdi::Point *points, const Piece &piece)
{
    Edge edge;
    for (int i = 0; i < EdgePoints; ++i)
        edge[std::size_t(i)] = QPointF(points[i].x - piece.sheetX + 0.5, points[i].y - piece.sheetY + 0.5);
    return edge;
}

// Appends the six cubic segments of an edge, from its first point to its last or, `backwards`, from
// its last to its first; the path already stands at the edge's start.
void appendEdge(QPainterPath &path, const Edge &edge, bool backwards)
{
    if (!backwards) {
        for (std::size_t i = 1; i + 2 < edge.size(); i += 3)
            path.cubicTo(edge[i], edge[i + 1], edge[i + 2]);
        return;
    }
    for (int i = EdgePoints - 2; i >= 2; i -= 3)
        path.cubicTo(edge[std::size_t(i)], edge[std::size_t(i - 1)], edge[std::size_t(i - 2)]);
}

} // namespace

PiecePainter::PiecePainter(const Puzzle &puzzle)
    : m_puzzle(puzzle)
    , m_line(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
{}

void PiecePainter::setScale(double devicePixelsPerTablePixel)
{
    if (devicePixelsPerTablePixel > 0)
        m_line.setWidthF(std::min(devicePixelsPerTablePixel, 2.0) / devicePixelsPerTablePixel);
}

void PiecePainter::setPicture(const QImage &picture)
{
    m_fill = picture.isNull() ? QBrush() : QBrush(picture);
}

const QPainterPath &PiecePainter::outline(int id)
{
    if (m_outlines.empty())
        m_outlines.resize(std::size_t(MaxPieceCount));
    QPainterPath &path = m_outlines[std::size_t(id)];
    if (!path.isEmpty())
        return path;
    gdi::Point closing[2 * EdgePoints];
    if (!m_puzzle.closingEdges(id, closing))
        return path;
    const Piece &p = m_puzzle.piece(id);
    Edge top = edgeOf(p.topEdge, p);
    Edge right = edgeOf(closing, p);
    Edge bottom = edgeOf(closing + EdgePoints, p);
    Edge left = edgeOf(p.leftEdge, p);
    // Each edge comes from a different piece's cut and may end a pixel away from where the next begins.
    // In the sheets that is a step of one pixel; drawn larger it would show, so the edges meet at the
    // corners that the sheets close the outline through.
    const QPointF bottomRight(right.back().x(), bottom.back().y());
    top.back() = right.front();
    right.back() = bottomRight;
    bottom.back() = bottomRight;
    bottom.front() = left.back();
    // Clockwise: along the top, down the right, back along the bottom and up the left.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(top.front());
    appendEdge(path, top, false);
    appendEdge(path, right, false);
    appendEdge(path, bottom, true);
    appendEdge(path, left, true);
    path.closeSubpath();
    return path;
}

void PiecePainter::paintPiece(QPainter &painter, const QTransform &toDevice, const Piece &piece)
{
    const QPainterPath &path = outline(piece.id);
    painter.setTransform(QTransform::fromTranslate(piece.x, piece.y) * toDevice);
    // The picture's pixel (srcX, srcY) lies at the box's corner.
    m_fill.setTransform(QTransform::fromTranslate(-piece.srcX, -piece.srcY));
    painter.fillPath(path, m_fill);
    painter.strokePath(path, m_line);
}

void PiecePainter::paintTable(QPainter &painter, const QTransform &toDevice, const QRect &area, const Piece *stop)
{
    if (!m_puzzle.hasSheets())
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // A line reaches half a pixel beyond the box's edge.
    const QRect reach = area.adjusted(-1, -1, 1, 1);
    for (const Piece *piece = m_puzzle.pieceBack(); piece && piece != stop; piece = piece->prev) {
        if (reach.intersects(QRect(piece->x, piece->y, piece->w, piece->h)))
            paintPiece(painter, toDevice, *piece);
    }
}

void PiecePainter::paintGroup(QPainter &painter, const QTransform &toDevice, const Piece &member)
{
    if (!m_puzzle.hasSheets())
        return;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_puzzle.forEachInGroup(member, [this, &painter, &toDevice](const Piece &piece) {
        paintPiece(painter, toDevice, piece);
    });
}

} // namespace tesselo
