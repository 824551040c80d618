// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The working copy of the picture in play: a temporary file "tsl…" in the temporary folder that every
// saved puzzle carries. A copy of the game removes its own when it ends; one killed outright cannot, so
// the next copy to start removes those that no running program holds any more.
#include <QString>
#include <QStringList>

#include <memory>

class QTemporaryFile;

namespace tesselo {

// A new, open, empty working copy in the temporary folder.
std::unique_ptr<QTemporaryFile> newWorkingCopy();

// Removes the working copies in `folder` that belong to no running program: the user's own files named
// as working copies are named, that no process holds open. A running copy of the game holds its working
// copy open from the moment it is made until it removes it, so none of a running copy is ever taken.
// Where the system cannot tell which files are open, nothing is removed. Returns the files removed.
QStringList removeLeftoverWorkingCopies(const QString &folder);

} // namespace tesselo
