// SPDX-License-Identifier: GPL-3.0-or-later
// Reading pictures: what is refused with which code, and how every accepted kind of file is drawn.
#include "core/dibdecode.h"
#include "core/memory.h"
#include "core/picture.h"
#include "fixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace fixtures;
using namespace tesselo;

namespace {

// Colours written as 0x00RRGGBB, the same layout as BmpFile::colourTable entries. They are ORed
// with 0xFF000000 where an opaque QRgb is needed.
constexpr std::uint32_t Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, Yellow = 0xFFFF00, Black = 0,
                        White = 0xFFFFFF, Cyan = 0x00FFFF, Magenta = 0xFF00FF;

// Eight colours whose channels are all 0 or 255, so every kind of file holds them exactly.
QImage primaryPicture(int width, int height)
{
    const QRgb colours[] = {Red, Green, Blue, Yellow, Black, White, Cyan, Magenta};
    QImage image(width, height, QImage::Format_RGB32);
    // The index (x + 3y) mod 8 shifts each row by three colours, so a flipped, shifted or
    // mis-padded row shows up. For example, pixel (1, 1) takes colours[4], Black.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, 0xFF000000 | colours[(x + 3 * y) % 8]);
    }
    return image;
}

// Every read writes to the same file name in one temporary folder, replacing the bytes of the
// previous read. The AlertLog records alerts for the test's whole life.
class ReadBitmapFileTest : public ::testing::Test
{
protected:
    // Reads `bytes` as a file; the result is in `picture` and `code`.
    void read(const QByteArray &bytes)
    {
        // picture is cleared first so a result left from an earlier case cannot pass a check. code
        // is preset to 1, so a success has to write 0 and a refusal has to write its own code.
        picture.reset();
        code = 1;
        picture = ReadBitmapFile(write(dir, QStringLiteral("picture.bmp"), bytes), &code, &palette);
    }

    // Checks the header size, the pixels, and that the picture's device context has the picture's
    // own bitmap selected.
    void expectPicture(const QImage &expected)
    {
        ASSERT_NE(picture, nullptr) << "code " << code;
        EXPECT_EQ(code, 0);
        EXPECT_EQ(picture->header.biWidth, expected.width());
        EXPECT_EQ(picture->header.biHeight, expected.height());
        // expected is converted to Format_RGB32 so both sides are compared in one format, whatever
        // format the test built it in.
        EXPECT_EQ(picture->bitmap->image(), expected.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(picture->dc->bitmap(), picture->bitmap);
    }

    QTemporaryDir dir;
    AlertLog log;
    CurrentPalette palette;
    MemBitmapPtr picture;
    long code = 0;
};

// Each row changes one field of a valid 4 x 3, 24-bit file. Only a declared size larger than the
// bytes present, or a file cut inside its header, gives ReadShortFile. Every other row gives
// ReadNotBitmap, and none of them may raise an alert.
TEST_F(ReadBitmapFileTest, RefusesWithTheReasonsCode)
{
    const BmpFile good = encode(primaryPicture(4, 3), 24);
    // Each change is made to a fresh copy of good, so the rows never affect one another.
    const auto changed = [&good](const std::function<void(BmpFile &)> &change) {
        BmpFile file = good;
        change(file);
        return file.bytes();
    };
    struct Case
    {
        const char *what;
        QByteArray bytes;
        long code;
    };
    const Case cases[] = {
        {"empty file", QByteArray(), ReadNotBitmap},
        {"shorter than the file header", good.bytes().left(13), ReadNotBitmap},
        {"not BM", changed([](BmpFile &f) { f.magic[0] = 'X'; }), ReadNotBitmap},
        {"BA", changed([](BmpFile &f) { f.magic[1] = 'A'; }), ReadNotBitmap},
        {"size below the file header", changed([](BmpFile &f) { f.sizeOverride = 10; }), ReadNotBitmap},
        {"one byte short", changed([&good](BmpFile &f) { f.sizeOverride = good.bytes().size() + 1; }),
         ReadShortFile},
        {"cut off inside the header", good.bytes().left(30), ReadShortFile},
        {"core header", changed([](BmpFile &f) { f.headerSize = 12; }), ReadNotBitmap},
        {"version 4 header", changed([](BmpFile &f) { f.headerSize = 108; }), ReadNotBitmap},
        {"size ends inside the header", changed([](BmpFile &f) { f.sizeOverride = 40; }), ReadNotBitmap},
        {"7 bits", changed([](BmpFile &f) { f.bitCount = 7; }), ReadNotBitmap},
        {"two planes", changed([](BmpFile &f) { f.planes = 2; }), ReadNotBitmap},
        {"no width", changed([](BmpFile &f) { f.width = 0; }), ReadNotBitmap},
        {"negative width", changed([](BmpFile &f) { f.width = -4; }), ReadNotBitmap},
        {"no height", changed([](BmpFile &f) { f.height = 0; }), ReadNotBitmap},
        {"JPEG inside", changed([](BmpFile &f) { f.compression = 4; }), ReadNotBitmap},
        {"RLE8 at 24 bits", changed([](BmpFile &f) { f.compression = 1; }), ReadNotBitmap},
        {"wider than the pixels", changed([](BmpFile &f) { f.width = 5; }), ReadNotBitmap},
        {"huge", changed([](BmpFile &f) {
             // Dimensions whose pixel data could never fit in this small file are refused like any
             // other mismatch.
             f.width = 40000;
             f.height = 40000;
         }),
         ReadNotBitmap},
        {"pixels start before the header ends", changed([](BmpFile &f) { f.offBitsOverride = 20; }),
         ReadNotBitmap},
        {"pixels start after the end", changed([](BmpFile &f) { f.offBitsOverride = 1 << 20; }),
         ReadNotBitmap},
        {"colour table beyond the end", changed([](BmpFile &f) { f.bitCount = 8; }), ReadNotBitmap},
    };
    // read() resets picture and code, so each row is judged on its own. SCOPED_TRACE puts the
    // row's name on any failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        read(c.bytes);
        EXPECT_EQ(picture, nullptr);
        EXPECT_EQ(code, c.code);
    }
    // Refusals must be silent; the joined texts are printed only to explain a failure.
    EXPECT_TRUE(log.texts.isEmpty()) << log.texts.join(QLatin1Char('\n')).toStdString();
    // No read succeeded, so no palette was ever made.
    EXPECT_EQ(palette.get(), nullptr);

