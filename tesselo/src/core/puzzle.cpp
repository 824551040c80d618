// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/puzzle.h"

#include <limits>
#include <utility>

namespace tesselo {

Puzzle::Puzzle() = default;

Puzzle::~Puzzle() = default;

// The members start in their default state and are then swapped, so `other` is left as an empty
// default puzzle.
Puzzle::Puzzle(Puzzle &&other) noexcept
{
    swap(other);
}

Puzzle &Puzzle::operator=(Puzzle &&other) noexcept
{
    // The old contents end up in `gone` and are released when it goes. On a self-move, the first
    // step empties this puzzle into `gone` and the swap puts everything back unchanged.
    Puzzle gone(std::move(other));
    swap(gone);
    return *this;
}

// The pieces live in their own blocks and link to one another there, so whole puzzles change places
// without touching a piece.
void Puzzle::swap(Puzzle &other) noexcept
{
    std::swap(m_pieceTable, other.m_pieceTable);
    std::swap(m_pieceFront, other.m_pieceFront);
    std::swap(m_pieceBack, other.m_pieceBack);
    std::swap(m_style, other.m_style);
    std::swap(m_cols, other.m_cols);
    std::swap(m_rows, other.m_rows);
    std::swap(m_total, other.m_total);
    std::swap(m_elapsed, other.m_elapsed);
    std::swap(m_score, other.m_score);
    std::swap(m_placed, other.m_placed);
    std::swap(m_lastJoin, other.m_lastJoin);
    std::swap(m_pictureWidth, other.m_pictureWidth);
    std::swap(m_pictureHeight, other.m_pictureHeight);
    std::swap(m_picSheet, other.m_picSheet);
    std::swap(m_maskSheet, other.m_maskSheet);
}

// The grid, the play counters and the style are left as they are; install and a new cut set them.
void Puzzle::FreePuzzle()
{
    m_picSheet.reset();
    m_maskSheet.reset();
    // The table keeps each entry's links until the next cut or load rewrites them; only the pieces go.
    for (PieceEntry &entry : m_pieceTable)
        entry.piece.reset();
    m_pieceFront = nullptr;
    m_pieceBack = nullptr;
}

// The id indexes the table unchecked, so it must lie in 0 to MaxPieceCount - 1. The table entry
// takes ownership only after the links are made.
void Puzzle::pushFront(PiecePtr owned)
{
    Piece *piece = owned.get();
    piece->prev = nullptr;
    piece->next = m_pieceFront;
    if (m_pieceFront)
        m_pieceFront->prev = piece;
    m_pieceFront = piece;
    // The first piece pushed onto an empty order is both the front and the back.
    if (!m_pieceBack)
        m_pieceBack = piece;
    m_pieceTable[std::size_t(piece->id)].piece = std::move(owned);
}

// The piece is looked up by id, so a const reference still yields the piece that can be relinked.
// A piece already in front, including the only piece, returns at once.
void Puzzle::BringToFront(const Piece &member)
{
    Piece *piece = m_pieceTable[std::size_t(member.id)].piece.get();
    if (piece == m_pieceFront)
        return;
    // For example, with the order A B C, bringing C forward makes B the back, and the order
    // becomes C A B.
    if (piece == m_pieceBack)
        m_pieceBack = piece->prev;
    if (piece->prev)
        piece->prev->next = piece->next;
    if (piece->next)
        piece->next->prev = piece->prev;
    piece->prev = nullptr;
    piece->next = m_pieceFront;
    if (m_pieceFront)
        m_pieceFront->prev = piece;
    m_pieceFront = piece;
}

void Puzzle::tick()
{
    // A clock left running for 68 years stops at its last second rather than turning negative.
    if (m_elapsed < std::numeric_limits<std::int32_t>::max())
        m_elapsed += 1;
}

PuzzleSnapshot Puzzle::snapshot() const
{
    PuzzleSnapshot p;
    p.style = m_style;
    p.elapsed = m_elapsed;
    p.score = m_score;
    p.placed = m_placed;
    p.lastJoin = m_lastJoin;
    p.total = m_total;
    p.rows = m_rows;
    p.cols = m_cols;
    for (const Piece *piece = m_pieceFront; piece; piece = piece->next) {
        PieceRecord r;
        r.id = piece->id;
        r.srcX = piece->srcX;
        r.srcY = piece->srcY;
        r.x = piece->x;
        r.y = piece->y;
        r.sheetX = piece->sheetX;
        r.sheetY = piece->sheetY;
        for (std::size_t i = 0; i < EdgePoints; ++i) {
            r.leftEdge[i] = {piece->leftEdge[i].x, piece->leftEdge[i].y};
            r.topEdge[i] = {piece->topEdge[i].x, piece->topEdge[i].y};
        }
        r.w = piece->w;
        r.h = piece->h;
        p.pieces.push_back(r);
    }
    // Group links are written for every id below total, whether or not a piece holds that id.
    for (std::int32_t id = 0; id < m_total; ++id)
        p.groups.push_back({pieceTable(id).next, pieceTable(id).group});
    return p;
}

bool Puzzle::install(const PuzzleSnapshot &p)
{
    // FreePuzzle leaves each entry's next and group in place, and the loop at the end overwrites
    // them for every id below total.
    FreePuzzle();
    m_style = p.style;
    m_elapsed = p.elapsed;
    m_score = p.score;
    m_placed = p.placed;
    m_lastJoin = p.lastJoin;
    m_total = p.total;
    m_rows = p.rows;
    m_cols = p.cols;
    for (const PieceRecord &r : p.pieces) {
        gdi::Point edges[2 * EdgePoints];
        for (std::size_t i = 0; i < EdgePoints; ++i) {
            edges[i] = {r.leftEdge[i].x, r.leftEdge[i].y};
            edges[EdgePoints + i] = {r.topEdge[i].x, r.topEdge[i].y};
        }
        // Each new piece is linked behind the current back piece with nothing behind it, which
        // matches the file's front-to-back order.
        PiecePtr piece =
            NewPiece(r.id, r.srcX, r.srcY, r.x, r.y, r.sheetX, r.sheetY, edges, r.w, r.h, m_pieceBack, nullptr);
        if (!piece) {
            *this = Puzzle();
            return false;
        }
        // Each record goes behind the ones before it: the file lists the pieces from the front.
        if (m_pieceBack)
            m_pieceBack->next = piece.get();
        else
            m_pieceFront = piece.get();
        m_pieceBack = piece.get();
        m_pieceTable[std::size_t(r.id)].piece = std::move(piece);
    }
    for (std::int32_t id = 0; id < p.total; ++id) {
        PieceEntry &entry = m_pieceTable[std::size_t(id)];
        // The groups are read by id up to total unchecked, so the snapshot must hold at least
        // total entries.
        entry.next = p.groups[std::size_t(id)].next;
        entry.group = p.groups[std::size_t(id)].group;
    }
    return true;
}

} // namespace tesselo
