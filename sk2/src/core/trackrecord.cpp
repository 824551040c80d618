// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackrecord.h"

#include <QList>

#include <algorithm>

namespace sk2 {

namespace {

// Bytes 0x80..0x9F of Windows-1252; the five bytes the code page leaves free map to the control
// characters of the same number, as the system's own conversion does.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF keep their value as the byte. Any other code point
// is looked up in the table, and its index plus 0x80 is the byte: U+20AC at index 0 gives 0x80. A
// code point found nowhere becomes '?'.
char AnsiByte(uint codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    const auto *found = std::find(Windows1252High.begin(), Windows1252High.end(), codePoint);
    if (found == Windows1252High.end())
        return '?';
    return static_cast<char>(0x80 + (found - Windows1252High.begin()));
}

// The codes for rows 0 to 3, five per row: corner curves and straights make a ring of road around
// six plain-grass cells (code 12).
constexpr std::array<std::int32_t, TrackCells> DefaultOval = {
    3, 6,  6,  6,  4, //
    5, 12, 12, 12, 5, //
    5, 12, 12, 12, 5, //
    1, 6,  6,  6,  2,
};

} // namespace

QString FromAnsi(const char *bytes, int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Only bytes 0x80 to 0x9F go through the table. Every other byte is taken as the code
        // point of the same number.
        text.append(QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char16_t(byte)));
    }
    return text;
}

QByteArray ToAnsi(const QString &text)
{
    QByteArray bytes;
    // Going through UCS-4 makes a character outside the BMP one code point, so it becomes a single
    // '?' and not two.
    for (const uint codePoint : text.toUcs4())
        bytes.append(AnsiByte(codePoint));
    return bytes;
}

QString TrackName(const TTrackRec &rec)
{
    return FromAnsi(rec.Name.Chars.data(), rec.Name.Length);
}

void SetTrackName(TTrackRec &rec, const QString &name)
{
    // Cutting to 255 bytes keeps the count within Length's 8-bit range and within the Chars field.
    const QByteArray bytes = ToAnsi(name).left(MaxTrackNameLength);
    rec.Name.Chars.fill('\0');
    std::copy(bytes.begin(), bytes.end(), rec.Name.Chars.begin());
    rec.Name.Length = static_cast<std::uint8_t>(bytes.size());
}

bool IsTileCode(std::int32_t code)
{
    return IsRoadCode(code) || code == Tile::GrassWithPond || code == Tile::PlainGrass;
}

bool IsRoadCode(std::int32_t code)
{
    return code >= Tile::CurveNorthEast && code <= Tile::Crossing;
}

int TileImageNumber(std::int32_t code)
{
    if (!IsTileCode(code))
        return -1;
    // Road codes 1 to 7 give 0 to 6, and grass codes 11 and 12 give 7 and 8.
    return code < Tile::GrassWithPond ? code - 1 : code - 4;
}

std::optional<int> TrackStartCell(const TTrackRec &rec)
{
    // These are column 2 of rows 3, 2 and 1, checked from the bottom up.
    for (const int cell : {17, 12, 7}) {
        if (rec.Tiles[cell] < Tile::GrassWithPond)
            return cell;
    }
    return std::nullopt;
}

TTrackRec DefaultTrack()
{
    TTrackRec rec{};
    SetTrackName(rec, QStringLiteral("My First Track"));
    rec.Tiles = DefaultOval;
    return rec;
}

} // namespace sk2