    // A missing file has its own code, ReadCannotOpen. The palette argument is left out here.
    code = 1;
    EXPECT_EQ(ReadBitmapFile(dir.filePath(QStringLiteral("missing.bmp")), &code), nullptr);
    EXPECT_EQ(code, ReadCannotOpen);
}

// Unlike the silent refusals above, a 16-byte header also shows an alert.
TEST_F(ReadBitmapFileTest, SixteenByteHeaderIsRefusedWithItsMessage)
{
    BmpFile file = encode(primaryPicture(4, 3), 24);
    file.headerSize = 16;
    read(file.bytes());
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(code, ReadNotBitmap);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_EQ(log.titles[0], QStringLiteral("ReadBitmapFile"));
    EXPECT_EQ(log.texts[0], QStringLiteral("Code not implemented to read this type of file."));
}

// sizeOverride claims a file of nearly 4 GiB. The rule only records sizes and never fails a
// request. The reader must notice that the file is shorter before it asks for any memory, so asked
// stays empty.
TEST_F(ReadBitmapFileTest, HeaderAnnouncingMoreThanTheFileHoldsAllocatesNothing)
{
    BmpFile file = encode(primaryPicture(4, 3), 24);
    file.sizeOverride = 0xFFFFFFF0;
    std::vector<std::size_t> asked;
    AllocationFailure previous = setAllocationFailure([&asked](std::size_t size, const char *) {
        asked.push_back(size);
        return false;
    });
    read(file.bytes());
    setAllocationFailure(std::move(previous));
    EXPECT_EQ(code, ReadShortFile);
    EXPECT_TRUE(asked.empty());
}

