// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/puzzlefile.h"

#include "core/dibdecode.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <initializer_list>

namespace tesselo {

namespace {

constexpr int CopyBlock = 4096;
// Pieces lie on or near the 2048 x 1536 table; places far beyond it can only come from a damaged file
// and would overflow the arithmetic of dragging and joining.
constexpr std::int32_t PlaceLimit = 1 << 16;

// Appends `value` as four little-endian bytes; the order of calls to it is the order of fields in
// the file.
void put(QByteArray &bytes, std::int32_t value)
{
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}

// Reads four little-endian bytes at `at` and moves the cursor past them; it does no bounds check,
// so the caller must already hold at least four bytes there.
std::int32_t take(const char *&at)
{
    const auto value = qFromLittleEndian<std::int32_t>(at);
    at += 4;
    return value;
}

// Builds the header, every piece record and the group table in file order. One record is 7 +
// 19·2·2 + 2 = 85 values, which is the 340 bytes of PieceRecordSize. The 10 header values make the
// 40 bytes of PuzzleHeaderSize.
QByteArray encodeTables(const PuzzleSnapshot &p)
{
    QByteArray bytes;
    // This is the exact final size when `groups` has as many entries as `pieces`; for 1000 pieces
    // it is 40 + 348·1000 = 348040 bytes.
    bytes.reserve(PuzzleHeaderSize + (PieceRecordSize + GroupEntrySize) * int(p.pieces.size()));
    // The magic and version come first; the other eight values must keep this order, because
    // readPuzzleStream takes them from its 32-byte `counters` in the same order.
    for (std::int32_t v : {PuzzleMagic, PuzzleVersion, p.style, p.elapsed, p.score, p.placed, p.lastJoin,
                           p.total, p.rows, p.cols})
        put(bytes, v);
    for (const PieceRecord &r : p.pieces) {
        for (std::int32_t v : {r.id, r.srcX, r.srcY, r.x, r.y, r.sheetX, r.sheetY})
            put(bytes, v);
        // Left-edge points go before top-edge points, and each point is written x then y;
        // decodeRecord reads them back the same way.
        for (const auto *edge : {&r.leftEdge, &r.topEdge}) {
            for (const EdgePoint &pt : *edge) {
                put(bytes, pt.x);
                put(bytes, pt.y);
            }
        }
        put(bytes, r.w);
        put(bytes, r.h);
    }
    // As many entries are written as `groups` holds, but reading expects exactly `total` of them,
    // so the two sizes must agree.
    for (const GroupLink &g : p.groups) {
        put(bytes, g.next);
        put(bytes, g.group);
    }
    return bytes;
}

// Takes `at` by value, so the caller's cursor does not move; readPuzzleStream steps it by
// PieceRecordSize itself. All 340 bytes must be readable.
PieceRecord decodeRecord(const char *at)
{
    PieceRecord r;
    for (std::int32_t *v : {&r.id, &r.srcX, &r.srcY, &r.x, &r.y, &r.sheetX, &r.sheetY})
        *v = take(at);
    for (auto *edge : {&r.leftEdge, &r.topEdge}) {
        for (EdgePoint &pt : *edge) {
            pt.x = take(at);
            pt.y = take(at);
        }
    }
    r.w = take(at);
    r.h = take(at);
    return r;
}

// A read of 0 ends the copy as a success, so an empty source copies nothing and returns true. A
// negative read, or a write shorter than the block read, fails.
bool copyAll(QIODevice &from, QIODevice &to)
{
    char block[CopyBlock];
    for (;;) {
        const qint64 got = from.read(block, CopyBlock);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        if (to.write(block, got) != got)
            return false;
    }
}

enum class PictureRead { Whole, Failed, TooLarge };

// The rest of the file, to its end: the picture, read in large blocks. A picture larger than any the
// picture reader takes is refused before room is made for it when the size is known, and as soon as it
// passes the limit otherwise.
PictureRead readPicture(QIODevice &in, QByteArray &bytes)
{
    constexpr qint64 Block = 1 << 20;
    // Only a random-access device knows how much remains. The remainder is clamped at 0 in case
    // the position lies past the end.
    if (!in.isSequential()) {
        const qint64 left = std::max<qint64>(0, in.size() - in.pos());
        if (left > MaxBitmapFileSize)
            return PictureRead::TooLarge;
        // Reserving room for the whole remainder means the buffer does not have to be grown again
        // and again as blocks arrive.
        bytes.reserve(qsizetype(left));
    }
    for (;;) {
        const qsizetype had = bytes.size();
        // A whole block of room is made before each read, and the size is then cut back to what
        // actually came. A failed read leaves the bytes as they were before the attempt.
        bytes.resize(had + Block);
        const qint64 got = in.read(bytes.data() + had, Block);
        bytes.resize(had + std::max<qint64>(got, 0));
        if (got < 0)
            return PictureRead::Failed;
        // Checked after every block, so a sequential stream stops as soon as it passes
        // MaxBitmapFileSize, having read at most one block beyond it.
        if (bytes.size() > MaxBitmapFileSize)
            return PictureRead::TooLarge;
        if (got == 0)
            return PictureRead::Whole;
    }
}

// Expects `groups` to hold `total` entries, which checkPuzzle ensures first. The range check must
// come before the walk below, which indexes by `next` without checking.
QString checkGroups(const PuzzleSnapshot &p)
{
    const auto n = std::size_t(p.total);
    for (const GroupLink &g : p.groups) {
        if (g.next < 0 || g.next >= p.total || g.group < 0 || g.group >= p.total)
            return QStringLiteral("a group link lies outside 0 to %1.").arg(p.total - 1);
    }
    // Every chain starts at its leader, holds only pieces of that group and ends at a piece that links
    // to itself; together the chains hold every piece exactly once.
    std::vector<bool> seen(n, false);
    // A leader is an entry whose group is its own id; its chain is followed through `next` until
    // an entry links to itself. For example, with 0:{next 1, group 0}, 1:{next 1, group 0} and
    // 2:{next 2, group 2}, the walks mark 0 and 1, then 2, and every piece is seen.
    for (std::int32_t leader = 0; leader < p.total; ++leader) {
        if (p.groups[leader].group != leader)
            continue;
        for (std::int32_t at = leader;; at = p.groups[at].next) {
            // `seen` catches a loop or two chains sharing a piece, and it bounds every walk to
            // `total` steps. The group test catches a chain that runs into another group.
            if (seen[at] || p.groups[at].group != leader)
                return QStringLiteral("the chain of group %1 does not close.").arg(leader);
            seen[at] = true;
            if (p.groups[at].next == at)
                break;
        }
    }
    // A piece left unmarked here, for example one caught in a loop that no leader starts, fails
    // the check.
    for (std::size_t id = 0; id < n; ++id) {
        if (!seen[id])
            return QStringLiteral("piece %1 is in no group's chain.").arg(id);
    }
    return {};
}

// The play counters as only play can leave them: each join places one piece and merges two groups, and
// scores at most the pieces still to place; the last join falls within the play time.
QString checkCounters(const PuzzleSnapshot &p)
{
    if (p.elapsed < 0)
        return QStringLiteral("it counts a play time of %1 seconds, which play cannot give.").arg(p.elapsed);
    if (p.lastJoin < 0 || p.lastJoin > p.elapsed)
        return QStringLiteral("its last join at %1 seconds lies outside its play time of %2 seconds.")
            .arg(p.lastJoin)
            .arg(p.elapsed);
    // Each leader stands for one group.
    std::int32_t groups = 0;
    for (std::size_t id = 0; id < p.groups.size(); ++id)
        groups += p.groups[id].group == std::int32_t(id) ? 1 : 0;
    // Play starts with `total` single-piece groups and `placed` = 1, and each join adds one placed
    // piece and removes one group. For example, 12 pieces in 4 groups must count 9 placed.
    if (p.placed != p.total - groups + 1)
        return QStringLiteral("it counts %1 pieces placed, but its groups make %2.")
            .arg(p.placed)
            .arg(p.total - groups + 1);
    if (p.score < 0)
        return QStringLiteral("it counts a score of %1, which play cannot give.").arg(p.score);
    // highestScore returns 64 bits, so the comparison cannot overflow.
    if (p.score > highestScore(p.total, p.placed))
        return QStringLiteral("its score of %1 is more than its joins can make (at most %2).")
            .arg(p.score)
            .arg(highestScore(p.total, p.placed));
    return {};
}

// Does nothing when `problem` is null, which lets a caller such as the first read in
// readPuzzleStream stay silent.
void report(PuzzleProblem *problem, const QString &title, const QString &text, bool exclamation = false)
{
    if (problem)
        *problem = PuzzleProblem{title, text, exclamation};
}

// Both bounds are inclusive.
bool inside(std::int32_t v, std::int32_t low, std::int32_t high)
{
    return v >= low && v <= high;
}

QString checkPlaces(const PuzzleSnapshot &p, int pictureWidth, int pictureHeight)
{
    // Without picture sizes, only the table bounds and piece sizes are checked.
    const bool withSheet = pictureWidth > 0 && pictureHeight > 0;
    // The sheet side is the picture side times 2.25, truncated; a 640-pixel side gives 1440.
    const auto sheetW = std::int32_t(pictureWidth * 2.25);
    const auto sheetH = std::int32_t(pictureHeight * 2.25);
    for (const PieceRecord &r : p.pieces) {
        const QString which = QStringLiteral("piece %1 ").arg(r.id);
        if (!inside(r.x, -PlaceLimit, PlaceLimit) || !inside(r.y, -PlaceLimit, PlaceLimit) ||
            !inside(r.srcX, -PlaceLimit, PlaceLimit) || !inside(r.srcY, -PlaceLimit, PlaceLimit))
            return which + QStringLiteral("lies far outside the table.");
        if (!inside(r.w, 1, PlaceLimit) || !inside(r.h, 1, PlaceLimit) || r.sheetX < 0 || r.sheetY < 0)
            return which + QStringLiteral("has an impossible size.");
        if (!withSheet)
            continue;
        // Written as a subtraction so that nothing overflows. With a 1440-wide sheet and w = 100,
        // sheetX may be at most 1340.
        if (r.sheetX > sheetW - r.w || r.sheetY > sheetH - r.h)
            return which + QStringLiteral("does not fit the picture.");
        for (const auto *edge : {&r.leftEdge, &r.topEdge}) {
            for (const EdgePoint &pt : *edge) {
                if (!inside(pt.x, 0, sheetW - 1) || !inside(pt.y, 0, sheetH - 1))
                    return which + QStringLiteral("has an edge outside the picture.");
            }
        }
    }
    return {};
}

} // namespace

// Counts the k-th join as scoring at most total − k and sums this over placed − 1 joins. For 10
// pieces with 4 placed: joins = 3, so 30 − 6 = 24, which is 9 + 8 + 7.
std::int64_t highestScore(std::int32_t total, std::int32_t placed)
{
    const std::int64_t joins = std::max(placed - 1, 0);
    return joins * total - joins * (joins + 1) / 2;
}

// The order of checks matters. The counts and grid come first, then the table sizes and unique
// ids, then the groups, which index by id, then the counters, which rely on valid groups, and the
// places last.
QString checkPuzzle(const PuzzleSnapshot &p, int pictureWidth, int pictureHeight)
{
    if (p.total < 1 || p.total > PuzzleMaxPieces)
        return QStringLiteral("it holds %1 pieces; a puzzle has 1 to %2.").arg(p.total).arg(PuzzleMaxPieces);
    // The product is taken in 64 bits so that, for example, a 65536 × 65536 grid cannot wrap
    // around to a small number.
    if (p.cols < 1 || p.rows < 1 || std::int64_t(p.cols) * p.rows != p.total)
        return QStringLiteral("its grid of %1 x %2 pieces does not make %3 pieces.")
            .arg(p.cols)
            .arg(p.rows)
            .arg(p.total);
    if (p.style != 0 && p.style != 1)
        return QStringLiteral("its piece style %1 is unknown.").arg(p.style);
    if (p.placed < 1 || p.placed > p.total)
        return QStringLiteral("it counts %1 pieces placed out of %2.").arg(p.placed).arg(p.total);
    if (p.pieces.size() != std::size_t(p.total) || p.groups.size() != std::size_t(p.total))
        return QStringLiteral("it is incomplete.");
    // Once every id is in range and none repeats, the pieces hold each id from 0 to total − 1
    // exactly once.
    std::vector<bool> seen(std::size_t(p.total), false);
    for (const PieceRecord &r : p.pieces) {
        if (r.id < 0 || r.id >= p.total)
            return QStringLiteral("a piece id lies outside 0 to %1.").arg(p.total - 1);
        if (seen[r.id])
            return QStringLiteral("piece %1 appears twice.").arg(r.id);
        seen[r.id] = true;
    }
    if (QString groups = checkGroups(p); !groups.isEmpty())
        return groups;
    if (QString counters = checkCounters(p); !counters.isEmpty())
        return counters;
    return checkPlaces(p, pictureWidth, pictureHeight);
}

bool writePuzzleStream(QIODevice &out, const PuzzleSnapshot &puzzle, QIODevice &picture)
{
    const QByteArray tables = encodeTables(puzzle);
    if (out.write(tables) != tables.size())
        return false;
    // The picture is copied from its start whatever its current position is.
    if (!picture.seek(0))
        return false;
    return copyAll(picture, out);
}

// The loop goes on because a read may return fewer bytes than asked. A read error reports once and
// returns at once, so the end-of-file message below is not also set.
qint64 ReadChecked(QIODevice &file, char *buffer, qint64 count, PuzzleProblem *problem)
{
    qint64 done = 0;
    while (done < count) {
        const qint64 got = file.read(buffer + done, count - done);
        if (got < 0) {
            report(problem, QStringLiteral("ReadError"),
                   QStringLiteral("There was an error reading the input file."));
            return done;
        }
        if (got == 0)
            break;
        done += got;
    }
    if (done < count)
        report(problem, QStringLiteral("ReadError"), QStringLiteral("End of file while reading input file."));
    return done;
}

int readPuzzleStream(QIODevice &in, const QString &path, PuzzleSnapshot &puzzle, PuzzleProblem *problem)
{
    const QString title = QStringLiteral("Load Puzzle");
    char word[4];
    // With no problem passed, a file too short for its first word gets the "not a valid Puzzle
    // file" message rather than ReadError.
    if (ReadChecked(in, word, 4, nullptr) != 4 || qFromLittleEndian<std::int32_t>(word) != PuzzleMagic) {
        report(problem, title, QStringLiteral("%1 is not a valid Puzzle file.").arg(path), true);
        return -1;
    }
    if (ReadChecked(in, word, 4, problem) != 4)
        return -1;
    if (qFromLittleEndian<std::int32_t>(word) != PuzzleVersion) {
        report(problem, title, QStringLiteral("Unknown puzzle version number."), true);
        return -1;
    }
    // These 32 bytes are the eight counters that follow the magic and the version.
    char counters[32];
    if (ReadChecked(in, counters, 32, problem) != 32)
        return -1;
    PuzzleSnapshot p;
    const char *at = counters;
    for (std::int32_t *v :
         {&p.style, &p.elapsed, &p.score, &p.placed, &p.lastJoin, &p.total, &p.rows, &p.cols})
        *v = take(at);
    // The counts decide how much is read next: they are checked before anything is allocated for them.
    if (p.total < 1 || p.total > PuzzleMaxPieces || p.cols < 1 || p.rows < 1 ||
        std::int64_t(p.cols) * p.rows != p.total) {
        // The pieces are still empty here, but checkPuzzle tests the count and the grid first, and
        // those are exactly what failed, so its text names the actual fault.
        report(problem, title, QStringLiteral("%1 cannot be loaded: %2").arg(path, checkPuzzle(p)), true);
        return -1;
    }
    // At most 1000 · 348 = 348000 bytes, because the counts have already been limited.
    QByteArray tables(qsizetype(p.total) * (PieceRecordSize + GroupEntrySize), Qt::Uninitialized);
    if (ReadChecked(in, tables.data(), tables.size(), problem) != tables.size())
        return -1;
    at = tables.constData();
    // After the last record, `at` points at the start of the group table.
    for (std::int32_t i = 0; i < p.total; ++i, at += PieceRecordSize)
        p.pieces.push_back(decodeRecord(at));
    for (std::int32_t i = 0; i < p.total; ++i) {
        GroupLink link;
        link.next = take(at);
        link.group = take(at);
        p.groups.push_back(link);
    }
    switch (readPicture(in, p.picture)) {
    case PictureRead::Whole:
        break;
    case PictureRead::Failed:
        report(problem, QStringLiteral("ReadError"),
               QStringLiteral("There was an error reading the input file."));
        return -1;
    case PictureRead::TooLarge:
        report(problem, title,
               QStringLiteral("%1 cannot be loaded: its picture is larger than the %2 bytes a picture file holds.")
                   .arg(path)
                   .arg(MaxBitmapFileSize),
               true);
        return -1;
    }
    // The picture sizes are not passed, so the places are checked only against the table and not
    // against the sheets.
    if (const QString fault = checkPuzzle(p); !fault.isEmpty()) {
        report(problem, title, QStringLiteral("%1 cannot be loaded: %2").arg(path, fault), true);
        return -1;
    }
    // The caller's snapshot is replaced only on success; every failure above leaves it as it was.
    puzzle = std::move(p);
    return 0;
}

int SavePuzzle(const QString &path, const PuzzleSnapshot &puzzle, QIODevice &picture, PuzzleProblem *problem)
{
    const QString title = QStringLiteral("Save Puzzle");
    // QSaveFile writes to a temporary file and replaces `path` only on commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        report(problem, title,
               QStringLiteral("Unable to open '%1' for output. Your puzzle was not saved.").arg(path));
        return -1;
    }
    // commit() alone misses a failure to write the last buffered bytes (a full disk) and would put the
    // cut-short file in place of the old one: the flush brings it out first.
    if (!writePuzzleStream(file, puzzle, picture) || !file.flush() || !file.commit()) {
        // When the file reports no error, the failure came from seeking or reading the picture.
        const QString cause = file.error() != QFileDevice::NoError
                                  ? file.errorString()
                                  : QStringLiteral("the picture could not be read");
        // Discards the temporary file, so any old file at `path` stays as it was.
        file.cancelWriting();
        report(problem, title,
               QStringLiteral("Unable to write '%1' (%2). Your puzzle was not saved.").arg(path, cause));
        return -1;
    }
    return 0;
}

int LoadPuzzle(const QString &path, PuzzleSnapshot &puzzle, PuzzleProblem *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(problem, QStringLiteral("Load Puzzle"), QStringLiteral("Unable to open '%1'.").arg(path));
        return -1;
    }
    // Only the opening of the file is handled here; everything else comes from readPuzzleStream.
    return readPuzzleStream(file, path, puzzle, problem);
}

} // namespace tesselo
