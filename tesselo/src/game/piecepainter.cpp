// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/piecepainter.h"

#include "core/puzzle.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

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
    if (devicePixelsPerTablePixel <= 0 || devicePixelsPerTablePixel == m_scale)
        return;
    m_scale = devicePixelsPerTablePixel;
    m_line.setWidthF(std::min(m_scale, 2.0) / m_scale);
    forgetSprites();
}

void PiecePainter::forgetOutlines()
{
    m_outlines.clear();
    forgetSprites();
}

void PiecePainter::forgetSprites()
{
    m_sprites.clear();
    m_spriteBytes = 0;
}

void PiecePainter::setPicture(const QImage &picture)
{
    m_fill = picture.isNull() ? QBrush() : QBrush(picture);
    forgetSprites();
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

const QImage &PiecePainter::sprite(const Piece &piece)
{
    if (m_sprites.empty())
        m_sprites.resize(std::size_t(MaxPieceCount));
    Sprite &sprite = m_sprites[std::size_t(piece.id)];
    sprite.used = m_paints;
    if (!sprite.image.isNull())
        return sprite.image;
    letGoOfOldSprites();
    const QSize size(int(std::ceil(piece.w * m_scale)) + 2, int(std::ceil(piece.h * m_scale)) + 2);
    sprite.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (sprite.image.isNull())
        return sprite.image;
    sprite.image.fill(Qt::transparent);
    m_spriteBytes += sprite.image.sizeInBytes();
    QPainter painter(&sprite.image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(QTransform::fromScale(m_scale, m_scale) * QTransform::fromTranslate(1, 1));
    // The picture's pixel (srcX, srcY) lies at the box's corner. The fill's edge lies under the middle
    // of the outline, which is smoothed and covers it: the fill need not be, and is much quicker so.
    m_fill.setTransform(QTransform::fromTranslate(-piece.srcX, -piece.srcY));
    const QPainterPath &path = outline(piece.id);
    painter.fillPath(path, m_fill);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(path, m_line);
    return sprite.image;
}

void PiecePainter::letGoOfOldSprites()
{
    // A few screens' worth of pieces at four times on a display scaled by two.
    constexpr qint64 Kept = qint64(48) << 20;
    if (m_spriteBytes <= Kept)
        return;
    std::vector<std::pair<quint64, std::size_t>> byUse;
    for (std::size_t id = 0; id < m_sprites.size(); ++id) {
        if (!m_sprites[id].image.isNull())
            byUse.emplace_back(m_sprites[id].used, id);
    }
    std::sort(byUse.begin(), byUse.end());
    for (const auto &[used, id] : byUse) {
        if (m_spriteBytes <= Kept * 3 / 4 || used == m_paints)
            break;
        m_spriteBytes -= m_sprites[id].image.sizeInBytes();
        m_sprites[id].image = QImage();
    }
}

void PiecePainter::paintPiece(QPainter &painter, const QTransform &toDevice, const Piece &piece)
{
    const QImage &image = sprite(piece);
    const QPointF at = toDevice.map(QPointF(piece.x, piece.y));
    painter.drawImage(QPoint(int(std::lround(at.x())) - 1, int(std::lround(at.y())) - 1), image);
}

void PiecePainter::paintTable(QPainter &painter, const QTransform &toDevice, const QRect &area, const Piece *stop)
{
    if (!m_puzzle.hasSheets())
        return;
    ++m_paints;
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
    ++m_paints;
    m_puzzle.forEachInGroup(member, [this, &painter, &toDevice](const Piece &piece) {
        paintPiece(painter, toDevice, piece);
    });
}

} // namespace tesselo
