// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/puzzle.h"

#include "core/random.h"
#include "core/tablesize.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tesselo {

// clang-format off
const double edgeTables[4][EdgePoints][2] = {
    // straight left edge
    {{0, 0}, {0, 0.05}, {0, 0.1}, {0, 0.15}, {0, 0.2}, {0, 0.25}, {0, 0.3}, {0, 0.35}, {0, 0.4}, {0, 0.45},
     {0, 0.5}, {0, 0.55}, {0, 0.6}, {0, 0.65}, {0, 0.7}, {0, 0.75}, {0, 0.8}, {0, 0.9}, {0, 1}},
    // straight top edge
    {{0, 0}, {0.05, 0}, {0.1, 0}, {0.15, 0}, {0.2, 0}, {0.25, 0}, {0.3, 0}, {0.35, 0}, {0.4, 0}, {0.45, 0},
     {0.5, 0}, {0.55, 0}, {0.6, 0}, {0.65, 0}, {0.7, 0}, {0.75, 0}, {0.8, 0}, {0.9, 0}, {1, 0}},
    // tabbed left edge
    {{0, 0}, {0, 0.2}, {0, 0.35}, {-0.1, 0.4}, {-0.15, 0.425}, {-0.22, 0.4}, {-0.25, 0.35}, {-0.28, 0.3},
     {-0.38, 0.36}, {-0.38, 0.5}, {-0.38, 0.64}, {-0.28, 0.7}, {-0.25, 0.65}, {-0.22, 0.6}, {-0.15, 0.575},
     {-0.1, 0.6}, {0, 0.65}, {0, 0.8}, {0, 1}},
    // tabbed top edge
    {{0, 0}, {0.2, 0}, {0.35, 0}, {0.4, -0.1}, {0.425, -0.15}, {0.4, -0.22}, {0.35, -0.25}, {0.3, -0.28},
     {0.36, -0.38}, {0.5, -0.38}, {0.64, -0.38}, {0.7, -0.28}, {0.65, -0.25}, {0.6, -0.22}, {0.575, -0.15},
     {0.6, -0.1}, {0.65, 0}, {0.8, 0}, {1, 0}},
};
// clang-format on

namespace {

// A picture thinner than this gives cells too small to hold a shape.
constexpr int ThinnestPicture = 20;

int truncated(double value)
{
    return int(std::trunc(value));
}

// What a cell needs to know to draw its two edges.
struct Cell
{
    int row;    // from 1
    int column; // from 0
    bool firstColumn;
    bool firstRow;
    int colw;
    int rowh;
    int sheetX;
    int sheetY;
};

// -1 with probability 1/30, else +1.
int flipSign(Random &random)
{
    return random.next() % 30 == 0 ? -1 : 1;
}

void makeEdge(const Cell &cell, int k, int style, Random &random, gdi::Point *edge)
{
    int a = flipSign(random);
    int b = flipSign(random);
    if (k == 0)
        b = 1;
    else
        a = 1;
    const double(*table)[2] = edgeTables[style * 2 + k];
    const bool odd = (cell.row + cell.column + k) % 2 != 0;
    for (int i = 0; i < EdgePoints; ++i) {
        const double tx = table[i][0];
        const double ty = table[i][1];
        double X;
        double Y;
        if (k == 0) {
            X = cell.firstColumn ? 0.5 * cell.colw : (odd ? 0.5 - tx * a : 0.5 + tx * a) * cell.colw;
            Y = (0.5 + ty) * cell.rowh;
        } else {
            X = (0.5 + tx) * cell.colw;
            Y = cell.firstRow ? 0.5 * cell.rowh : (odd ? 0.5 - ty * b : 0.5 + ty * b) * cell.rowh;
        }
        edge[i] = {truncated(X + cell.sheetX), truncated(Y + cell.sheetY)};
    }
}

// rand() mod the range, the range kept positive and, for pictures larger than the table, small enough
// that the box stays on it.
int scatter(Random &random, int range, int box, int table)
{
    range = std::min(range, table - box + 1);
    return random.next() % std::max(range, 1);
}

} // namespace

