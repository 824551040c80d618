// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>
#include <optional>

namespace tumblor {

// A file of the player's could not be read or written. The message names the file and says why, ready
// to be shown as it is.
class FileError : public std::exception
{
public:
    explicit FileError(QString message);
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A file was read but is not what its name promises: damaged, cut short, too large or someone else's.
// It is left where it is; nothing has been written over it.
class BadFileError : public FileError
{
public:
    using FileError::FileError;
};

// The small files the game keeps for the player (best scores, settings). Each is read whole, with a
// limit on its size, and replaced whole, so that a failed save keeps the previous file.
class PlayerFile
{
public:
    PlayerFile(QString path, qint64 maxBytes);

    const QString &path() const { return m_path; }

    // The whole file, or nothing when there is none yet. A file larger than the limit is refused with
    // `badMessage`, without reading past the limit; a file that cannot be read raises FileError.
    std::optional<QByteArray> read(const QString &badMessage) const;

    // Replaces the file with `bytes`, making its folder when needed. The bytes go to a temporary file
    // beside it that is renamed over it only once they are all on disk; on any failure FileError is
    // raised and the previous file is as it was.
    void write(const QByteArray &bytes) const;

    // Renames a bad file out of the way, to the first free name of "NAME.bad", "NAME.bad2" and so on,
    // and returns that name. Raises FileError when it cannot, and the file stays where it is.
    QString keepAside() const;

private:
    QString m_path;
    qint64 m_maxBytes;
};

} // namespace tumblor
