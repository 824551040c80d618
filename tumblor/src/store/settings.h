// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/playerfile.h"

#include <QMap>
#include <QString>

namespace tumblor {

// tumblor's settings, in "tumblor/tumblor.conf" in the user's configuration folder:
//   tumblor settings 1
//   ColourNumbers=1
//   PlayerName=Anna
// Keys this version does not know are kept as they are, so that a newer version's settings survive a
// save by this one.
class Settings
{
public:
    static constexpr qint64 MaxFileBytes = 16 * 1024;

    explicit Settings(const QString &path);
    static QString defaultPath();

    const QString &path() const { return m_file.path(); }

    // Reads the file; a missing file leaves the defaults. A bad file raises BadFileError, leaves the
    // defaults in use and is kept aside by the next save.
    void load();
    // Writes every setting; raises FileError when it cannot, and the previous file stays.
    void save();

    // Each tile shows its colour number, for players who do not tell the colours apart.
    bool colourNumbers() const;
    void setColourNumbers(bool on);

    // The name last entered for the best scores.
    QString playerName() const;
    void setPlayerName(const QString &name);

    QString badMessage() const;

private:
    PlayerFile m_file;
    QMap<QString, QString> m_values;
    bool m_foundBad = false;
};

} // namespace tumblor
