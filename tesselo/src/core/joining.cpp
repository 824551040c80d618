// SPDX-License-Identifier: GPL-3.0-or-later
// Play on the puzzle: picking a piece, lifting and moving its group, and the joins of a drop.
#include "core/puzzle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace tesselo {

namespace {

QRect boxOf(const Piece &piece)
{
    return QRect(piece.x, piece.y, piece.w, piece.h);
}

} // namespace

void GrowRect(QRect &rect, const Piece &piece)
{
    rect = rect.isEmpty() ? boxOf(piece) : rect.united(boxOf(piece));
}

int joinGain(int total, int placed, int elapsed, int lastJoin)
{
    // In 64 bits: the seconds since the last join may be anything up to the clock's last second.
    const std::int64_t gain = std::int64_t(total) - placed - (std::int64_t(elapsed) - lastJoin);
    return gain > 1 ? int(std::min<std::int64_t>(gain, std::numeric_limits<int>::max())) : 1;
}

const Piece *Puzzle::pieceAt(QPoint at) const
{
    if (!m_maskSheet || !m_maskSheet->bitmap)
        return nullptr;
    const QImage &mask = m_maskSheet->bitmap->image();
    for (const Piece *p = m_pieceFront; p; p = p->next) {
        if (at.x() < p->x || at.x() > p->x + p->w || at.y() < p->y || at.y() > p->y + p->h)
            continue;
        const int x = p->sheetX + at.x() - p->x;
        const int y = p->sheetY + at.y() - p->y;
        if (mask.rect().contains(x, y) && mask.constScanLine(y)[x] == 0)
            return p;
    }
    return nullptr;
}

void Puzzle::forEachInGroup(const Piece &member, const std::function<void(const Piece &)> &visit) const
{
    for (int at = pieceTable(member.id).group;; at = pieceTable(at).next) {
        visit(piece(at));
        if (pieceTable(at).next == at)
            return;
    }
}

QRect Puzzle::groupBox(const Piece &member) const
{
    QRect box;
    for (int at = pieceTable(member.id).group;; at = pieceTable(at).next) {
        GrowRect(box, piece(at));
        if (pieceTable(at).next == at)
            return box;
    }
}

QRect Puzzle::liftGroup(const Piece &member)
{
    QRect box;
    for (int at = pieceTable(member.id).group;; at = pieceTable(at).next) {
        GrowRect(box, piece(at));
        BringToFront(piece(at));
        if (pieceTable(at).next == at)
            return box;
    }
}

void Puzzle::moveGroup(const Piece &member, int dx, int dy, QRect &area)
{
    for (int at = pieceTable(member.id).group;; at = pieceTable(at).next) {
        Piece &p = piece(at);
        GrowRect(area, p);
        p.x += dx;
        p.y += dy;
        if (dx != 0 || dy != 0)
            GrowRect(area, p);
        if (pieceTable(at).next == at)
            return;
    }
}

// Moves the whole group led by `leader` by (dx, dy) into group `group`, to the front of the table,
// and hangs its chain behind the leader of `group`.
void Puzzle::pullGroup(int leader, int group, int dx, int dy, QRect &area)
{
    for (int at = leader;; at = m_pieceTable[std::size_t(at)].next) {
        PieceEntry &entry = m_pieceTable[std::size_t(at)];
        Piece &s = *entry.piece;
        GrowRect(area, s);
        s.x += dx;
        s.y += dy;
        if (dx != 0 || dy != 0)
            GrowRect(area, s);
        entry.group = group;
        BringToFront(s);
        if (entry.next == at) {
            PieceEntry &head = m_pieceTable[std::size_t(group)];
            if (head.next != group)
                entry.next = head.next;
            head.next = leader;
            return;
        }
    }
}

JoinResult Puzzle::joinDroppedGroup()
{
    JoinResult result;
    if (!m_pieceFront)
        return result;
    const int group = pieceTable(m_pieceFront->id).group;
    for (int at = group;; at = pieceTable(at).next) {
        const Piece &p = piece(at);
        GrowRect(result.area, p);
        // The grid neighbours in the order they are looked at: above, below, left, right.
        const std::array<int, 4> neighbours = {at - m_cols >= 0 ? at - m_cols : -1,
                                               at + m_cols < m_total ? at + m_cols : -1,
                                               at % m_cols == 0 ? -1 : at - 1,
                                               (at + 1) % m_cols == 0 ? -1 : at + 1};
        for (int q : neighbours) {
            if (q < 0 || pieceTable(q).group == group)
                continue;
            const Piece &n = piece(q);
            const int dx = (p.x + n.srcX - p.srcX) - n.x;
            const int dy = (p.y + n.srcY - p.srcY) - n.y;
            if (std::abs(dx) > SnapTolerance || std::abs(dy) > SnapTolerance)
                continue;
            // The score stops at its largest value rather than turning negative.
            const std::int64_t score = std::int64_t(m_score) + joinGain(m_total, m_placed, m_elapsed, m_lastJoin);
            m_score = std::int32_t(std::min<std::int64_t>(score, std::numeric_limits<std::int32_t>::max()));
            m_placed += 1;
            result.joins += 1;
            pullGroup(pieceTable(q).group, group, dx, dy, result.area);
        }
        // Read after the joins: chains spliced in behind the leader are walked in this same drop.
        if (pieceTable(at).next == at)
            break;
    }
    if (result.joins > 0)
        m_lastJoin = m_elapsed;
    return result;
}

} // namespace tesselo
