// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/autosave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>

#include <algorithm>

namespace tesselo {

namespace {

const QString LockSuffix = QStringLiteral(".lock");

// A lock that only the end of its holder makes stale: by default a lock older than 30 seconds would
// count as abandoned, and a copy of the game runs for hours.
std::unique_ptr<QLockFile> lockFor(const QString &autosave)
{
    auto lock = std::make_unique<QLockFile>(autosave + LockSuffix);
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

AutosaveStore::AutosaveStore(QString folder)
    : m_folder(std::move(folder))
{}

AutosaveStore::~AutosaveStore() = default;

QString AutosaveStore::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tesselo/autosave"));
}

void AutosaveStore::setFolder(const QString &folder)
{
    if (!m_lock && m_orphanLocks.empty())
        m_folder = folder;
}

bool AutosaveStore::claim()
{
    if (m_lock)
        return true;
    if (!QDir().mkpath(m_folder))
        return false;
    // The start time keeps apart two copies that the system gave the same process number, one after
    // the other.
    const QString name = QStringLiteral("autosave-%1-%2.tsl")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    const QString path = QDir(m_folder).filePath(name);
    auto lock = lockFor(path);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    m_path = path;
    return true;
}

bool AutosaveStore::write(const PuzzleSnapshot &puzzle, QIODevice &picture)
{
    if (!claim())
        return false;
    return SavePuzzle(m_path, puzzle, picture, nullptr) == 0;
}

void AutosaveStore::discard()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

QStringList AutosaveStore::orphans()
{
    // Locks left by copies that ended with no autosave go with them.
    for (const QFileInfo &lockFile :
         QDir(m_folder).entryInfoList({QStringLiteral("autosave-*.tsl") + LockSuffix}, QDir::Files)) {
        const QString autosave = lockFile.filePath().chopped(LockSuffix.size());
        if (autosave != m_path && !QFileInfo::exists(autosave))
            lockFor(autosave)->tryLock(0); // taken from a stale holder, and let go again at once
    }
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({QStringLiteral("autosave-*.tsl")}, QDir::Files, QDir::Time);
    QStringList found;
    for (const QFileInfo &file : files) {
        const QString path = file.filePath();
        if (path == m_path || m_orphanLocks.count(path) > 0) {
            if (path != m_path)
                found.append(path);
            continue;
        }
        // Held by a copy that still runs: its puzzle is in play there.
        auto lock = lockFor(path);
        if (!lock->tryLock(0))
            continue;
        m_orphanLocks[path] = std::move(lock);
        found.append(path);
    }
    return found;
}

void AutosaveStore::dropOrphan(const QString &path)
{
    const auto held = m_orphanLocks.find(path);
    if (held == m_orphanLocks.end())
        return;
    QFile::remove(path);
    m_orphanLocks.erase(held);
}

void AutosaveStore::releaseOrphans()
{
    m_orphanLocks.clear();
}

} // namespace tesselo
