// SPDX-License-Identifier: GPL-3.0-or-later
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
// edges it was cut with, filled with its part of the picture and stroked with a thin line. Drawn larger
// than the table's pixels, outlines stay sharp and the picture smooth, where the sheets would be blown
// up pixel by pixel. The paths are made once per puzzle, when first needed; each piece is drawn once
// at the scale in use into an image of its own (a sprite), which then goes to the screen as often as
// needed. Sprites of pieces out of sight are let go once they fill more than a few megabytes.
//
// Everything here draws on painters whose coordinates are device pixels; `toDevice` maps table
// coordinates onto them, and must be a scale by the scale in use and a move.
class PiecePainter
{
public:
    explicit PiecePainter(const Puzzle &puzzle);

    void setPicture(const QImage &picture);
    // How many device pixels a table pixel covers. The outline is a table pixel wide, but never wider
    // than two device pixels, so that it stays a fine line when the table is shown large.
    void setScale(double devicePixelsPerTablePixel);
    // The pieces were cut or loaded afresh: their paths and sprites are made again.
    void forgetOutlines();

    // Draws the pieces that meet `area` (table coordinates) from the back of the table order up to
    // `stop`, which is not drawn.
    void paintTable(QPainter &painter, const QTransform &toDevice, const QRect &area, const Piece *stop);
    // Draws the group of `member`, from its leader along its chain.
    void paintGroup(QPainter &painter, const QTransform &toDevice, const Piece &member);

    // The outline of piece `id`, relative to its box's top left corner, in table pixels.
    const QPainterPath &outline(int id);

private:
    struct Sprite
    {
        QImage image; // the piece at the scale in use, one device pixel of room around its box
        quint64 used = 0;
    };

    const QImage &sprite(const Piece &piece);
    void forgetSprites();
    void letGoOfOldSprites();
    void paintPiece(QPainter &painter, const QTransform &toDevice, const Piece &piece);

    const Puzzle &m_puzzle;
    QBrush m_fill;
    QPen m_line;
    double m_scale = 1.0;
    std::vector<QPainterPath> m_outlines; // by id
    std::vector<Sprite> m_sprites;        // by id
    qint64 m_spriteBytes = 0;
    quint64 m_paints = 0; // counts the calls that draw, to tell which sprites were used last
};

} // namespace tesselo
