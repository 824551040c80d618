// SPDX-License-Identifier: GPL-3.0-or-later
// sk2pack: packs pictures and sounds into the component pack's library files.
//
//   sk2pack images OUT.iml PICTURE...   8-bit indexed PNGs sharing one palette, in image-number order
//   sk2pack sounds OUT.sdl SOUND...     WAV files, in sound-number order
#include "dgc/dgcerror.h"
#include "dgc/imagelib.h"
#include "dgc/libraryfile.h"
#include "dgc/soundlib.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdio>

using namespace sk2::dgc;

namespace {

QImage ReadIndexedPicture(const QString &path)
{
    // The reader is kept so that its errorString can say why reading failed.
    QImageReader reader(path);
    QImage picture = reader.read();
    if (picture.isNull())
        throw EDGCError(QStringLiteral("Cannot read %1: %2").arg(path, reader.errorString()));
    // Pictures in any other format are refused rather than converted.
    if (picture.format() != QImage::Format_Indexed8)
        throw EDGCError(QStringLiteral("%1 is not an 8-bit indexed picture").arg(path));
    return picture;
}

void PackImages(const QString &output, const QStringList &inputs)
{
    // Every picture is read before anything is packed, so one bad picture throws before SaveToFile
    // and no output is written.
    QList<QImage> pictures;
    for (const QString &path : inputs)
        pictures.append(ReadIndexedPicture(path));
    TDGCImageLib::FromIndexedImages(pictures).SaveToFile(output);
}

void PackSounds(const QString &output, const QStringList &inputs)
{
    TDGCSoundLib library;
    for (const QString &path : inputs) {
        try {
            // The error is thrown again with the path in front, so the message names the file that
            // failed.
            library.Add(ReadLibraryFile(path));
        } catch (const EDGCError &error) {
            throw EDGCError(QStringLiteral("%1: %2").arg(path, QString::fromStdString(error.what())));
        }
    }
    // The library is saved only after every sound has been added.
    library.SaveToFile(output);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program's own name.
    QStringList arguments = app.arguments().mid(1);
    const bool knownKind = !arguments.isEmpty() && (arguments[0] == QLatin1String("images") ||
                                                    arguments[0] == QLatin1String("sounds"));
    // A kind, an output and at least one input are needed. Usage errors exit with 2, an EDGCError
    // with 1, and success with 0.
    if (arguments.size() < 3 || !knownKind) {
        std::fputs("usage: sk2pack images OUT.iml PICTURE...\n       sk2pack sounds OUT.sdl SOUND...\n",
                   stderr);
        return 2;
    }
    // After the two takeFirst calls, only the input paths are left in arguments.
    const QString kind = arguments.takeFirst();
    const QString output = arguments.takeFirst();
    try {
        if (kind == QLatin1String("images"))
            PackImages(output, arguments);
        else
            PackSounds(output, arguments);
    } catch (const EDGCError &error) {
        std::fprintf(stderr, "sk2pack: %s\n", error.what());
        return 1;
    }
    return 0;
}
