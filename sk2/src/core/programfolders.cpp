// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/programfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sk2 {

// applicationDirPath needs an application object; without one, the path comes from the
// /proc/self/exe link.
QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
}

QString InstalledDataFolder()
{
    // Example: a program in /usr/bin gives /usr/share/sk2, returned only when that folder exists.
    const QString data = QDir::cleanPath(QDir(ProgramFolder()).filePath(QStringLiteral("../share/sk2")));
    return QFileInfo(data).isDir() ? data : QString();
}

} // namespace sk2
