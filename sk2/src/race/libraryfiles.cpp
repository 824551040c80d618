// SPDX-License-Identifier: GPL-3.0-or-later
#include "race/libraryfiles.h"

#include "core/programfolders.h"

#include <QDir>
#include <QFileInfo>

namespace sk2::race {

QString LibraryFilePath(const QString &fileName)
{
    // A file beside the program comes first, then one in the installed data folder; if neither
    // exists, the path beside the program is returned anyway.
    const QString beside = QDir(ProgramFolder()).filePath(fileName);
    if (QFileInfo::exists(beside))
        return beside;
    const QString installedData = InstalledDataFolder();
    if (!installedData.isEmpty() && QFileInfo::exists(QDir(installedData).filePath(fileName)))
        return QDir(installedData).filePath(fileName);
    return beside;
}

} // namespace sk2::race