// QFile::resize pads the valid file with trailing bytes. At exactly MaxBitmapFileSize the picture
// is still read. One byte more is refused with ReadNotBitmap before any memory is requested, and
// the reason names both lengths.
TEST_F(ReadBitmapFileTest, AFileLargerThanAnyPictureIsRefusedBeforeAnythingIsAllocated)
{
    const QImage image = primaryPicture(4, 3);
    const QString path = write(dir, QStringLiteral("long.bmp"), encode(image, 24).bytes());
    std::vector<std::size_t> asked;
    const AllocationFailure previous = setAllocationFailure([&asked](std::size_t size, const char *) {
        asked.push_back(size);
        return false;
    });
    // The picture with as much behind it as the largest picture file holds is read; a byte more is not.
    ASSERT_TRUE(QFile(path).resize(MaxBitmapFileSize));
    picture = ReadBitmapFile(path, &code, &palette);
    expectPicture(image);
    ASSERT_TRUE(QFile(path).resize(MaxBitmapFileSize + 1));
    // The first read did allocate; clearing asked keeps only the second read's requests.
    asked.clear();
    QString reason;
    // The optional fourth argument receives the reason text for a refusal.
    picture = ReadBitmapFile(path, &code, &palette, &reason);
    setAllocationFailure(previous);
    EXPECT_EQ(picture, nullptr);
    EXPECT_EQ(code, ReadNotBitmap);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(reason, QStringLiteral("%1 is 67371063 bytes; a picture file holds at most 67371062 bytes.").arg(path));
}

// All four spellings of the two magic letters are accepted, while the "XM" and "BA" rows above are
// refused.
TEST_F(ReadBitmapFileTest, AcceptsEitherCaseOfTheMagic)
{
    const QImage image = primaryPicture(5, 2);
    for (const char *magic : {"BM", "bm", "Bm", "bM"}) {
        SCOPED_TRACE(magic);
        BmpFile file = encode(image, 24);
        file.magic[0] = magic[0];
        file.magic[1] = magic[1];
        read(file.bytes());
        expectPicture(image);
    }
}

// Each depth is read both bottom-up and top-down. The 4-bit and 8-bit files find their colours
// through a table, and the 16-bit, 24-bit and 32-bit files store the colours directly.
TEST_F(ReadBitmapFileTest, DrawsEveryUncompressedDepthTheRightWayUp)
{
    const QImage image = primaryPicture(13, 5); // odd width: rows carry padding at every depth
    const std::vector<std::uint32_t> eight = {Red, Green, Blue, Yellow, Black, White, Cyan, Magenta};
    // Eight filler entries come first, so the eight colours sit at indexes 8 to 15. The reader has
    // to look colours up through the table, not take an index as a colour position. full places
    // them at 200 to 207 in the same way.
    std::vector<std::uint32_t> sixteen = eight;
    sixteen.insert(sixteen.begin(), 8, 0x123456);
    std::vector<std::uint32_t> full(256, 0x654321);
    std::copy(eight.begin(), eight.end(), full.begin() + 200);
    struct Case
    {
        int bits;
        std::vector<std::uint32_t> table;
    };
    const Case cases[] = {{4, sixteen}, {8, full}, {16, {}}, {24, {}}, {32, {}}};
    for (const Case &c : cases) {
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.bits << " bits" << (topDown ? ", top-down" : ""));
            read(encode(image, c.bits, c.table, topDown).bytes());
            expectPicture(image);
        }
    }

    // A width of 21 fills neither whole bytes nor whole 32-bit words at 1 bit, so each row ends in
    // a partial byte plus padding. (x*y + x) % 3 == 0 picks table entry 0, Magenta: pixel (0, y)
    // is Magenta and pixel (1, 0) is Cyan.
    QImage twoColours(21, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 21; ++x)
            twoColours.setPixel(x, y, (x * y + x) % 3 ? 0xFF000000 | Cyan : 0xFF000000 | Magenta);
    }
    read(encode(twoColours, 1, {Magenta, Cyan}).bytes());
    expectPicture(twoColours);
}

// pattern gives nearly every pixel its own colour, so all 8 bits of each channel must survive. A
// width of 37 is 111 bytes a row at 24 bits, which needs one byte of padding per row.
TEST_F(ReadBitmapFileTest, FullColourFilesKeepEveryShade)
{
    const QImage image = pattern(37, 11);
    read(encode(image, 24).bytes());
    expectPicture(image);
    read(encode(image, 32).bytes());
    expectPicture(image);
}

