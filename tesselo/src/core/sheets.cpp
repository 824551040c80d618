// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/puzzle.h"

#include "core/alerts.h"
#include "gdi/bitmap.h"
#include "gdi/blit.h"
#include "gdi/draw.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace tesselo {

namespace {

void showSheetFailure()
{
    showAlert(AlertIcon::Stop, QStringLiteral("New Jigsaw Error"),
              QStringLiteral("There is not enough memory to make the pieces of this picture."));
}

// The edge of a neighbour, moved by (dx, dy).
void copyShifted(const gdi::Point *from, int dx, int dy, gdi::Point *to)
{
    for (int i = 0; i < EdgePoints; ++i)
        to[i] = {from[i].x + dx, from[i].y + dy};
}

int sheetSide(int pictureSide)
{
    return int(std::trunc(pictureSide * 2.25));
}

// Everything in the piece's box that the box's border cannot reach through white lies inside its
// outline: that is its shape, and it becomes black. This is what filling from seeds just inside the
// cell's corners gives, and more: where holes from two sides of a piece nearly meet, their outlines can
// touch corner to corner and wall off a few pixels of the piece that no seed reaches, which would show
// as specks of the table in the finished picture. The outside is found by a scan-line fill from the
// border that marks what it reaches; the stack is kept from piece to piece.
constexpr std::uint8_t MonoBlack = 0x00;
constexpr std::uint8_t MonoWhite = 0xFF;
constexpr std::uint8_t Reached = 0x80; // white, reached from the border: only while a piece is filled

void fillInside(gdi::Bitmap &sheet, const Piece &p, std::vector<gdi::Point> &pending)
{
    const int left = std::max(p.sheetX, 0);
    const int top = std::max(p.sheetY, 0);
    const int right = std::min(p.sheetX + p.w, sheet.width()); // just outside
    const int bottom = std::min(p.sheetY + p.h, sheet.height());
    if (left >= right || top >= bottom)
        return;
    QImage &pixels = sheet.image();
    uchar *const bits = pixels.bits();
    const qsizetype stride = pixels.bytesPerLine();
    const auto row = [bits, stride](int y) { return bits + qsizetype(y) * stride; };

    pending.clear();
    for (int x = left; x < right; ++x) {
        pending.push_back({x, top});
        pending.push_back({x, bottom - 1});
    }
    for (int y = top; y < bottom; ++y) {
        pending.push_back({left, y});
        pending.push_back({right - 1, y});
    }
    while (!pending.empty()) {
        const gdi::Point seed = pending.back();
        pending.pop_back();
        uchar *line = row(seed.y);
        if (line[seed.x] != MonoWhite)
            continue;
        int from = seed.x;
        while (from > left && line[from - 1] == MonoWhite)
            --from;
        int to = seed.x + 1; // just outside the run
        while (to < right && line[to] == MonoWhite)
            ++to;
        std::fill(line + from, line + to, Reached);
        for (int y : {seed.y - 1, seed.y + 1}) {
            if (y < top || y >= bottom)
                continue;
            const uchar *next = row(y);
            for (int x = from; x < to; ++x) {
                if (next[x] == MonoWhite && (x == from || next[x - 1] != MonoWhite))
                    pending.push_back({x, y});
            }
        }
    }
    for (int y = top; y < bottom; ++y) {
        uchar *line = row(y);
        for (int x = left; x < right; ++x)
            line[x] = line[x] == Reached ? MonoWhite : MonoBlack;
    }
}

// The piece's slot in the picture sheet: the picture's pixels inside its shape, black everywhere else
// (the shape's parts beyond the picture's edge too). The same pixels as copying the picture's
// rectangle to the slot and ANDing the inverted mask into it, in one pass.
void paintSlot(gdi::Bitmap &sheet, const gdi::Bitmap &mask, const gdi::Bitmap &picture, const Piece &p)
{
    const int left = std::max(p.sheetX, 0);
    const int top = std::max(p.sheetY, 0);
    const int right = std::min({p.sheetX + p.w, sheet.width(), mask.width()});
    const int bottom = std::min({p.sheetY + p.h, sheet.height(), mask.height()});
    const QImage &from = picture.image();
    const int pictureHeight = from.height();
    const int shift = p.srcX - p.sheetX; // picture x = sheet x + shift
    // The columns of the slot that lie over the picture; the rest of each row is black.
    const int pictureLeft = std::clamp(-shift, left, std::max(left, right));
    const int pictureRight = std::clamp(from.width() - shift, pictureLeft, std::max(pictureLeft, right));
    for (int y = top; y < bottom; ++y) {
        QRgb *to = reinterpret_cast<QRgb *>(sheet.image().scanLine(y));
        const int pictureY = p.srcY + (y - p.sheetY);
        if (pictureY < 0 || pictureY >= pictureHeight) {
            std::fill(to + left, to + right, gdi::Black);
            continue;
        }
        const uchar *shape = mask.image().constScanLine(y);
        const QRgb *source = reinterpret_cast<const QRgb *>(from.constScanLine(pictureY));
        std::fill(to + left, to + pictureLeft, gdi::Black);
        for (int x = pictureLeft; x < pictureRight; ++x)
            to[x] = shape[x] == MonoBlack ? source[x + shift] : gdi::Black;
        std::fill(to + pictureRight, to + right, gdi::Black);
    }
}

} // namespace

