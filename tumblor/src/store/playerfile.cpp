// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/playerfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tumblor {

namespace {

// Looks texts up under the "tumblor::PlayerFile" context, so every message of this file is
// translated under that one name.
QString tr(const char *text)
{
    return QCoreApplication::translate("tumblor::PlayerFile", text);
}

} // namespace

FileError::FileError(QString message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{}

PlayerFile::PlayerFile(QString path, qint64 maxBytes)
    : m_path(std::move(path))
    , m_maxBytes(maxBytes)
{}

std::optional<QByteArray> PlayerFile::read(const QString &badMessage) const
{
    QFile file(m_path);
    // A missing file is not an error: the caller gets nothing and keeps its defaults.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    // One byte past the limit is enough to know that the file is too large.
    const QByteArray bytes = file.read(m_maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(m_path), file.errorString()));
    // With the 16 KiB limit of the best scores and settings, a file of 16384 bytes passes and one
    // of 16385 or more is refused as bad.
    if (bytes.size() > m_maxBytes)
        throw BadFileError(badMessage);
    return bytes;
}

void PlayerFile::write(const QByteArray &bytes) const
{
    const QString shownPath = QDir::toNativeSeparators(m_path);
    // mkpath also succeeds when the folder is already there, so this fails only when it cannot be
    // made.
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath()))
        throw FileError(tr("Cannot save %1: its folder cannot be made").arg(shownPath));
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(tr("Cannot save %1: %2").arg(shownPath, file.errorString()));
    // QSaveFile reports a failed write only through commit(), but a short write is caught here first so
    // that the message says what went wrong.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        // Drops the temporary file so that the file at m_path is left untouched.
        file.cancelWriting();
        throw FileError(tr("Cannot save %1: %2").arg(shownPath, reason));
    }
    // commit() renames the temporary file over the old one; until then the old file stays as it
    // was.
    if (!file.commit())
        throw FileError(tr("Cannot save %1: %2").arg(shownPath, file.errorString()));
}

QString PlayerFile::keepAside() const
{
    QString aside = m_path + QStringLiteral(".bad");
    // Tries "NAME.bad", then "NAME.bad2", "NAME.bad3" and so on, and stops at the first name that
    // does not exist.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = m_path + QStringLiteral(".bad%1").arg(n);
    QFile file(m_path);
    if (!file.rename(aside))
        throw FileError(tr("Cannot keep %1 aside as %2: %3")
                            .arg(QDir::toNativeSeparators(m_path), QDir::toNativeSeparators(aside),
                                 file.errorString()));
    return aside;
}

} // namespace tumblor