// Compression 3 stores three channel masks in place of a colour table. The expected colours show
// the reader takes each channel from its mask's bits and widens the 5-bit and 6-bit fields to a
// full 0-255 range.
TEST_F(ReadBitmapFileTest, ColourMasksPickTheChannels)
{
    // One pixel of 16 bits 5-6-5 (pure green at full, then a mid red) and one of 32 bits with the
    // channels in an unusual order.
    BmpFile file;
    file.width = 2;
    file.height = 1;
    file.bitCount = 16;
    file.compression = 3;
    file.colourTable = {0xF800, 0x07E0, 0x001F};
    file.pixels = QByteArray::fromHex("e007"
                                      "0080");
    read(file.bytes());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitmap->pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(picture->bitmap->pixel(1, 0), qRgb(132, 0, 0));

    // The same file is reused for one 4-byte pixel. The masks put red in the low byte, green in
    // the second byte and blue in the top byte; the third byte belongs to no mask.
    file.bitCount = 32;
    file.width = 1;
    file.colourTable = {0x000000FF, 0x0000FF00, 0xFF000000}; // red low, blue high
    file.pixels = QByteArray::fromHex("11223344");
    read(file.bytes());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->bitmap->pixel(0, 0), qRgb(0x11, 0x22, 0x44));
}

TEST_F(ReadBitmapFileTest, RunLengthFilesAreDecoded)
{
    // 5 x 3, bottom-up. RLE8: row 0 a run of 3 of index 1 then 2 pixels absolute... row 1 skipped by a
    // delta, row 2 a run cut off at the row's end.
    BmpFile rle8;
    rle8.width = 5;
    rle8.height = 3;
    rle8.bitCount = 8;
    rle8.compression = 1;
    rle8.colourTable = {Black, Red, Green, Blue};
    rle8.pixels = QByteArray::fromHex("0301"
                                      "00030203"
                                      "02"
                                      "00"
                                      "0000"
                                      "00020101"
                                      "0903"
                                      "0001");
    read(rle8.bytes());
    ASSERT_NE(picture, nullptr);
    // Alpha is masked off so pixels compare with the 0x00RRGGBB constants.
    const auto row = [this](int y) {
        std::vector<QRgb> out;
        for (int x = 0; x < 5; ++x)
            out.push_back(picture->bitmap->pixel(x, y) & 0xFFFFFF);
        return out;
    };
    // The file is bottom-up, so its first encoded row is the picture's lowest line, y = 2.
    EXPECT_EQ(row(2), (std::vector<QRgb>{Red, Red, Red, Green, Blue}));
    // Pixels skipped by the delta come out Black, which is also entry 0 of the table.
    EXPECT_EQ(row(1), (std::vector<QRgb>{Black, Black, Black, Black, Black}));
    EXPECT_EQ(row(0), (std::vector<QRgb>{Black, Blue, Blue, Blue, Blue}));

    // RLE4: a run alternating two indexes, then an absolute run of three.
    BmpFile rle4 = rle8;
    rle4.bitCount = 4;
    rle4.compression = 2;
    rle4.height = 1;
    rle4.pixels = QByteArray::fromHex("0212"
                                      "0003"
                                      "3210"
                                      "0001");
    read(rle4.bytes());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(row(0), (std::vector<QRgb>{Red, Green, Blue, Green, Red}));
}

// Even a file without a colour table yields a palette object, with no entries, and its header
// keeps biClrUsed at 0.
TEST_F(ReadBitmapFileTest, TwentyFourBitFileHasAnEmptyPalette)
{
    read(encode(primaryPicture(3, 3), 24).bytes());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(palette.get(), nullptr);
    EXPECT_TRUE(palette.get()->entries.empty());
    EXPECT_EQ(picture->header.biClrUsed, 0u);
    EXPECT_EQ(picture->header.biBitCount, 24);
}