bool Puzzle::closingEdges(int id, gdi::Point *points) const
{
    if (id < 0 || id >= MaxPieceCount || !pieceTable(id).piece || m_cols <= 0 || m_rows <= 0)
        return false;
    const Piece &p = piece(id);
    // A neighbour's edge is moved by the difference of the two pieces' places in the sheet and in the
    // picture, so that it lands on the same picture pixels in both.
    gdi::Point *right = points;
    if ((id + 1) % m_cols != 0 && id + 1 < MaxPieceCount && pieceTable(id + 1).piece) {
        const Piece &q = piece(id + 1);
        copyShifted(q.leftEdge, (p.sheetX - p.srcX) - (q.sheetX - q.srcX), 0, right);
    } else {
        const int x = std::max(p.topEdge[18].x, p.sheetX + m_pictureWidth - 1 - p.srcX);
        for (int i = 0; i < EdgePoints; ++i)
            right[i] = {x, p.leftEdge[i].y};
    }
    gdi::Point *bottom = points + EdgePoints;
    if ((id / m_cols + 1) % m_rows != 0 && id + m_cols < MaxPieceCount && pieceTable(id + m_cols).piece) {
        const Piece &q = piece(id + m_cols);
        copyShifted(q.topEdge, 0, (p.sheetY - p.srcY) - (q.sheetY - q.srcY), bottom);
    } else {
        const int y = std::max(p.leftEdge[18].y, p.sheetY + m_pictureHeight - 1 - p.srcY);
        for (int i = 0; i < EdgePoints; ++i)
            bottom[i] = {p.topEdge[i].x, y};
    }
    return true;
}

void Puzzle::OutlinePiece(gdi::Dc *dc, int id, gdi::Point *points) const
{
    if (!closingEdges(id, points))
        return;
    const Piece &p = piece(id);
    gdi::PolyBezier(dc, p.leftEdge, EdgePoints);
    gdi::PolyBezier(dc, p.topEdge, EdgePoints);
    gdi::PolyBezier(dc, points, EdgePoints);
    gdi::PolyBezier(dc, points + EdgePoints, EdgePoints);
    // The right edge ends on the column's line and the bottom edge on the row's line; their ends can
    // miss the corner by a pixel either way. Closing through the corner itself keeps the outline on
    // the lines that the three other pieces at the corner draw, so no piece reaches into another there.
    gdi::MoveToEx(dc, points[18].x, points[18].y);
    gdi::LineTo(dc, points[18].x, points[37].y);
    gdi::LineTo(dc, points[37].x, points[37].y);
}

void Puzzle::FillPieceMasks(MemBitmap *maskSheet) const
{
    if (!maskSheet || !maskSheet->dc || !maskSheet->bitmap || !maskSheet->bitmap->isMono())
        return;
    gdi::Dc *dc = maskSheet->dc;
    const gdi::Colour oldPen = dc->SelectPen(gdi::Black);
    const gdi::Colour oldBrush = dc->SelectBrush(gdi::Black);
    std::vector<gdi::Point> pending;
    for (int id = 0; id < m_cols * m_rows; ++id) {
        gdi::Point pts[2 * EdgePoints];
        OutlinePiece(dc, id, pts);
        if (pieceTable(id).piece)
            fillInside(*maskSheet->bitmap, piece(id), pending);
    }
    dc->SelectPen(oldPen);
    dc->SelectBrush(oldBrush);
}

