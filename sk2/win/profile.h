// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The profile services: named string values in the sections of an ini-style text file, standing in
// for GetPrivateProfileStringA and WritePrivateProfileStringA.
//
// - A bare file name such as "Skarvel.ini" lives in the Windows directory, which on this system is the
//   user's configuration folder; SetWindowsDirectory moves it (tests, portable set-ups). A name that
//   holds a folder is taken as it is.
// - A section starts with a line "[name]"; a value is a line "key=value". Section and key names match
//   without regard to case, and the first match counts. Values come back without surrounding blanks.
// - Nothing is cached: every read reads the file, every write replaces the whole file at once (written
//   beside it, then renamed over it), so a write that fails leaves the old file exactly as it was.
// - Several programs may share one file: each write reads, changes and replaces it under a lock (the
//   file's name followed by ".lock", there only while a write is under way), so that no program's
//   change is lost to another's. The system lets go of the lock of a program that died.
// - A file larger than MaxProfileFileSize is refused before any of it is read: reading and writing it
//   raise EProfileTooLarge, naming the file; the file is left as it is.

#include <QList>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace sk2::win {

inline constexpr std::int64_t MaxProfileFileSize = 1 << 20;

class EProfileTooLarge : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One value to write: key in section.
struct ProfileEntry
{
    QString section;
    QString key;
    QString value;
};

// The folder that bare profile names resolve to.
QString WindowsDirectory();
// Moves the Windows directory; an empty folder returns to the user's configuration folder.
void SetWindowsDirectory(const QString &folder);
// The full path of a profile file name.
QString ProfilePath(const QString &fileName);

// The value of key in section, at most bufferSize - 1 characters of it. A missing file, section or key
// gives defaultValue (cut to the same length); a key that is present with nothing after '=' gives "".
QString GetPrivateProfileString(const QString &section, const QString &key, const QString &defaultValue,
                                int bufferSize, const QString &fileName);

// Sets key in section to value, adding the section and the key when they are missing and creating the
// file and its folder when needed. Line breaks in value become spaces, so that the value stays on its
// line. Returns false when the file cannot be read or replaced; the old file is then untouched.
bool WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);

// Writes the entries in their order in one replacement of the file: the file ends as the same single
// writes one after another would leave it, but another program sees either none of them or all.
bool WritePrivateProfileStrings(const QList<ProfileEntry> &entries, const QString &fileName);

} // namespace sk2::win
