// SPDX-License-Identifier: GPL-3.0-or-later
// What a desktop learns about tesselo from the files it installs: the puzzle files' type, known by name
// and by their first bytes, and a menu entry that opens puzzles and pictures handed to it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString PuzzleType = QStringLiteral("application/x-tesselo-puzzle");

QString sourceFile(const char *name)
{
    return QDir(QStringLiteral(TESSELO_ASSETS_DIR)).filePath(QString::fromLatin1(name));
}

TEST(DesktopTest, PuzzleFilesAreKnownByNameAndByTheirFirstBytes)
{
    QMimeDatabase types;
    const QMimeType puzzle = types.mimeTypeForName(PuzzleType);
    ASSERT_TRUE(puzzle.isValid());
    EXPECT_EQ(puzzle.comment(), QStringLiteral("Tesselo jigsaw puzzle"));

    const QByteArray saved = QByteArray("TESO\x01\x00\x00\x00\x01\x00\x00\x00", 12) + QByteArray(64, '\x07');
    const struct
    {
        const char *what;
        QString name;
        QByteArray contents;
        QString type;
    } rows[] = {
        {"a puzzle by its name and its bytes", QStringLiteral("holiday.tsl"), saved, PuzzleType},
        {"a puzzle by its name alone", QStringLiteral("damaged.TSL"), QByteArray("\x01\x02\x03\x04", 4), PuzzleType},
        {"a puzzle by its bytes, whatever its name", QStringLiteral("backup.dat"), saved, PuzzleType},
        {"a picture stays a picture", QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n\x1a\n", 8),
         QStringLiteral("image/png")},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(types.mimeTypeForFileNameAndData(row.name, row.contents).name(), row.type) << row.what;
    }
}

// The keys of a desktop entry file's main group and their values as written.
QMap<QString, QString> desktopEntry(const QString &path)
{
    QMap<QString, QString> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    bool inEntry = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

TEST(DesktopTest, TheMenuEntryOpensPuzzlesAndPictures)
{
    const QMap<QString, QString> entry = desktopEntry(sourceFile("org.skarvel.tesselo.desktop"));
    EXPECT_EQ(entry.value(QStringLiteral("Exec")), QStringLiteral("tesselo %f"));
    QStringList types = entry.value(QStringLiteral("MimeType")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList expected = {PuzzleType,
                                  QStringLiteral("image/png"),
                                  QStringLiteral("image/jpeg"),
                                  QStringLiteral("image/gif"),
                                  QStringLiteral("image/tiff"),
                                  QStringLiteral("image/webp"),
                                  QStringLiteral("image/bmp")};
    EXPECT_EQ(types, expected);
    QMimeDatabase known;
    for (const QString &type : types)
        EXPECT_TRUE(known.mimeTypeForName(type).isValid()) << type.toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    // The puzzle type as an installation provides it, in a data folder of the test's own, found before
    // the system's; set before the first look at the database.
    QTemporaryDir data;
    if (!data.isValid() || !QDir().mkpath(data.filePath(QStringLiteral("mime/packages"))) ||
        !QFile::copy(sourceFile("org.skarvel.tesselo.xml"),
                     data.filePath(QStringLiteral("mime/packages/org.skarvel.tesselo.xml"))))
        return 1;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    qputenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