bool Puzzle::CreatePieceMask(const MemBitmap *picture, bool fromFile, const PuzzleSettings &settings,
                             Random &random)
{
    m_maskSheet.reset();
    m_pictureWidth = widthOf(picture);
    m_pictureHeight = heightOf(picture);
    const int width = sheetSide(widthOf(picture));
    const int height = sheetSide(heightOf(picture));
    MemBitmapPtr maskSheet =
        newMemBitmap(picture, width, height, gdi::Format::Mono, "bmPieceMask", "CreatePieceMask");
    if (!maskSheet) {
        showSheetFailure();
        return false;
    }
    gdi::FillRect(maskSheet->dc, {0, 0, width, height}, gdi::White);
    if (fromFile) {
        FillPieceMasks(maskSheet.get());
    } else {
        if (!CutPieces(picture, maskSheet.get(), settings, random))
            return false;
        m_elapsed = 0;
        m_score = 0;
        m_placed = 1;
        m_lastJoin = 0;
    }
    m_maskSheet = std::move(maskSheet);
    return true;
}

bool Puzzle::CreatePiecePic(const MemBitmap *picture)
{
    m_picSheet.reset();
    if (!picture || !picture->bitmap || !m_maskSheet || !m_maskSheet->bitmap)
        return false;
    // Made black all over: what no slot covers stays so.
    MemBitmapPtr picSheet = newMemBitmap(m_maskSheet.get(), widthOf(m_maskSheet.get()),
                                         heightOf(m_maskSheet.get()), gdi::Format::Rgb, "pbmPiecePic",
                                         "CreatePiecePic");
    if (!picSheet) {
        showSheetFailure();
        return false;
    }
    gdi::Point pts[2 * EdgePoints];
    for (const Piece *p = m_pieceFront; p; p = p->next) {
        paintSlot(*picSheet->bitmap, *m_maskSheet->bitmap, *picture->bitmap, *p);
        OutlinePiece(picSheet->dc, p->id, pts);
    }
    m_picSheet = std::move(picSheet);
    return true;
}

void DrawPiece(const Piece *piece, const QRect &clip, const gdi::Dc *picDC, const gdi::Dc *maskDC,
               gdi::Dc *destDC)
{
    if (!piece)
        return;
    // The clip as a box whose right and bottom lie just outside it, in 64 bits so nothing overflows.
    const long long left = clip.x();
    const long long top = clip.y();
    const long long right = left + clip.width();
    const long long bottom = top + clip.height();
    long long x = piece->x;
    long long y = piece->y;
    long long w = piece->w;
    long long h = piece->h;
    if (right < x || x + w < left || bottom < y || y + h < top)
        return;
    long long sheetX = piece->sheetX;
    long long sheetY = piece->sheetY;
    if (left > x) {
        w -= left - x;
        sheetX += left - x;
        x = left;
    }
    if (x + w > right)
        w = right - x;
    if (top > y) {
        h -= top - y;
        sheetY += top - y;
        y = top;
    }
    if (y + h > bottom)
        h = bottom - y;
    if (w <= 0 || h <= 0)
        return;
    if (!destDC || !destDC->bitmap() || !maskDC || !maskDC->bitmap() || !picDC || !picDC->bitmap())
        return;
    // The mask ANDed in and the picture ORed over it, in one pass.
    gdi::blitThroughMask(*destDC->bitmap(), int(x), int(y), int(w), int(h), *maskDC->bitmap(), *picDC->bitmap(),
                         int(sheetX), int(sheetY));
}

void DrawPiece(const Piece *piece, const QRect &clip, const MemBitmap *picSheet, const MemBitmap *maskSheet,
               MemBitmap *dest)
{
    if (picSheet && maskSheet && dest)
        DrawPiece(piece, clip, picSheet->dc, maskSheet->dc, dest->dc);
}

} // namespace tesselo
