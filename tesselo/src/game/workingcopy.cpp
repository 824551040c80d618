// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/workingcopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

namespace tesselo {

namespace {

// "tsl" and the six letters QTemporaryFile puts in place of "XXXXXX".
const QString NameTemplate = QStringLiteral("tslXXXXXX");

bool isWorkingCopyName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^tsl[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

bool isNumber(const char *name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name) {
        if (*name < '0' || *name > '9')
            return false;
    }
    return true;
}

// A file by what it is rather than by its name: a file made without a name and named later (as Qt makes
// temporary files where it can) is still known to its holder by the name it was made with.
struct FileIdentity
{
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity &other) const
    {
        return device == other.device && inode == other.inode;
    }
};

size_t qHash(const FileIdentity &file, size_t seed = 0)
{
    return qHashMulti(seed, quint64(file.device), quint64(file.inode));
}

std::optional<FileIdentity> identityOf(const QByteArray &path, bool followLink)
{
    struct stat status = {};
    if ((followLink ? ::stat(path.constData(), &status) : ::lstat(path.constData(), &status)) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

// Adds the files that the descriptors in `fdFolder` stand for; false when the folder cannot be read.
bool addOpenFiles(const QByteArray &fdFolder, QSet<FileIdentity> &held)
{
    DIR *folder = ::opendir(fdFolder.constData());
    if (!folder)
        return false;
    while (const dirent *entry = ::readdir(folder)) {
        if (!isNumber(entry->d_name))
            continue;
        if (const auto file = identityOf(fdFolder + '/' + entry->d_name, true))
            held.insert(*file);
    }
    ::closedir(folder);
    return true;
}

// The files that running processes hold open. False where the system does not tell: then no file may
// be taken for abandoned. The processes of other users cannot be looked into, and hold none of this
// user's working copies that matter here.
bool filesHeldOpen(QSet<FileIdentity> &held)
{
    if (!addOpenFiles(QByteArrayLiteral("/proc/self/fd"), held))
        return false;
    DIR *processes = ::opendir("/proc");
    if (!processes)
        return false;
    while (const dirent *entry = ::readdir(processes)) {
        if (isNumber(entry->d_name))
            addOpenFiles(QByteArrayLiteral("/proc/") + entry->d_name + QByteArrayLiteral("/fd"), held);
    }
    ::closedir(processes);
    return true;
}

} // namespace

std::unique_ptr<QTemporaryFile> newWorkingCopy()
{
    auto copy = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(NameTemplate));
    if (!copy->open())
        return nullptr;
    return copy;
}

QStringList removeLeftoverWorkingCopies(const QString &folder)
{
    std::vector<std::pair<QString, FileIdentity>> candidates;
    const uint user = ::getuid();
    for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!isWorkingCopyName(file.fileName()) || file.isSymLink() || file.ownerId() != user)
            continue;
        const QString path = file.canonicalFilePath();
        if (const auto identity = identityOf(QFile::encodeName(path), false))
            candidates.emplace_back(path, *identity);
    }
    QSet<FileIdentity> held;
    if (candidates.empty() || !filesHeldOpen(held))
        return {};
    QStringList removed;
    for (const auto &[path, identity] : candidates) {
        // A working copy is open in its copy of the game from the moment it is made, so one that
        // nobody holds now will never be used again.
        if (!held.contains(identity) && QFile::remove(path))
            removed.append(path);
    }
    return removed;
}

} // namespace tesselo
