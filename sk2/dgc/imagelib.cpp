// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/imagelib.h"

#include "dgc/dgcerror.h"
#include "dgc/libraryfile.h"

#include <cstring>

namespace sk2::dgc {

namespace {
// The eight magic bytes that open an image library file; the ninth char is the string's
// terminator, which ExpectHeader and WriteHeader leave out.
constexpr char ImageMagic[9] = "SK2IMLIB";
constexpr std::uint32_t ImageVersion = 1;

DGCPalette PaletteOf(const QImage &picture)
{
    DGCPalette palette;
    // Entries past the table's end stay black from the DGCPalette constructor, and entries past
    // 256 are ignored. SetColour forces alpha to 255, so tables that differ only in alpha give
    // equal palettes.
    const QList<QRgb> table = picture.colorTable();
    for (int i = 0; i < table.size() && i < 256; ++i)
        palette.SetColour(i, table[i]);
    return palette;
}
} // namespace

const TDGCSurface &TDGCImageLib::Image(int n) const
{
    // Any index outside 0 to Count()-1 throws, including every index of an empty library.
    if (n < 0 || n >= Count())
        throw EDGCError(
            QStringLiteral("Image %1 is not in the image library (it holds %2)").arg(n).arg(Count()));
    return m_images[std::size_t(n)];
}

void TDGCImageLib::LoadFromFile(const QString &path)
{
    LoadFromData(ReadLibraryFile(path), path);
}

void TDGCImageLib::LoadFromData(const QByteArray &data, const QString &sourceName)
{
    LibraryReader reader(data, sourceName);
    reader.ExpectHeader(ImageMagic, ImageVersion, QStringLiteral("an image library"));
    // The count is checked against MaxImages before reserve, so a bogus count fails with a message
    // instead of asking for a huge vector.
    const std::uint32_t count = reader.ReadUInt32();
    if (count > std::uint32_t(MaxImages))
        reader.Fail(QStringLiteral("it declares %1 images").arg(count));
    DGCPalette palette;
    for (int i = 0; i < 256; ++i) {
        // Each palette entry takes four bytes: red, green, blue, then a fourth byte that is
        // skipped (SaveToData writes 0 there).
        const auto *rgb = reinterpret_cast<const unsigned char *>(reader.Take(4));
        palette.SetColour(i, qRgb(rgb[0], rgb[1], rgb[2]));
    }
    std::vector<TDGCSurface> images;
    images.reserve(count);
    for (std::uint32_t n = 0; n < count; ++n) {
        const int width = reader.ReadUInt16();
        const int height = reader.ReadUInt16();
        // Both sides are 16-bit in the file. The limit caps one image at 4096 x 4096 = 16 MiB
        // before Take checks that many bytes are left.
        if (width < 1 || height < 1 || width > MaxImageSide || height > MaxImageSide)
            reader.Fail(
                QStringLiteral("image %1 has the impossible size %2 x %3").arg(n).arg(width).arg(height));
        const char *pixels = reader.Take(std::size_t(width) * std::size_t(height));
        TDGCSurface image(width, height);
        // The file stores rows back to back with no padding, so row y starts at y * width. Each
        // row is copied through ScanLine rather than as one block.
        for (int y = 0; y < height; ++y)
            std::memcpy(image.ScanLine(y), pixels + std::size_t(y) * std::size_t(width), std::size_t(width));
        images.push_back(std::move(image));
    }
    // Bytes left after the last image reject the whole file.
    reader.ExpectEnd();
    // The library's state changes only here, after every read has passed. A Fail anywhere above
    // leaves the old images and palette in place.
    m_images = std::move(images);
    m_palette = palette;
}

QByteArray TDGCImageLib::SaveToData() const
{
    LibraryWriter writer;
    writer.WriteHeader(ImageMagic, ImageVersion);
    // The layout mirrors LoadFromData: header, count, 256 four-byte colours, then for each image
    // its width, height and rows.
    writer.WriteUInt32(std::uint32_t(m_images.size()));
    for (QRgb colour : m_palette.Colours()) {
        const char rgb[4] = {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour)), 0};
        writer.WriteBytes(rgb, 4);
    }
    for (const TDGCSurface &image : m_images) {
        // Sides are cut to 16 bits; LoadFromData rejects any side above MaxImageSide.
        writer.WriteUInt16(std::uint16_t(image.Width()));
        writer.WriteUInt16(std::uint16_t(image.Height()));
        for (int y = 0; y < image.Height(); ++y)
            writer.WriteBytes(reinterpret_cast<const char *>(image.ScanLine(y)), std::size_t(image.Width()));
    }
    return writer.Data();
}

void TDGCImageLib::SaveToFile(const QString &path) const
{
    WriteLibraryFile(path, SaveToData());
}

TDGCImageLib TDGCImageLib::FromIndexedImages(const QList<QImage> &pictures)
{
    TDGCImageLib library;
    for (qsizetype n = 0; n < pictures.size(); ++n) {
        const QImage &picture = pictures[n];
        if (picture.format() != QImage::Format_Indexed8)
            throw EDGCError(QStringLiteral("Picture %1 is not an 8-bit indexed picture").arg(n));
        if (picture.width() > MaxImageSide || picture.height() > MaxImageSide || picture.isNull())
            throw EDGCError(QStringLiteral("Picture %1 has an unusable size").arg(n));
        const DGCPalette palette = PaletteOf(picture);
        // The first picture sets the palette, and each later one must equal it in all 256 padded
        // entries. A shorter table therefore matches a longer one whose extra entries are black.
        if (n == 0)
            library.m_palette = palette;
        else if (!(palette == library.m_palette))
            throw EDGCError(QStringLiteral("Picture %1 does not share the first picture's palette").arg(n));
        TDGCSurface image(picture.width(), picture.height());
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(image.ScanLine(y), picture.constScanLine(y), std::size_t(picture.width()));
        library.Add(std::move(image));
    }
    // The count limit is checked only once every picture has been converted.
    if (library.Count() > MaxImages)
        throw EDGCError(QStringLiteral("Too many pictures for one image library"));
    return library;
}

} // namespace sk2::dgc
