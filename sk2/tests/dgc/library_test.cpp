// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/dgcerror.h"
#include "dgc/imagelib.h"
#include "dgc/libraryfile.h"
#include "dgc/soundlib.h"
#include "testsupport/savefaults.h"

#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "wavefixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace sk2::dgc;

namespace {

// Builds the known-good two-image library used throughout: a 3 x 2 image of index 3 with pixel (1,
// 1) set to 0, a 1 x 5 image of index 7, and a palette whose colour 3 is set.
TDGCImageLib TwoImages()
{
    TDGCImageLib library;
    DGCPalette palette;
    palette.SetColour(3, qRgb(10, 20, 30));
    library.SetPalette(palette);
    TDGCSurface first(3, 2, 3);
    first.SetPixel(1, 1, 0);
    library.Add(first);
    library.Add(TDGCSurface(1, 5, 7));
    return library;
}

// Overwrites four bytes at the offset with the value's bytes in host order, to corrupt one field
// of saved data; it never grows the array, so offset + 4 must lie within it.
void Put32(QByteArray &data, int offset, quint32 value)
{
    std::memcpy(data.data() + offset, &value, 4);
}

} // namespace

TEST(ImageLibrary, SavedAndLoadedBackUnchanged)
{
    const TDGCImageLib original = TwoImages();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("track36.iml"));
    original.SaveToFile(path);

    TDGCImageLib loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Image(0), original.Image(0));
    EXPECT_EQ(loaded.Image(1), original.Image(1));
    EXPECT_EQ(loaded.Palette(), original.Palette());
    // Only indexes 0 and 1 exist, so 2 is refused.
    EXPECT_THROW(loaded.Image(2), EDGCError);
}

TEST(ImageLibrary, HostileFilesGiveAClearErrorAndKeepTheOldImages)
{
    // By the layout below the good data is 16 + 1024 + (4 + 6) + (4 + 5) = 1059 bytes, which
    // places the cuts and offsets used in the cases.
    const QByteArray good = TwoImages().SaveToData();
    // Header 16 bytes, palette 1024, then image 0: width, height (2 bytes each) and 6 pixels.
    const struct
    {
        const char *what;
        std::function<QByteArray()> make;
        const char *message;
    } cases[] = {
        {"empty", [] { return QByteArray(); }, "not an image library"},
        {"wrong magic", [&] { return QByteArray(good).replace(0, 8, "SK2SDLIB"); }, "not an image library"},
        {"newer version",
         [&] {
             QByteArray d = good;
             // Offset 8 holds the version; 2 must be refused and named in the message.
             Put32(d, 8, 2);
             return d;
         },
         "unsupported version 2"},
        {"huge count",
         [&] {
             QByteArray d = good;
             // Offset 12 holds the image count; the largest 32-bit count must be refused with a
             // message about what the file declares.
             Put32(d, 12, 0xffffffffu);
             return d;
         },
         "declares"},
        {"count beyond the data",
         [&] {
             QByteArray d = good;
             // A count of 3 with data for only two images runs out of bytes in the third.
             Put32(d, 12, 3);
             return d;
         },
         "cut short"},
        {"cut in the palette", [&] { return good.left(500); }, "cut short"},
        {"cut in the pixels", [&] { return good.left(good.size() - 1); }, "cut short"},
        {"zero width",
         [&] {
             QByteArray d = good;
             // Offsets 1040 and 1041 are image 0's two-byte width, right after the 16-byte header
             // and the 1024-byte palette.
             d[1040] = 0;
             d[1041] = 0;
             return d;
         },
         "impossible size"},
        {"trailing bytes", [&] { return good + "x"; }, "unexpected data"},
    };
    // Each case starts from a fresh two-image library, so the count check at the end shows that a
    // refused file changed nothing.
    for (const auto &c : cases) {
        TDGCImageLib library = TwoImages();
        try {
            // The path serves only to name the file in the error; its folders must not appear.
            library.LoadFromData(c.make(), QStringLiteral("/some/where/track36.iml"));
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EDGCError &error) {
            const QString message = QString::fromStdString(error.what());
            // Messages begin with the bare file name and a colon, without the folder.
            EXPECT_TRUE(message.startsWith(QLatin1String("track36.iml: "))) << c.what << ": " << error.what();
            EXPECT_TRUE(message.contains(QLatin1String(c.message))) << c.what << ": " << error.what();
        }
        EXPECT_EQ(library.Count(), 2) << c.what;
    }
    // A file that cannot be opened is refused with the same error type.
    EXPECT_THROW(TDGCImageLib().LoadFromFile(QStringLiteral("/no/such/file.iml")), EDGCError);
}

