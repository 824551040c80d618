// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/autosave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace tesselo {

namespace {

const QString LockSuffix = QStringLiteral(".lock");
const QString SavedAsSuffix = QStringLiteral(".savedas");
// A file name, however long, is far shorter: anything longer is not one of ours.
constexpr qint64 SavedAsLimit = 64 * 1024;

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

bool AutosaveStore::write(const PuzzleSnapshot &puzzle, QIODevice &picture, const QString &savedAs)
{
    if (!claim())
        return false;
    return SavePuzzle(m_path, puzzle, picture, nullptr) == 0 && writeSavedAs(savedAs);
}

bool AutosaveStore::writeSavedAs(const QString &savedAs)
{
    const QString path = m_path + SavedAsSuffix;
    if (savedAs == m_savedAs && QFileInfo::exists(path) == !savedAs.isEmpty())
        return true;
    if (savedAs.isEmpty()) {
        if (!QFile::remove(path) && QFileInfo::exists(path))
            return false;
    } else {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(savedAs.toUtf8()) < 0 || !file.commit())
            return false;
    }
    m_savedAs = savedAs;
    return true;
}

void AutosaveStore::discard()
{
    if (m_path.isEmpty())
        return;
    // The name first: an autosave left without it is merely nameless, a name left alone is nobody's.
    QFile::remove(m_path + SavedAsSuffix);
    m_savedAs.clear();
    QFile::remove(m_path);
}

QString AutosaveStore::savedAsOf(const QString &autosave)
{
    QFile file(autosave + SavedAsSuffix);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.read(SavedAsLimit + 1);
    if (bytes.size() > SavedAsLimit)
        return QString();
    const QString path = QString::fromUtf8(bytes);
    // Only a whole file name of this system is taken: anything else leaves the puzzle nameless.
    return QFileInfo(path).isAbsolute() && !path.contains(QChar(0)) ? QDir::cleanPath(path) : QString();
}

bool AutosaveStore::isClaimed(const QString &autosave) const
{
    return autosave == m_path || m_orphanLocks.count(autosave) > 0;
}

void AutosaveStore::removeLeftovers()
{
    const QDir folder(m_folder);
    for (const QFileInfo &lockFile :
         folder.entryInfoList({QStringLiteral("autosave-*.tsl") + LockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString autosave = lockFile.filePath().chopped(LockSuffix.size());
        // Taken only from a holder that is gone, and let go again at once.
        if (!isClaimed(autosave))
            lockFor(autosave)->tryLock(0);
    }
    for (const QFileInfo &name : folder.entryInfoList({QStringLiteral("autosave-*.tsl") + SavedAsSuffix},
                                                      QDir::Files | QDir::Hidden)) {
        const QString autosave = name.filePath().chopped(SavedAsSuffix.size());
        if (!isClaimed(autosave) && !QFileInfo::exists(autosave))
            QFile::remove(name.filePath());
    }
}

QStringList AutosaveStore::orphans()
{
    removeLeftovers();
    const QFileInfoList files =
        QDir(m_folder).entryInfoList({QStringLiteral("autosave-*.tsl")}, QDir::Files, QDir::Time);
    QStringList found;
    for (const QFileInfo &file : files) {
        const QString path = file.filePath();
        if (isClaimed(path)) {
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
    QFile::remove(path + SavedAsSuffix);
    QFile::remove(path);
    m_orphanLocks.erase(held);
}

void AutosaveStore::releaseOrphans()
{
    m_orphanLocks.clear();
}

} // namespace tesselo
