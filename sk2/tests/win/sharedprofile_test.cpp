// SPDX-License-Identifier: GPL-3.0-or-later
// The profile file shared by several programs, and files no program of ours would write: too large or
// cut short anywhere.
#include "profilefixture.h"

#include <QProcess>

using namespace sk2::win;

namespace {

class SharedProfile : public ProfileFolder
{
};

} // namespace

// Two separate processes write to the same file at the same time, so a read-change-replace by one
// can race with the other's.
TEST_F(SharedProfile, TwoProgramsWritingAThousandKeysEachLoseNone)
{
    constexpr int Writes = 1000;
    const QString path = PathOf(QStringLiteral("Skarvel.ini"));
    QProcess first, second;
    // SK2_PROFILE_WRITER is the helper program. Each one gets the file, its own key prefix and the
    // count, so the two never write the same key.
    for (auto [process, name] : {std::pair{&first, "a"}, std::pair{&second, "b"}})
        process->start(QStringLiteral(SK2_PROFILE_WRITER),
                       {path, QLatin1String(name), QString::number(Writes)});
    for (QProcess *process : {&first, &second}) {
        // Each process gets up to 110 seconds. If a write was refused, its stderr message is shown
        // in the failure.
        ASSERT_TRUE(process->waitForFinished(110000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().constData();
    }
    int lost = 0;
    for (const char *name : {"a", "b"}) {
        for (int i = 0; i < Writes; ++i) {
            const QString key = QLatin1String(name) + QString::number(i);
            // Each key whose value does not read back exactly adds 1. A buffer of 64 easily holds
            // values up to "999".
            lost += GetPrivateProfileString(QStringLiteral("Writers"), key, QString(), 64, path) != QString::number(i);
        }
    }
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock"))) << "the lock goes with its last writer";
}

TEST_F(SharedProfile, ALockFileLeftByAProgramThatDiedIsTakenOverAndRemoved)
{
    const QString path = PathOf(QStringLiteral("Skarvel.ini"));
    // A program killed mid-write leaves its lock file; the system has let go of its lock.
    WriteRaw(QStringLiteral("Skarvel.ini.lock"), QByteArray());
    EXPECT_TRUE(WritePrivateProfileString(QStringLiteral("Laps"), QStringLiteral("Laps"), QStringLiteral("7"), path));
    EXPECT_EQ(ReadRaw(QStringLiteral("Skarvel.ini")), QByteArray("[Laps]\nLaps=7\n"));
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock")));
}

TEST_F(SharedProfile, SeveralValuesWrittenAtOnceLeaveTheFileAsSingleWritesWould)
{
    // The list writes LastPicked twice and uses TRACK as well as Track, so the batch must apply
    // entries in order and match sections without case, just as single writes do.
    const QList<ProfileEntry> entries = {
        {QStringLiteral("Track"), QStringLiteral("LastPicked"), QStringLiteral("2")},
        {QStringLiteral("Trace"), QStringLiteral("ScreenSize"), QStringLiteral("0")},
        {QStringLiteral("Player1"), QStringLiteral("Name"), QStringLiteral("Ada")},
        {QStringLiteral("TRACK"), QStringLiteral("race1"), QStringLiteral("2")},
        {QStringLiteral("Track"), QStringLiteral("LastPicked"), QStringLiteral("3")},
    };
    // The starting files are an empty file, existing sections with keys in other case, CRLF text
    // with a comment, and a byte-order mark ahead of two sections differing only in case.
    const QByteArray starts[] = {
        QByteArray(),
        "[Player1]\nname=Bo\nKeyLeft=37\n\n[Track]\nRace1=0\n",
        "; a comment\r\n[Match]\r\nscore1=4\r\n",
        "\xEF\xBB\xBF[track]\nlastpicked = 9\n[Track]\nLastPicked=8\n",
    };
    for (const QByteArray &start : starts) {
        WriteRaw(QStringLiteral("single.ini"), start);
        for (const ProfileEntry &entry : entries)
            ASSERT_TRUE(WritePrivateProfileString(entry.section, entry.key, entry.value, PathOf(QStringLiteral("single.ini"))));
        WriteRaw(QStringLiteral("batch.ini"), start);
        ASSERT_TRUE(WritePrivateProfileStrings(entries, PathOf(QStringLiteral("batch.ini"))));
        // The batch write must give exactly the same bytes as the single writes.
        EXPECT_EQ(ReadRaw(QStringLiteral("batch.ini")), ReadRaw(QStringLiteral("single.ini"))) << start.constData();
    }
}

TEST_F(SharedProfile, AFileLargerThanOneMebibyteIsRefusedNamingItAndLeftAsItIs)
{
    struct Case
    {
        const char *what;
        qint64 size;
        bool refused;
    };
    // The first case sits exactly at the limit, which is still accepted. The other two are over it
    // by 1 byte and by 40 << 20 = 41943040 bytes.
    const Case cases[] = {
        {"exactly the limit", MaxProfileFileSize, false},
        {"one byte over", MaxProfileFileSize + 1, true},
        {"forty megabytes", 40 << 20, true},
    };
    const QString path = PathOf(QStringLiteral("Skarvel.ini"));
    for (const Case &c : cases) {
        QByteArray text("[Laps]\nLaps=7\n[Padding]\n");
        // The header is 24 bytes, so c.size - 25 semicolons plus a newline make the file exactly
        // c.size bytes long.
        text += QByteArray(c.size - text.size() - 1, ';') + '\n';
        WriteRaw(QStringLiteral("Skarvel.ini"), text);
        const auto read = [&] {
            return GetPrivateProfileString(QStringLiteral("Laps"), QStringLiteral("Laps"), QString(), 1024, path);
        };
        const auto write = [&] {
            return WritePrivateProfileString(QStringLiteral("Laps"), QStringLiteral("Laps"), QStringLiteral("8"), path);
        };
        if (!c.refused) {
            EXPECT_EQ(read(), QStringLiteral("7")) << c.what;
            EXPECT_TRUE(write()) << c.what;
            continue;
        }
        // Both reading and writing must throw EProfileTooLarge, and the message must name the path
        // and the size in bytes.
        for (const std::function<void()> &use : {std::function<void()>(read), std::function<void()>(write)}) {
            try {
                use();
                ADD_FAILURE() << c.what << ": not refused";
            } catch (const EProfileTooLarge &error) {
                const QString message = QString::fromUtf8(error.what());
                EXPECT_TRUE(message.contains(path)) << qPrintable(message);
                EXPECT_TRUE(message.contains(QString::number(c.size))) << qPrintable(message);
            }
        }
        // Neither refusal may change the file's size or leave a lock file behind.
        EXPECT_EQ(QFileInfo(path).size(), c.size) << c.what << ": the file is left as it is";
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".lock"))) << c.what;
    }
}

