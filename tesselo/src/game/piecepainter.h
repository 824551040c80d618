#pragma once

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

namespace tesselo {

class Puzzle;
struct Piece;

// Pieces drawn as shapes rather than as pixels: each piece's outline is a path through the Bezier
// edges it was cut with, filled with its part of the picture and stroked with a thin line. Drawn larger than the table's pixels, outlines stay sharp and the picture smooth, where the
// sheets would be blown up pixel by pixel. The paths are made once per puzzle, when first needed.
class PiecePainter
{
public:
    explicit PiecePainter(const Puzzle &puzzle);

    void setPicture(const QImage &picture);
    // How many device pixels a table pixel covers: the outline is a table pixel wide, but never wider
    // than two device pixels, so that it stays a fine line when the table is shown large.
    void setScale(double devicePixelsPerTablePixel);
    // The pieces were cut or loaded afresh: their paths are made again.
    void forgetOutlines() { m_outlines.clear(); }

    // Draws the pieces that meet `area` (table coordinates) from the back of the table order up to
    // `stop`, which is not drawn; `toDevice` maps table coordinates onto the painter's.
    void paintTable(QPainter &painter, const QTransform &toDevice, const QRect &area, const Piece *stop);
    // Draws the group of `member`, from its leader along its chain.
    void paintGroup(QPainter &painter, const QTransform &toDevice, const Piece &member);

    // The outline of piece `id`, relative to its box's top left corner, in table pixels.
    const QPainterPath &outline(int id);

private:
    void paintPiece(QPainter &painter, const QTransform &toDevice, const Piece &piece);

    const Puzzle &m_puzzle;
    QBrush m_fill;
    QPen m_line;
    std::vector<QPainterPath> m_outlines; // by id
};

} // namespace tesselo
