// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave: what a copy of the game leaves when it is killed is offered to the next copy and opens
// as the puzzle it was; what a running copy keeps is left alone.
#include "fixtures.h"
#include "game/autosave.h"
#include "game/game.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace tesselo;
using namespace tesselo::testing;

namespace {

// A game with a 100 x 100 picture of the test's on the table, set to cut 25 pieces.
bool showPicture(Game &game, const QTemporaryDir &dir)
{
    game.view().resize(QSize(800, 600));
    game.settings().pieceCount = 25;
    return game.NewPicture(writePicture(dir, QStringLiteral("picture.bmp"), 100, 100), false) == 0;
}

TEST(AutosaveTest, WhatAKilledCopyKeptIsOfferedAndOpensAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("autosave"));
    const QString reference = dir.filePath(QStringLiteral("reference.tsl"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(TESSELO_AUTOSAVE_CHILD),
                {folder, writePicture(dir, QStringLiteral("picture.bmp"), 120, 100), reference});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(60000)) << "exit code " << child.exitCode();
    const QString kept = QString::fromLocal8Bit(child.readLine()).trimmed();
    ASSERT_TRUE(QFileInfo::exists(kept)) << kept.toStdString();
    EXPECT_EQ(QFileInfo(kept).dir(), QDir(folder));

    // While the copy runs, its puzzle is its own: another copy offers nothing.
    AutosaveStore meanwhile(folder);
    EXPECT_TRUE(meanwhile.orphans().isEmpty());

    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(10000));

    AutosaveStore next(folder);
    ASSERT_EQ(next.orphans(), QStringList{kept});
    // Claimed by the copy that offers it: a third copy starting meanwhile does not offer it too.
    EXPECT_TRUE(meanwhile.orphans().isEmpty());

    MessageLog log;
    Game game;
    game.view().resize(QSize(800, 600));
    ASSERT_EQ(game.open(kept), 0) << log.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log.texts.isEmpty()) << "restored without a word";
    PuzzleSnapshot expected;
    ASSERT_EQ(LoadPuzzle(reference, expected, nullptr), 0);
    const PuzzleSnapshot restored = game.puzzle().snapshot();
    EXPECT_EQ(restored.pieces, expected.pieces);
    EXPECT_EQ(restored.groups, expected.groups);
    EXPECT_EQ(std::tie(restored.placed, restored.score, restored.elapsed, restored.total),
              std::tie(expected.placed, expected.score, expected.elapsed, expected.total));
    EXPECT_EQ(restored.placed, 2);
    EXPECT_EQ(restored.elapsed, 42);

    // Taken on, it is gone, and no copy offers it again.
    next.dropOrphan(kept);
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(AutosaveStore(folder).orphans().isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

// A copy's own autosave: written whole each time, never offered to itself, gone once discarded. One
// left by a copy that ended is offered at the next start; let go there untaken, it is offered again.
TEST(AutosaveTest, ACopysOwnAutosaveIsWrittenWholeAndDiscarded)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autosave"));
    Game game;
    ASSERT_TRUE(showPicture(game, dir));

    auto store = std::make_unique<AutosaveStore>(folder);
    EXPECT_FALSE(game.writeAutosave(*store)) << "no puzzle, nothing to keep";
    EXPECT_TRUE(store->path().isEmpty());
    ASSERT_TRUE(game.BuildPuzzle(false));
    ASSERT_TRUE(game.writeAutosave(*store));
    game.tick();
    ASSERT_TRUE(game.writeAutosave(*store));
    PuzzleSnapshot kept;
    ASSERT_EQ(LoadPuzzle(store->path(), kept, nullptr), 0);
    EXPECT_EQ(kept.elapsed, 1);
    EXPECT_TRUE(store->orphans().isEmpty());
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.tsl")}, QDir::Files),
              QStringList{QFileInfo(store->path()).fileName()});

    const QString path = store->path();
    store->discard();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(AutosaveStore(folder).orphans().isEmpty());
    ASSERT_TRUE(game.writeAutosave(*store));
    EXPECT_EQ(store->path(), path) << "one file for as long as the copy runs";

    store.reset(); // the copy ends without the player's save
    AutosaveStore next(folder);
    EXPECT_EQ(next.orphans(), QStringList{path});
    next.releaseOrphans();
    EXPECT_EQ(AutosaveStore(folder).orphans(), QStringList{path});
    EXPECT_TRUE(QFileInfo::exists(path));
}

// The file the player last saved the puzzle as goes with its autosave, and with it; a name that is not a
// whole file name of this system is no name.
TEST(AutosaveTest, TheFileThePuzzleWasSavedAsGoesWithItsAutosave)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("autosave"));
    Game game;
    ASSERT_TRUE(showPicture(game, dir));
    ASSERT_TRUE(game.BuildPuzzle(false));

    const QString saved = dir.filePath(QStringLiteral("harbour é.tsl"));
    auto store = std::make_unique<AutosaveStore>(folder);
    ASSERT_TRUE(game.writeAutosave(*store, saved));
    const QString path = store->path();
    EXPECT_EQ(AutosaveStore::savedAsOf(path), saved);
    ASSERT_TRUE(game.writeAutosave(*store));
    EXPECT_EQ(AutosaveStore::savedAsOf(path), QString()) << "saved under no name since";
    ASSERT_TRUE(game.writeAutosave(*store, saved));
    store->discard();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(path).fileName() + QStringLiteral(".lock")})
        << "only the lock of the copy, which runs on";

    ASSERT_TRUE(game.writeAutosave(*store, saved));
    store.reset();
    AutosaveStore next(folder);
    ASSERT_EQ(next.orphans(), QStringList{path});
    EXPECT_EQ(AutosaveStore::savedAsOf(path), saved);
    next.dropOrphan(path);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());

    // Names a copy never wrote: not absolute, far too long, cut by a zero; and one whose autosave is gone.
    const QString other = QDir(folder).filePath(QStringLiteral("autosave-1-1.tsl"));
    for (const QByteArray &name :
         {QByteArray("harbour.tsl"), QByteArray(70000, '/'), QByteArray("/a\0b", 4)}) {
        QFile file(other + QStringLiteral(".savedas"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
        file.close();
        EXPECT_EQ(AutosaveStore::savedAsOf(other), QString()) << name.left(20).toStdString();
    }
    next.removeLeftovers();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