TEST(ImageLibrary, BuiltFromIndexedPicturesThatShareOnePalette)
{
    QImage first(4, 3, QImage::Format_Indexed8);
    first.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    // fill(1) sets every pixel to colour-table index 1; the single setPixel then makes (2, 1)
    // index 0, checked below.
    first.fill(1);
    first.setPixel(2, 1, 0);
    QImage second(2, 2, QImage::Format_Indexed8);
    second.setColorTable(first.colorTable());
    second.fill(0);

    // Both images carry the same two-entry table, which becomes the library's palette.
    const TDGCImageLib library = TDGCImageLib::FromIndexedImages({first, second});
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.Image(0).GetPixel(2, 1), 0);
    EXPECT_EQ(library.Image(0).GetPixel(3, 2), 1);
    EXPECT_EQ(library.Palette().Colour(1), qRgb(255, 0, 0));
    EXPECT_EQ(library.Palette().Colour(200), qRgb(0, 0, 0)) << "a short table is padded with black";

    // Same pixels but a table that differs at index 1, so the images no longer share one palette
    // and are refused.
    QImage otherPalette = second;
    otherPalette.setColorTable({qRgb(0, 0, 0), qRgb(0, 255, 0)});
    EXPECT_THROW(TDGCImageLib::FromIndexedImages({first, otherPalette}), EDGCError);
    // A non-indexed picture has no colour table to share and is refused as well.
    EXPECT_THROW(TDGCImageLib::FromIndexedImages({first.convertToFormat(QImage::Format_RGB32)}), EDGCError);
}

TEST(SoundLibrary, SavedAndLoadedBackAndHostileFilesRejected)
{
    TDGCSoundLib original;
    original.Add(Wave(100));
    original.Add(Wave(3));
    // A RIFF header tagged WAVX instead of WAVE is refused on adding, so the library keeps its two
    // sounds.
    EXPECT_THROW(original.Add(QByteArray("RIFF....WAVX")), EDGCError);
    const QByteArray good = original.SaveToData();

    TDGCSoundLib loaded;
    loaded.LoadFromData(good, QStringLiteral("sk2demo.sdl"));
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.Sound(0), original.Sound(0));
    EXPECT_EQ(loaded.Sound(1), original.Sound(1));

    const int firstLength = 16; // header; then the first sound's length
    const struct
    {
        const char *what;
        QByteArray data;
    } cases[] = {
        {"sound longer than the file",
         [&] {
             QByteArray d = good;
             // Claims 100000 bytes for the first sound, more than remain in the file.
             Put32(d, firstLength, 100000);
             return d;
         }()},
        {"length beyond any sound",
         [&] {
             QByteArray d = good;
             // A length near the 32-bit maximum must be refused as too long for any sound.
             Put32(d, firstLength, 0xfffffff0u);
             return d;
         }()},
        {"not a WAV",
         [&] {
             QByteArray d = good;
             // Overwrites the first byte of the first sound's data, so it no longer reads as a
             // WAV.
             d[firstLength + 4] = 'X';
             return d;
         }()},
        {"too many sounds",
         [&] {
             QByteArray d = good;
             // Offset 12 holds the sound count, as in the image library.
             Put32(d, 12, 100000);
             return d;
         }()},
        {"image library", TwoImages().SaveToData()},
    };
    for (const auto &c : cases) {
        // Each refused load leaves the two sounds loaded earlier in place.
        EXPECT_THROW(loaded.LoadFromData(c.data, QStringLiteral("sk2demo.sdl")), EDGCError) << c.what;
        EXPECT_EQ(loaded.Count(), 2) << c.what;
    }
}

// A library that cannot be written whole (a full disk, a folder closed to new files) is reported, and
// the library already there stays as it was: a cut-short file would be refused at the next start.
class LibraryWriteFault : public ::testing::TestWithParam<skarvel::testsupport::SaveFault>
{
};

TEST_P(LibraryWriteFault, IsReportedByNameAndKeepsTheOldLibrary)
{
    // One library small enough to wait whole in the writer's buffer until the end, one larger.
    const auto library = [](int images) {
        TDGCImageLib made;
        // Each image is a 128 x 120 block of its own index, so eight of them make a file far
        // larger than the empty library.
        for (int i = 0; i < images; ++i)
            made.Add(TDGCSurface(128, 120, std::uint8_t(i)));
        return made.SaveToData();
    };
    for (const QByteArray &data : {library(0), library(8)}) {
        SCOPED_TRACE(data.size());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("track36.iml"));
        // An older library is written first, so the test can show that a failed save leaves its
        // bytes untouched.
        const QByteArray previous = TwoImages().SaveToData();
        WriteLibraryFile(path, previous);
        // Returns the error text instead of throwing, so the fault runner receives what would be
        // reported.
        const auto save = [&] {
            try {
                WriteLibraryFile(path, data);
                return std::string("saved");
            } catch (const EDGCError &error) {
                return std::string(error.what());
            }
        };

        // The parameter's run sets up its fault in the folder for a write of this size and calls
        // save; the text it gives back is checked as the report.
        const std::string reported = GetParam().run(dir.path(), data.size(), save);
        // rfind with position 0 is a starts-with test: the report names the full path, unlike the
        // bare name in load errors.
        EXPECT_EQ(reported.rfind("Cannot write " + path.toStdString() + ": ", 0), 0u) << reported;
        EXPECT_EQ(skarvel::testsupport::FileBytes(path), previous);
        // Only the library itself remains in the folder, with no partial or temporary file beside
        // it.
        EXPECT_EQ(skarvel::testsupport::FolderEntries(dir.path()), QStringList{QStringLiteral("track36.iml")});

        // Called again outside run, the same save succeeds and replaces the old bytes.
        EXPECT_EQ(save(), "saved");
        EXPECT_EQ(skarvel::testsupport::FileBytes(path), data);
    }
}

// One test per fault in WholeFileSaveFaults, each named by SaveFaultName.
INSTANTIATE_TEST_SUITE_P(Faults, LibraryWriteFault,
                         ::testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());