// The entries are all different, since red equals i. The pixels use entries 250, 190, 130 and 70,
// which is 250 - 60x for x = 0 to 3. These lie beyond the 16 that clrUsed claims, so they only
// come out right because the reader takes all 256 entries placed before the pixels.
TEST_F(ReadBitmapFileTest, PaletteTakesEveryEntryBeforeThePixels)
{
    std::vector<std::uint32_t> table(256);
    for (std::uint32_t i = 0; i < 256; ++i)
        table[i] = (i << 16) | ((255 - i) << 8) | (i ^ 0x5A);
    QImage image(4, 1, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, 0xFF000000 | table[250 - 60 * x]);
    BmpFile file = encode(image, 8, table);
    file.clrUsed = 16; // the file's own count is not what counts
    read(file.bytes());
    expectPicture(image);
    EXPECT_EQ(picture->header.biClrUsed, 256u);
    ASSERT_NE(palette.get(), nullptr);
    ASSERT_EQ(palette.get()->entries.size(), 256u);
    const gdi::PALETTEENTRY e = palette.get()->entries[77];
    // Entry 77 is put back together as 0x00RRGGBB and compared with the table; its flags must be
    // zero.
    EXPECT_EQ((std::uint32_t(e.peRed) << 16) | (e.peGreen << 8) | e.peBlue, table[77]);
    EXPECT_EQ(e.peFlags, 0);
}

// A backing bitmap has a stock palette selected. On each read the new palette goes into the
// backing's device context, while previousPalette keeps the stock palette, even on the second
// round. Releasing the CurrentPalette selects the stock palette again.
TEST_F(ReadBitmapFileTest, NewPaletteGoesIntoTheBacking)
{
    const MemBitmapPtr backing = newMemBitmap(nullptr, 8, 8, gdi::Format::Rgb, "bmBacking", "test");
    ASSERT_NE(backing, nullptr);
    const gdi::Palette stock;
    backing->dc->SelectPalette(&stock);
    CurrentPalette current(backing.get());
    for (int round = 0; round < 2; ++round) {
        picture = ReadBitmapFile(
            write(dir, QStringLiteral("p.bmp"), encode(primaryPicture(2, 2), 24).bytes()), &code, &current);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(backing->dc->palette(), current.get());
        EXPECT_EQ(backing->previousPalette, &stock);
    }
    current.release();
    EXPECT_EQ(backing->dc->palette(), &stock);
}

// A 32 x 32, 8-bit file with no table and 1024 pixel bytes is 14 + 40 + 1024 = 1078 bytes. Each
// named allocation is failed in turn, and each must give ReadNotBitmap, no picture and one alert
// naming that variable and ReadBitmapFile.
TEST_F(ReadBitmapFileTest, AllocationFailuresAreToldAndGiveNoPicture)
{
    BmpFile file;
    file.width = 32;
    file.height = 32;
    file.bitCount = 8;
    file.pixels = QByteArray(1024, '\0');
    ASSERT_EQ(file.bytes().size(), 1078);
    const QString path = write(dir, QStringLiteral("small.bmp"), file.bytes());
    for (const char *failing : {"pBuff", "logPal", "bRet"}) {
        SCOPED_TRACE(failing);
        AlertLog failures;
        AllocationFailure previous = setAllocationFailure(
            [failing](std::size_t, const char *name) { return name && std::string(name) == failing; });
        // code starts at 0, so the refusal itself has to set it.
        code = 0;
        EXPECT_EQ(ReadBitmapFile(path, &code), nullptr);
        setAllocationFailure(std::move(previous));
        EXPECT_EQ(code, ReadNotBitmap);
        ASSERT_EQ(failures.texts.size(), 1);
        EXPECT_TRUE(
            failures.texts[0].contains(QStringLiteral(" for %1 in ReadBitmapFile failed.").arg(QLatin1String(failing))))
            << failures.texts[0].toStdString();
    }
    AlertLog failures;
    AllocationFailure previous =
        setAllocationFailure([](std::size_t, const char *name) { return std::string(name) == "pBuff"; });
    ReadBitmapFile(path, &code);
    setAllocationFailure(std::move(previous));
    ASSERT_EQ(failures.texts.size(), 1);
    EXPECT_EQ(failures.texts[0], QStringLiteral("GlobalAlloc of 1078 bytes for pBuff in ReadBitmapFile failed."));
}

// Bytes after the file's declared size are ignored, and the picture still decodes.
TEST_F(ReadBitmapFileTest, BytesBeyondTheAnnouncedSizeAreIgnored)
{
    const QImage image = primaryPicture(3, 2);
    read(encode(image, 24).bytes() + QByteArray(100, '\x7f'));
    expectPicture(image);
}

} // namespace