TEST_F(SharedProfile, AFileCutShortAnywhereReadsAsFarAsItGoesAndTakesAWrite)
{
    const QByteArray whole = "[Laps]\r\nLaps=17\r\n[Player1]\r\nName=Ada Lovelace\r\n";
    const QString path = PathOf(QStringLiteral("Skarvel.ini"));
    // Every prefix is tried, from an empty file through the whole text, so each cut lands
    // mid-line, mid-name or mid-line-ending.
    for (qsizetype cut = 0; cut <= whole.size(); ++cut) {
        WriteRaw(QStringLiteral("Skarvel.ini"), whole.left(cut));
        const QString laps = GetPrivateProfileString(QStringLiteral("Laps"), QStringLiteral("Laps"), QStringLiteral("-"), 1024, path);
        const QString name = GetPrivateProfileString(QStringLiteral("Player1"), QStringLiteral("Name"), QStringLiteral("-"), 1024, path);
        // A value is either missing or a beginning of the one written.
        EXPECT_TRUE(laps == QStringLiteral("-") || QStringLiteral("17").startsWith(laps)) << cut << " " << qPrintable(laps);
        EXPECT_TRUE(name == QStringLiteral("-") || QStringLiteral("Ada Lovelace").startsWith(name)) << cut;
        // Every cut file must still accept a write, and that value must read back.
        ASSERT_TRUE(WritePrivateProfileString(QStringLiteral("Match"), QStringLiteral("score1"), QStringLiteral("3"), path)) << cut;
        EXPECT_EQ(GetPrivateProfileString(QStringLiteral("Match"), QStringLiteral("score1"), QString(), 1024, path),
                  QStringLiteral("3")) << cut;
    }
}
