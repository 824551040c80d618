// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/keylist.h"

#include "testsupport/savefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace sk2;

namespace {

// A made-up keyboard: scan codes are the virtual-key codes with the top bit flipped, and a key's names
// are looked up by scan code and extended bit. Anything not listed has no name.
class FakeKeyboard
{
public:
    // Stores the plain name under the key's scan code and the extended name under that code with
    // bit 0x100 set, so a lookup that carries the extended bit gets the second name; for example
    // 0x26 gives scan 0xA6, so "Num 8" goes to 0xA6 and "Up" to 0x1A6.
    void Name(int virtualKey, const QString &plain, const QString &extended)
    {
        const unsigned scan = ScanOf(static_cast<unsigned>(virtualKey));
        m_names[scan] = plain;
        m_names[scan | 0x100] = extended;
    }

    // The first service maps a virtual key to its scan code. The second takes a packed parameter
    // holding the scan code from bit 16 up and the extended bit at bit 24. The lambda captures
    // this, so the keyboard must outlive the services it hands out.
    KeyNameServices Services()
    {
        return {[](unsigned virtualKey) { return ScanOf(virtualKey); },
                [this](long parameter) {
                    // Only the scan code and the extended bit may be set.
                    EXPECT_EQ(parameter & ~0x1FF0000L, 0) << parameter;
                    // Shifting right by 16 turns the parameter into the map key, e.g. 0x1A60000
                    // becomes 0x1A6; a key that was never named gets the empty QString from
                    // value().
                    return m_names.value(static_cast<unsigned>(parameter >> 16));
                }};
    }

private:
    // XOR with 0x80 is its own inverse, so 0x26 and 0xA6 map to each other.
    static unsigned ScanOf(unsigned virtualKey) { return virtualKey ^ 0x80; }
    QMap<unsigned, QString> m_names;
};

} // namespace

// The expected entries pin down how a name is chosen. A differing extended name wins ("Up"), and
// an empty extended name falls back to the plain one ("Shift"). A plain name is required even when
// an extended one exists. Codes 0x60 and 0x69 put "num " before the extended name, while 0x5F just
// below takes it bare. Names longer than 50 characters are cut to 50, whether plain (55) or
// extended (70).
TEST(KeyList, PicksPlainExtendedOrKeypadNamesPerKey)
{
    FakeKeyboard keyboard;
    keyboard.Name(0x26, QStringLiteral("Num 8"), QStringLiteral("Up"));
    keyboard.Name(0x41, QStringLiteral("A"), QStringLiteral("A"));
    keyboard.Name(0x10, QStringLiteral("Shift"), QString());
    keyboard.Name(0x11, QString(), QStringLiteral("Right Ctrl"));
    keyboard.Name(0x5F, QStringLiteral("Num 7"), QStringLiteral("Home"));
    keyboard.Name(0x60, QStringLiteral("Num 0"), QStringLiteral("Insert"));
    keyboard.Name(0x65, QStringLiteral("Num 5"), QStringLiteral("Num 5"));
    keyboard.Name(0x69, QStringLiteral("Num 9"), QStringLiteral("Page Up"));
    keyboard.Name(0x6A, QStringLiteral("Num *"), QStringLiteral("Num *"));
    keyboard.Name(0x70, QString(60, QLatin1Char('p')), QString(70, QLatin1Char('e')));
    keyboard.Name(0x71, QString(55, QLatin1Char('p')), QString());

    const QStringList list = BuildKeyList(keyboard.Services());
    // One entry for every code from 0 to 255, so the code itself indexes the list.
    ASSERT_EQ(list.size(), 256);
    struct Case
    {
        int code;
        QString entry;
    };
    const Case cases[] = {
        {0x00, QStringLiteral(" ")},           {0x26, QStringLiteral("Up")},
        {0x41, QStringLiteral("A")},           {0x10, QStringLiteral("Shift")},
        {0x11, QStringLiteral("*n/a*")}, // an extended name alone does not count
        {0x07, QStringLiteral("*n/a*")},       {0x5F, QStringLiteral("Home")},
        {0x60, QStringLiteral("num Insert")},  {0x65, QStringLiteral("Num 5")},
        {0x69, QStringLiteral("num Page Up")}, {0x6A, QStringLiteral("Num *")},
        {0x70, QString(50, QLatin1Char('e'))}, {0x71, QString(50, QLatin1Char('p'))},
        {0xFF, QStringLiteral("*n/a*")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list[c.code], c.entry) << c.code;
}

TEST(KeyList, FileHoldsNumberedNamesOnCrLfLines)
{
    // Entry 0 is a single space, as BuildKeyList produces, so the numbering of entry 0 can be
    // checked.
    QStringList list(256, QStringLiteral("*n/a*"));
    list[0] = QStringLiteral(" ");
    list[38] = QStringLiteral("Up");
    list[255] = QStringLiteral("Last");
    // NumberedKeyList returns a new list rather than editing its argument; the lines read back
    // show entry 0 unnumbered and every other entry prefixed by its decimal index.
    const QStringList numbered = NumberedKeyList(list);
    EXPECT_EQ(list[38], QStringLiteral("Up")) << "the list itself stays as it was";

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("keylist.txt"));
    SaveKeyListFile(numbered, fileName);
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    ASSERT_TRUE(text.endsWith("255Last\r\n"));
    // Dropping the final '\n' before splitting leaves exactly 256 pieces instead of a trailing
    // empty one, and each piece must still end in '\r' for the file to use CR LF throughout.
    const QList<QByteArray> lines = text.chopped(1).split('\n');
    ASSERT_EQ(lines.size(), 256);
    for (const QByteArray &line : lines)
        ASSERT_TRUE(line.endsWith('\r')) << line.constData();
    EXPECT_EQ(lines[0], " \r");
    EXPECT_EQ(lines[1], "1*n/a*\r");
    EXPECT_EQ(lines[38], "38Up\r");
}

