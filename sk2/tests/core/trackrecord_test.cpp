// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trackrecord.h"

#include <gtest/gtest.h>

using namespace sk2;

TEST(TrackName, StoresTheNameInTheAnsiCodePage)
{
    TTrackRec rec{};
    // Ω has no byte in the ANSI code page and is stored as '?', so reading back returns '?' where
    // Ω was.
    SetTrackName(rec, QStringLiteral("Café €5 – “Ω”"));
    const QByteArray stored(rec.Name.Chars.data(), rec.Name.Length);
    // The literal is split after \x80 so the following "5" is not read as part of that hex escape.
    EXPECT_EQ(stored, QByteArray("Caf\xE9 \x80"
                                 "5 \x96 \x93?\x94"));
    EXPECT_EQ(TrackName(rec), QStringLiteral("Café €5 – “?”"));
}

TEST(TrackName, KeepsAtMost255CharactersAndClearsTheRestOfTheField)
{
    TTrackRec rec{};
    // The field is filled with '#' first, so clearing the bytes after a shorter name can be seen.
    rec.Name.Chars.fill('#');
    SetTrackName(rec, QString(300, QLatin1Char('x')));
    EXPECT_EQ(rec.Name.Length, 255);
    EXPECT_EQ(TrackName(rec), QString(255, QLatin1Char('x')));

    SetTrackName(rec, QStringLiteral("Short"));
    EXPECT_EQ(rec.Name.Length, 5);
    EXPECT_EQ(rec.Name.Chars[5], '\0');
    // Index 254 is the last of the 255 character bytes.
    EXPECT_EQ(rec.Name.Chars[254], '\0');
}

TEST(TrackName, IgnoresTheBytesAfterTheLength)
{
    TTrackRec rec{};
    rec.Name.Chars.fill('z');
    // Only Length decides how many bytes form the name.
    rec.Name.Length = 3;
    EXPECT_EQ(TrackName(rec), QStringLiteral("zzz"));
}

TEST(TileImageNumber, RoadIsCodeLessOneGrassCodeLessFourAndOtherCodesNameNoPicture)
{
    // Codes 1 to 7 give code less one and codes 11 and 12 give code less four. Codes 0, 8, 10, 13
    // and -5 give -1.
    const std::pair<std::int32_t, int> cases[] = {
        {1, 0}, {4, 3}, {7, 6}, {11, 7}, {12, 8}, {0, -1}, {8, -1}, {10, -1}, {13, -1}, {-5, -1},
    };
    for (const auto &[code, image] : cases)
        EXPECT_EQ(TileImageNumber(code), image) << "code " << code;
}

TEST(TrackStartCell, IsTheFirstCellBelowCode11UpTheMiddleColumn)
{
    struct Case
    {
        std::int32_t cell17, cell12, cell7;
        std::optional<int> start;
    };
    // Cells 17, 12 and 7 are rows 3, 2 and 1 of middle column 2 (cell = 5 * row + column). The
    // start is the first of them, going up, whose code is below 11; when all three are 11 or more
    // there is none.
    const Case cases[] = {
        {6, 12, 12, 17}, {12, 5, 12, 12}, {11, 12, 7, 7}, {12, 11, 12, std::nullopt},
        {0, 12, 12, 17}, // an empty editor cell is stored as 0 only in memory, and counts as below 11
    };
    for (const Case &c : cases) {
        TTrackRec rec{};
        rec.Tiles.fill(Tile::PlainGrass);
        rec.Tiles[17] = c.cell17;
        rec.Tiles[12] = c.cell12;
        rec.Tiles[7] = c.cell7;
        EXPECT_EQ(TrackStartCell(rec), c.start) << c.cell17 << " " << c.cell12 << " " << c.cell7;
    }
}