int MaxPieces(const MemBitmap *picture)
{
    const int width = widthOf(picture);
    const int height = heightOf(picture);
    if (width < ThinnestPicture || height < ThinnestPicture)
        return 0;
    return int(std::int64_t(width) * height / 400);
}

PiecePtr NewPiece(int id, int srcX, int srcY, int x, int y, int sheetX, int sheetY, const gdi::Point *edges,
                  int w, int h, Piece *prev, Piece *next)
{
    PiecePtr piece = allocateBlock<Piece>(sizeof(Piece), "PieceRet", "NewPiece");
    if (!piece)
        return nullptr;
    *piece = Piece{id, srcX, srcY, x, y, sheetX, sheetY, {}, {}, w, h, prev, next};
    if (edges) {
        std::memcpy(piece->leftEdge, edges, sizeof piece->leftEdge);
        std::memcpy(piece->topEdge, edges + EdgePoints, sizeof piece->topEdge);
    }
    return piece;
}

// Values named x, xn, y, sx, pw and ph are single-precision reals, as the cut has always stored them:
// sums and products are formed at full precision and rounded only when stored.
bool Puzzle::CutPieces(const MemBitmap *picture, MemBitmap *maskSheet, const PuzzleSettings &settings,
                       Random &random)
{
    const int W = widthOf(picture);
    const int H = heightOf(picture);
    // The piece table holds no more than the largest count on offer.
    const int N = std::min(settings.pieceCount, MaxPieceCount);
    FreePuzzle();
    m_style = settings.pieceStyle;
    m_cols = m_rows = m_total = 0;
    if (W <= 0 || H <= 0 || N <= 0)
        return false;

    const double s = std::sqrt(double(W) * H / N);
    // More columns than pieces (a picture more than N times wider than high) would leave no row.
    const int c0 = std::min(truncated(W / s + 0.9999999999), N);
    const float pw = float(double(W) / c0);
    const int r0 = N / c0;
    const float ph = float(double(H) / r0);

    int id = 0;
    float y = 0;
    while (float(H - 5) > y && id < MaxPieceCount) {
        m_rows += 1;
        int j = 0;
        float x = 0;
        float sx = 0;
        if (W - 5 > 0) {
            const int rowh = truncated(double(y) + double(ph)) - truncated(double(y));
            const int sheetY = truncated(2.0 * double(y));
            const int srcY = truncated(double(y) - rowh * 0.5);
            do {
                if (y == 0.0f)
                    m_cols += 1;
                const float xn = float(double(x) + double(pw));
                const int colw = truncated(double(xn)) - truncated(double(x));
                const Cell cell{m_rows, j, x < pw, y < ph, colw, rowh, truncated(double(sx)), sheetY};
                gdi::Point edges[2 * EdgePoints];
                makeEdge(cell, 0, m_style, random, edges);
                makeEdge(cell, 1, m_style, random, edges + EdgePoints);
                const int y0 = scatter(random, 2 * (H - truncated(double(ph))) - 2, 2 * rowh, TableHeight);
                const int x0 = scatter(random, 2 * (W - truncated(double(pw))) - 2, 2 * colw, TableWidth);
                const int srcX = truncated(double(x) - colw * 0.5);
                PiecePtr piece = NewPiece(id, srcX, srcY, x0, y0, cell.sheetX, sheetY, edges, 2 * colw, 2 * rowh,
                                          nullptr, m_pieceFront);
                if (!piece) {
                    FreePuzzle();
                    m_cols = m_rows = 0;
                    return false;
                }
                pushFront(std::move(piece));
                m_pieceTable[std::size_t(id)].next = id;
                m_pieceTable[std::size_t(id)].group = id;
                id += 1;
                j += 1;
                sx = float(double(sx) + 2.0 * double(pw));
                x = xn;
            } while (float(W - 5) > x && id < MaxPieceCount);
        }
        y = float(double(y) + double(ph));
    }
    m_total = m_cols * m_rows;
    FillPieceMasks(maskSheet);
    return m_total > 0;
}

} // namespace tesselo
