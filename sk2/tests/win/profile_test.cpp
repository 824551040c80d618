// SPDX-License-Identifier: GPL-3.0-or-later
#include "profilefixture.h"
#include "win/profile.h"

#include <QDir>

using namespace sk2::win;

namespace {

const QString Ini = QStringLiteral("test.ini");

QString Get(const QString &section, const QString &key, const QString &fallback = QStringLiteral("<none>"))
{
    return GetPrivateProfileString(section, key, fallback, 1024, Ini);
}

class Profile : public ProfileFolder
{
};

} // namespace

TEST_F(Profile, BareNamesLiveInTheWindowsDirectoryAndPathsAreKept)
{
    // A bare name is placed in the directory set by the fixture, while a path is used exactly as
    // given.
    EXPECT_EQ(ProfilePath(Ini), PathOf(Ini));
    EXPECT_EQ(ProfilePath(QStringLiteral("/elsewhere/x.ini")), QStringLiteral("/elsewhere/x.ini"));
}

TEST_F(Profile, FindsValuesByNameWhateverTheirCaseAndBlanks)
{
    // The text has a byte-order mark at the start, CRLF endings, blanks around brackets, names and
    // values, a comment line, an empty value, Races twice in [Match], and Races again in [Other].
    WriteRaw(Ini, "\xEF\xBB\xBF[Intro]\r\nKey=before\r\n\r\n  [ Match ]  \r\n"
                  "Races = 3 \r\n; a note\r\nEmpty=\r\nRaces=9\r\n[Other]\r\nRaces=7\r\n");
    EXPECT_EQ(Get("intro", "KEY"), "before");
    // The first Races in the section wins ("3", not "9"), and the trailing blank of "3 " is
    // trimmed.
    EXPECT_EQ(Get("MATCH", "races"), "3");
    EXPECT_EQ(Get("Match", "Empty"), "");
    EXPECT_EQ(Get("Other", "Races"), "7");
    EXPECT_EQ(Get("Match", "Laps"), "<none>");
    EXPECT_EQ(Get("Nowhere", "Races"), "<none>");
}

TEST_F(Profile, MissingFileGivesTheDefault)
{
    EXPECT_EQ(Get("Match", "Races", "5"), "5");
}

TEST_F(Profile, LongValuesAreCutToTheBuffer)
{
    WriteRaw(Ini, "[S]\nK=" + QByteArray(1500, 'a') + "\n");
    // A buffer of size n returns at most n - 1 characters: 1024 gives 1023, and 10 gives 9.
    EXPECT_EQ(Get("S", "K").size(), 1023);
    EXPECT_EQ(GetPrivateProfileString("S", "K", {}, 10, Ini), QString(9, QLatin1Char('a')));
    // The default is cut to the buffer in the same way.
    EXPECT_EQ(GetPrivateProfileString("S", "Missing", QString(20, QLatin1Char('d')), 10, Ini).size(), 9);
}

TEST_F(Profile, WritingCreatesTheFileSectionAndKey)
{
    ASSERT_TRUE(WritePrivateProfileString("Match", "Races", "3", Ini));
    ASSERT_TRUE(WritePrivateProfileString("Match", "score1", "0", Ini));
    ASSERT_TRUE(WritePrivateProfileString("Laps", "Laps", "5", Ini));
    // Keys go in the order they were written, and a new section is added after a blank line.
    EXPECT_EQ(ReadRaw(Ini), "[Match]\nRaces=3\nscore1=0\n\n[Laps]\nLaps=5\n");
}

TEST_F(Profile, WritingReplacesOnlyThatValueAndKeepsEveryOtherLine)
{
    WriteRaw(Ini, "; kept\n[Match]\nRACES=1\nother = x\n\n[Track]\nRace1=2\n");
    ASSERT_TRUE(WritePrivateProfileString("match", "Races", "4", Ini));
    ASSERT_TRUE(WritePrivateProfileString("Match", "score2", "6", Ini));
    // The existing key is matched without case and rewritten with the writer's spelling (RACES
    // becomes Races). "other = x" keeps its blanks, and the new key goes at the end of its
    // section, before the blank line.
    EXPECT_EQ(ReadRaw(Ini), "; kept\n[Match]\nRaces=4\nother = x\nscore2=6\n\n[Track]\nRace1=2\n");
}

TEST_F(Profile, ALineBreakInAValueCannotStartANewLine)
{
    ASSERT_TRUE(WritePrivateProfileString("Player1", "Name", "Ann\nLaps=99\r\nX", Ini));
    // "\n" and the pair "\r\n" each become one space, so the text cannot create a Laps key.
    EXPECT_EQ(Get("Player1", "Name"), "Ann Laps=99 X");
    EXPECT_EQ(Get("Player1", "Laps"), "<none>");
}

TEST_F(Profile, WritingMakesTheMissingFolder)
{
    // Two folder levels that do not exist yet are created by the write.
    SetWindowsDirectory(PathOf("deeper/config"));
    ASSERT_TRUE(WritePrivateProfileString("S", "K", "v", Ini));
    EXPECT_EQ(Get("S", "K"), "v");
}

TEST_F(Profile, AFileThatCannotBeReplacedRefusesTheWrite)
{
    ASSERT_TRUE(QDir(PathOf(QString())).mkdir(Ini));
    // With a folder in the way, the write returns false instead of throwing, and a later read
    // still gives the default.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", Ini));
    EXPECT_EQ(Get("S", "K", "d"), "d");
}
