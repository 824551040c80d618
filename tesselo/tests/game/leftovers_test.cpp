// SPDX-License-Identifier: GPL-3.0-or-later
// What copies of the game killed outright leave behind, removed at the next start: their working copies
// in the temporary folder and their autosave locks. Nothing of a copy still running is touched, nor any
// file that is not a working copy.
#include "fixtures.h"
#include "game/autosave.h"
#include "game/workingcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <csignal>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("BM a picture") > 0;
}

// Only the user's own working copies that no process holds open are removed.
TEST(LeftoversTest, OnlyWorkingCopiesNoProcessHoldsAreRemoved)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QDir folder(temp.path());
    struct Entry
    {
        const char *name;
        bool removed;
    };
    const Entry entries[] = {
        {"tslAbCdEf", true},   {"tslzzzzzz", true},   {"tsl012345", true}, {"tslnotes.txt", false},
        {"tslAbCdEfG", false}, {"xtslAbCdEf", false}, {"tslAbCd", false},  {"TSLAbCdEf", false},
    };
    for (const Entry &entry : entries)
        ASSERT_TRUE(writeFile(folder.filePath(QLatin1String(entry.name))));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("tslFolder")));
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("tslAbCdEf")),
                            folder.filePath(QStringLiteral("tslLinkAb"))));
    // This process's own working copies, open as a running game holds them: one made as the game makes
    // them (where it can, without a name until it is asked for one), and one made by name.
    QTemporaryFile held(folder.filePath(QStringLiteral("tslXXXXXX")));
    ASSERT_TRUE(held.open());
    ASSERT_TRUE(QFileInfo::exists(held.fileName()));
    QFile heldByName(folder.filePath(QStringLiteral("tslByName")));
    ASSERT_TRUE(heldByName.open(QIODevice::WriteOnly));

    const QStringList removed = removeLeftoverWorkingCopies(temp.path());
    for (const Entry &entry : entries)
        EXPECT_EQ(QFileInfo::exists(folder.filePath(QLatin1String(entry.name))), !entry.removed)
            << entry.name;
    EXPECT_EQ(removed.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(held.fileName())) << "held open: in use";
    EXPECT_TRUE(heldByName.exists()) << "held open: in use";
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("tslFolder"))).isDir());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("tslLinkAb"))).isSymLink());

    heldByName.close();
    EXPECT_EQ(removeLeftoverWorkingCopies(temp.path()),
              QStringList{QFileInfo(heldByName).canonicalFilePath()});
}

// A copy of the game killed outright leaves its working copy and its autosave's lock. While it runs, a
// start removes neither; once it is gone, the next start removes both and offers its autosave.
TEST(LeftoversTest, AKilledCopysWorkingCopyAndLockGoAtTheNextStartButNotWhileItRuns)
{
    QTemporaryDir dir;
    QTemporaryDir temp;
    ASSERT_TRUE(dir.isValid() && temp.isValid());
    const QString folder = dir.filePath(QStringLiteral("autosave"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temp.path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TESSELO_AUTOSAVE_CHILD),
                {folder, writePicture(dir, QStringLiteral("picture.bmp"), 120, 100),
                 dir.filePath(QStringLiteral("reference.tsl"))});
    ASSERT_TRUE(child.waitForStarted());
    QStringList lines;
    while (lines.size() < 2 && child.waitForReadyRead(60000)) {
        while (child.canReadLine())
            lines.append(QString::fromLocal8Bit(child.readLine()).trimmed());
    }
    ASSERT_EQ(lines.size(), 2) << "exit code " << child.exitCode();
    const QString autosave = lines.value(0);
    const QString lock = autosave + QStringLiteral(".lock");
    const QString workingCopy = lines.value(1);
    ASSERT_EQ(QFileInfo(workingCopy).dir(), QDir(temp.path()));
    ASSERT_TRUE(QFileInfo::exists(workingCopy) && QFileInfo::exists(lock));

    AutosaveStore meanwhile(folder);
    meanwhile.removeLeftovers();
    EXPECT_TRUE(removeLeftoverWorkingCopies(temp.path()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(workingCopy)) << "in use by the running copy";
    EXPECT_TRUE(QFileInfo::exists(lock)) << "held by the running copy";

    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_TRUE(QFileInfo::exists(workingCopy) && QFileInfo::exists(lock))
        << "nothing cleans up after kill -9";

    AutosaveStore next(folder);
    next.removeLeftovers();
    EXPECT_EQ(removeLeftoverWorkingCopies(temp.path()),
              QStringList{QFileInfo(workingCopy).canonicalFilePath()});
    EXPECT_FALSE(QFileInfo::exists(workingCopy));
    EXPECT_FALSE(QFileInfo::exists(lock));
    EXPECT_EQ(QDir(temp.path()).entryList({QStringLiteral("tsl*")}, QDir::AllEntries | QDir::Hidden),
              QStringList());
    // The puzzle itself stays, to be offered.
    EXPECT_EQ(next.orphans(), QStringList{autosave});
}

} // namespace
