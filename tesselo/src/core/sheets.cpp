#include "puzzle.h"

#include "alerts.h"
#include "bitmap.h"
#include "blit.h"
#include "draw.h"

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

// Where holes from two sides of a piece nearly meet, their outlines can touch corner to corner and
// wall off a few pixels of the piece that no seed reaches; they would show as specks of the table in
// the finished picture. Whatever white the box holds that cannot be reached from the box's border
// lies inside the outline: it is filled too. The buffers are kept from piece to piece.
struct PocketBuffers
{
    std::vector<std::uint8_t> outside;
    std::vector<gdi::Point> pending;
};

void fillPockets(gdi::Bitmap &sheet, const Piece &p, PocketBuffers &buffers)
{
    const int left = std::max(p.sheetX, 0);
    const int top = std::max(p.sheetY, 0);
    const int right = std::min(p.sheetX + p.w, sheet.width());
    const int bottom = std::min(p.sheetY + p.h, sheet.height());
    if (left >= right || top >= bottom)
        return;
    const int width = right - left;
    const int height = bottom - top;
    std::vector<std::uint8_t> &outside = buffers.outside;
    std::vector<gdi::Point> &pending = buffers.pending;
    outside.assign(std::size_t(width) * std::size_t(height), 0);
    pending.clear();
    const QImage &pixels = std::as_const(sheet).image();
    const uchar *corner = pixels.constBits() + qsizetype(top) * pixels.bytesPerLine() + left;
    const qsizetype stride = pixels.bytesPerLine();
    const auto reach = [&](int x, int y) {
        std::uint8_t &mark = outside[std::size_t(y) * std::size_t(width) + std::size_t(x)];
        if (!mark && corner[qsizetype(y) * stride + x] != 0) {
            mark = 1;
            pending.push_back({x, y});
        }
    };
    for (int x = 0; x < width; ++x) {
        reach(x, 0);
        reach(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        reach(0, y);
        reach(width - 1, y);
    }
    while (!pending.empty()) {
        const gdi::Point at = pending.back();
        pending.pop_back();
        if (at.x > 0)
            reach(at.x - 1, at.y);
        if (at.x + 1 < width)
            reach(at.x + 1, at.y);
        if (at.y > 0)
            reach(at.x, at.y - 1);
        if (at.y + 1 < height)
            reach(at.x, at.y + 1);
    }
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = sheet.image().scanLine(top + y) + left;
        const std::uint8_t *mark = outside.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x) {
            if (!mark[x])
                row[x] = 0;
        }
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
    if (!maskSheet || !maskSheet->dc)
        return;
    gdi::Dc *dc = maskSheet->dc;
    const gdi::Colour oldPen = dc->SelectPen(gdi::Black);
    const gdi::Colour oldBrush = dc->SelectBrush(gdi::Black);
    PocketBuffers pockets;
    for (int id = 0; id < m_cols * m_rows; ++id) {
        gdi::Point pts[2 * EdgePoints];
        OutlinePiece(dc, id, pts);
        const gdi::Point seeds[] = {{pts[18].x - 1, pts[18].y - 1},
                                    {pts[0].x - 1, pts[0].y + 1},
                                    {pts[19].x + 1, pts[19].y - 1},
                                    {pts[19].x + 1, pts[0].y + 1}};
        for (const gdi::Point &seed : seeds)
            gdi::ExtFloodFill(dc, seed.x, seed.y, gdi::Black, gdi::FLOODFILLBORDER);
        if (dc->bitmap() && dc->bitmap()->isMono() && pieceTable(id).piece)
            fillPockets(*dc->bitmap(), piece(id), pockets);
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
    if (!picture || !m_maskSheet)
        return false;
    MemBitmapPtr picSheet = newMemBitmap(m_maskSheet.get(), widthOf(m_maskSheet.get()),
                                         heightOf(m_maskSheet.get()), gdi::Format::Rgb, "pbmPiecePic",
                                         "CreatePiecePic");
    int widest = 0;
    int highest = 0;
    for (const Piece *p = m_pieceFront; p; p = p->next) {
        widest = std::max(widest, p->w);
        highest = std::max(highest, p->h);
    }
    MemBitmapPtr work =
        picSheet ? newMemBitmap(nullptr, widest + 1, highest + 1, gdi::Format::Mono, "bmWork", "CreatePiecePic")
                 : nullptr;
    if (!work) {
        showSheetFailure();
        return false;
    }
    gdi::Dc *dc = picSheet->dc;
    gdi::FillRect(dc, {0, 0, widthOf(picSheet.get()), heightOf(picSheet.get())}, gdi::Black);
    gdi::Point pts[2 * EdgePoints];
    for (const Piece *p = m_pieceFront; p; p = p->next) {
        gdi::BitBlt(dc, p->sheetX, p->sheetY, p->w, p->h, picture->dc, p->srcX, p->srcY, gdi::SRCCOPY);
        gdi::BitBlt(work->dc, 0, 0, p->w, p->h, m_maskSheet->dc, p->sheetX, p->sheetY, gdi::NOTSRCCOPY);
        gdi::BitBlt(dc, p->sheetX, p->sheetY, p->w, p->h, work->dc, 0, 0, gdi::SRCAND);
        OutlinePiece(dc, p->id, pts);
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
    gdi::BitBlt(destDC, int(x), int(y), int(w), int(h), maskDC, int(sheetX), int(sheetY), gdi::SRCAND);
    gdi::BitBlt(destDC, int(x), int(y), int(w), int(h), picDC, int(sheetX), int(sheetY), gdi::SRCPAINT);
}

void DrawPiece(const Piece *piece, const QRect &clip, const MemBitmap *picSheet, const MemBitmap *maskSheet,
               MemBitmap *dest)
{
    if (picSheet && maskSheet && dest)
        DrawPiece(piece, clip, picSheet->dc, maskSheet->dc, dest->dc);
}

} // namespace tesselo
