// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The puzzle: the pieces cut from a picture, the table of pieces by identifier with the chains of joined
// groups, the front-to-back order on the table, the counters of the puzzle in play, and the two sheets
// that hold every piece's shape and picture. The game owns one; everything that changes it is here:
// cutting, loading, lifting and moving groups, joining them, and the play clock's seconds.
#include "core/membitmap.h"
#include "core/memory.h"
#include "core/puzzlefile.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <cstdint>
#include <functional>

namespace tesselo {

class Random;

constexpr int MaxPieceCount = 1000; // the largest count on offer, and the size of the piece table
constexpr int EdgePoints = 19;      // a start point and six cubic Bezier segments
// A dropped piece joins a grid neighbour that lies within this many pixels of its right place, in each
// axis, inclusive.
constexpr int SnapTolerance = 5;

// One piece, a plain record made zero-filled by MyGAlloc. All coordinates are pixels.
struct Piece
{
    std::int32_t id;   // row x cols + column
    std::int32_t srcX; // the box in the picture (may be negative)
    std::int32_t srcY;
    std::int32_t x; // the box on the table
    std::int32_t y;
    std::int32_t sheetX; // the box's slot in both sheets
    std::int32_t sheetY;
    gdi::Point leftEdge[EdgePoints]; // sheet coordinates
    gdi::Point topEdge[EdgePoints];
    std::int32_t w; // twice the cell, with the cell in the middle
    std::int32_t h;
    Piece *prev; // the piece in front of it on the table, null for the front piece
    Piece *next; // the piece behind it, null for the back piece
};
using PiecePtr = GlobalBlock<Piece>;

struct PieceEntry
{
    PiecePtr piece;         // null while there is no piece with this id
    std::int32_t next = 0;  // the next piece of the group's chain; the last one names itself
    std::int32_t group = 0; // the group's leader, the first piece of its chain
};

// The New Jigsaw dialog's choice for the next cut, kept for the whole run.
struct PuzzleSettings
{
    int pieceCount = 250; // 25, 50, 100, 250, 500 or 1000
    int pieceStyle = 1;   // 0 rectangular, 1 tabbed
};

// The edge shapes in cell units: table pieceStyle x 2 + k, k 0 for a left edge and 1 for a top edge.
extern const double edgeTables[4][EdgePoints][2];

// The largest piece count the picture allows: its area / 400, or 0 for a picture too thin to cut.
int MaxPieces(const MemBitmap *picture);

// A zero-filled piece record with every field set; null after the allocation message.
PiecePtr NewPiece(int id, int srcX, int srcY, int x, int y, int sheetX, int sheetY, const gdi::Point *edges,
                  int w, int h, Piece *prev, Piece *next);

// Widens `rect` (empty to begin with) to take in the piece's box, (x, y) to (x + w, y + h).
void GrowRect(QRect &rect, const Piece &piece);

// What one join is worth: the pieces still to place, less the seconds since the last join; at least 1.
int joinGain(int total, int placed, int elapsed, int lastJoin);

// Draws the piece at its table place into `destDC`, clipped to `clip` (table coordinates, a box from
// (x, y) to (x + width, y + height)): its shape is ANDed from the mask sheet, its picture ORed in.
void DrawPiece(const Piece *piece, const QRect &clip, const gdi::Dc *picDC, const gdi::Dc *maskDC,
               gdi::Dc *destDC);
void DrawPiece(const Piece *piece, const QRect &clip, const MemBitmap *picSheet, const MemBitmap *maskSheet,
               MemBitmap *dest);

struct JoinResult
{
    QRect area; // table area to redraw: the dropped group and every group pulled into it
    int joins = 0;
};

class Puzzle
{
public:
    Puzzle();
    ~Puzzle();
    Puzzle(Puzzle &&other) noexcept;
    Puzzle &operator=(Puzzle &&other) noexcept;
    Puzzle(const Puzzle &) = delete;
    Puzzle &operator=(const Puzzle &) = delete;

    // A puzzle exists while there are pieces.
    bool isEmpty() const { return m_pieceFront == nullptr; }
    int style() const { return m_style; }

    // The grid and the play counters, signed 32-bit as the puzzle file keeps them.
    std::int32_t cols() const { return m_cols; }
    std::int32_t rows() const { return m_rows; }
    std::int32_t total() const { return m_total; }
    std::int32_t elapsed() const { return m_elapsed; }
    std::int32_t score() const { return m_score; }
    std::int32_t placed() const { return m_placed; } // one more than the joins made
    std::int32_t lastJoin() const { return m_lastJoin; } // elapsed at the last join
    bool isFinished() const { return m_placed == m_total; }