TEST(KeyList, AFileThatCannotBeWrittenIsReportedByName)
{
    QTemporaryDir dir;
    // The "missing" folder is never created, so opening the file fails; the error text must
    // contain the full path, and no file may appear.
    const QString fileName = dir.filePath(QStringLiteral("missing/keylist.txt"));
    try {
        SaveKeyListFile({QStringLiteral(" ")}, fileName);
        FAIL() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_TRUE(QString::fromLocal8Bit(error.what()).contains(fileName)) << error.what();
    }
    EXPECT_FALSE(QFile::exists(fileName));
}

class KeyListFault : public ::testing::TestWithParam<skarvel::testsupport::SaveFault>
{
};

TEST_P(KeyListFault, AFileThatCannotBeReplacedIsReportedByNameAndKeptWhole)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("keylist.txt"));
    const QByteArray previous = "an earlier list\r\n";
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(previous), previous.size());
    }
    // Every line costs its local 8-bit bytes plus 2 for CR LF, e.g. "1*n/a*" takes 6 + 2 = 8, so
    // fullSize is the exact length of a whole save.
    const QStringList lines = NumberedKeyList(QStringList(256, QStringLiteral("*n/a*")));
    qint64 fullSize = 0;
    for (const QString &line : lines)
        fullSize += line.toLocal8Bit().size() + 2;
    // Turns either outcome into a string, "saved" or the exception text, so the faulted run and
    // the clean run compare the same way.
    const auto save = [&] {
        try {
            SaveKeyListFile(lines, fileName);
            return std::string("saved");
        } catch (const std::runtime_error &error) {
            return std::string(error.what());
        }
    };

    // Each fault gets the folder, the full size and the save to run. The save must fail with this
    // exact message, keep the earlier bytes untouched and leave no stray files in the folder.
    EXPECT_EQ(GetParam().run(dir.path(), fullSize, save),
              "Cannot create file \"" + fileName.toStdString() + '"');
    EXPECT_EQ(skarvel::testsupport::FileBytes(fileName), previous);
    EXPECT_EQ(skarvel::testsupport::FolderEntries(dir.path()), QStringList{QStringLiteral("keylist.txt")});

    // Without the fault the same list is saved whole.
    EXPECT_EQ(save(), "saved");
    EXPECT_EQ(QFileInfo(fileName).size(), fullSize);
}

// Runs the fault test once for each value from WholeFileSaveFaults, naming every instance by
// SaveFaultName.
INSTANTIATE_TEST_SUITE_P(Faults, KeyListFault,
                         ::testing::ValuesIn(skarvel::testsupport::WholeFileSaveFaults()),
                         skarvel::testsupport::SaveFaultName());

// With the built-in US names, keypad codes 0x60 and 0x68 get the "num " form, while 0x65 keeps its
// plain "Num 5".
TEST(KeyList, TheUsKeyboardNamesTheCursorAndKeypadKeysApart)
{
    const QStringList list = BuildKeyList(UsKeyboardNames());
    ASSERT_EQ(list.size(), 256);
    EXPECT_EQ(list[0], QStringLiteral(" "));
    EXPECT_EQ(list[38], QStringLiteral("Up"));
    EXPECT_EQ(list[65], QStringLiteral("A"));
    EXPECT_EQ(list[0x60], QStringLiteral("num Insert"));
    EXPECT_EQ(list[0x65], QStringLiteral("Num 5"));
    EXPECT_EQ(list[0x68], QStringLiteral("num Up"));
    EXPECT_EQ(list[7], QStringLiteral("*n/a*"));
}
