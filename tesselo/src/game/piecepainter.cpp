#include "piecepainter.h"

#include "puzzle.h"

#include <QPainter>

namespace tesselo {

namespace {

// Edge points are pixels; a pixel's middle lies half a pixel in from its corner.
QPointF middleOf(const gdi::Point &point, const Piece &piece)
{
    return QPointF(point.x - piece.sheetX + 0.5, point.y - piece.sheetY + 0.5);
}

// Appends the six cubic segments of an edge, from its first point to its last or, `backwards`, from
// its last to its first; the path already stands at the edge's start.
void appendEdge(QPainterPath &path, const gdi::Point *edge, const Piece &piece, bool backwards)
{
    if (!backwards) {
        for (int i = 1; i + 2 < EdgePoints; i += 3)
            path.cubicTo(middleOf(edge[i], piece), middleOf(edge[i + 1], piece), middleOf(edge[i + 2], piece));
        return;
    }
    for (int i = EdgePoints - 2; i - 2 >= 0; i -= 3)
        path.cubicTo(middleOf(edge[i], piece), middleOf(edge[i - 1], piece), middleOf(edge[i - 2], piece));
}

} // namespace

PiecePainter::PiecePainter(const Puzzle &puzzle)
    : m_puzzle(puzzle)
    , m_line(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
{}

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
    const gdi::Point *right = closing;
    const gdi::Point *bottom = closing + EdgePoints;
    // Clockwise: along the top, down the right, back along the bottom and up the left; the bottom right
    // corner is closed through the corner itself, as the outline in the sheets is.
    path.setFillRule(Qt::WindingFill);
    path.moveTo(middleOf(p.topEdge[0], p));
    appendEdge(path, p.topEdge, p, false);
    path.lineTo(middleOf(right[0], p));
    appendEdge(path, right, p, false);
    path.lineTo(middleOf({right[EdgePoints - 1].x, bottom[EdgePoints - 1].y}, p));
    path.lineTo(middleOf(bottom[EdgePoints - 1], p));
    appendEdge(path, bottom, p, true);
    path.lineTo(middleOf(p.leftEdge[EdgePoints - 1], p));
    appendEdge(path, p.leftEdge, p, true);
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