    // The pieces by id, and the table order: the front piece is top-most, drawn last and hit first.
    const PieceEntry &pieceTable(int id) const { return m_pieceTable[std::size_t(id)]; }
    const Piece &piece(int id) const { return *m_pieceTable[std::size_t(id)].piece; }
    // A piece may be put anywhere on the table; its group and its place in the order stay.
    Piece &piece(int id) { return *m_pieceTable[std::size_t(id)].piece; }
    const Piece *pieceFront() const { return m_pieceFront; }
    const Piece *pieceBack() const { return m_pieceBack; }

    const MemBitmap *picSheet() const { return m_picSheet.get(); }
    const MemBitmap *maskSheet() const { return m_maskSheet.get(); }
    bool hasSheets() const { return m_picSheet && m_maskSheet; }

    // Makes the mask sheet for `picture`. Unless `fromFile` (the pieces were loaded), first cuts a new
    // puzzle of `settings` with numbers from `random` and resets the play counters. False when memory
    // ran short: no sheet is made then, and no new pieces remain.
    bool CreatePieceMask(const MemBitmap *picture, bool fromFile, const PuzzleSettings &settings,
                         Random &random);
    // Makes the picture sheet from the picture and the finished mask sheet. False when memory ran short.
    bool CreatePiecePic(const MemBitmap *picture);
    // Releases both sheets and every piece; the table order becomes empty.
    void FreePuzzle();

    // Draws all four edges of piece `id` into `dc` in sheet coordinates, leaving its right edge in
    // points[0..18] and its bottom edge in points[19..37]. The right and bottom edges are the neighbours'
    // left and top edges moved to the same picture place, so joined pieces meet without gap or overlap.
    void OutlinePiece(gdi::Dc *dc, int id, gdi::Point *points) const;
    // The right edge of piece `id` in points[0..18] and its bottom edge in points[19..37], as OutlinePiece
    // draws them, without drawing. False when there is no such piece.
    bool closingEdges(int id, gdi::Point *points) const;
    // Where the piece's shape lies within its box: the bounds of its four edges' control points, which
    // hold the curves.
    QRect shapeInBox(int id) const;
    // Outlines and fills every piece's shape, black on the white mask sheet.
    void FillPieceMasks(MemBitmap *maskSheet) const;

    // Moves a piece to the front of the table order.
    void BringToFront(const Piece &piece);

    // The front-most piece whose shape lies under a table point (its box, edges included, and black in
    // the mask sheet), or null.
    const Piece *pieceAt(QPoint at) const;
    // Walks the group of `member` along its chain from the leader.
    void forEachInGroup(const Piece &member, const std::function<void(const Piece &)> &visit) const;
    QRect groupBox(const Piece &member) const;
    // Brings the group of `member` to the front, its leader behind the others, and returns its box.
    QRect liftGroup(const Piece &member);
    // Moves the group of `member` by (dx, dy), widening `area` with the old boxes and the new ones.
    void moveGroup(const Piece &member, int dx, int dy, QRect &area);
    // The joins of a drop: every piece of the front group pulls each grid neighbour of another group
    // that lies within the snap tolerance of its place, with that neighbour's whole group, into place
    // and into the group. Each join scores and counts a piece placed.
    JoinResult joinDroppedGroup();
    // Lays the pieces that are joined to no other out in rows within `table`, apart from one another
    // and clear of the joined groups, which stay where they are: the edge pieces first, the others
    // after them, each kind in the order they lie on the table, top row first. Returns the table area
    // that changed.
    QRect arrangeLoosePieces(const QRect &table);

    // One second of play.
    void tick();

    // The puzzle as the file keeps it, pieces front to back, without its picture.
    PuzzleSnapshot snapshot() const;
    // Replaces the puzzle by a checked snapshot: its counters, pieces in their order and groups. The
    // sheets are made afterwards from the stored shapes. False when memory ran short; then the puzzle
    // is empty.
    bool install(const PuzzleSnapshot &checked);

private:
    bool CutPieces(const MemBitmap *picture, MemBitmap *maskSheet, const PuzzleSettings &settings,
                   Random &random);
    void pushFront(PiecePtr piece);
    void pullGroup(int leader, int group, int dx, int dy, QRect &area);
    void swap(Puzzle &other) noexcept;

    std::array<PieceEntry, MaxPieceCount> m_pieceTable;
    Piece *m_pieceFront = nullptr;
    Piece *m_pieceBack = nullptr;
    int m_style = 1;
    std::int32_t m_cols = 0;
    std::int32_t m_rows = 0;
    std::int32_t m_total = 0;
    std::int32_t m_elapsed = 0;
    std::int32_t m_score = 0;
    std::int32_t m_placed = 0;
    std::int32_t m_lastJoin = 0;
    // The size of the picture the pieces were cut from, set when its mask sheet is made: the outer
    // edges of the last column and row reach its last pixel.
    std::int32_t m_pictureWidth = 0;
    std::int32_t m_pictureHeight = 0;
    MemBitmapPtr m_picSheet;  // pbmPiecePic: every piece's picture in its slot
    MemBitmapPtr m_maskSheet; // bmPieceMask: every piece's shape in its slot
};

} // namespace tesselo
