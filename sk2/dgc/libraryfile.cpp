// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/libraryfile.h"

#include "dgc/dgcerror.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace sk2::dgc {

QByteArray ReadLibraryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDGCError(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    // Library files are small; anything huge is not one of ours.
    constexpr qint64 largestLibrary = qint64(256) * 1024 * 1024;
    // The size is checked before readAll, so nothing over 256 MiB is loaded into memory.
    if (file.size() > largestLibrary)
        throw EDGCError(QStringLiteral("%1 is too large to be a library file").arg(path));
    QByteArray data = file.readAll();
    // readAll alone does not tell a failed read from an empty file; the device error does.
    if (file.error() != QFileDevice::NoError)
        throw EDGCError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return data;
}

void WriteLibraryFile(const QString &path, const QByteArray &data)
{
    // A small library waits whole in the file's buffer, and commit() would put the file in place even
    // when writing that buffer out fails on a full disk: the flush reports it first.
    QSaveFile file(path);
    // The steps short-circuit, so each runs only if the one before succeeded. On any failure
    // commit is never reached, and the QSaveFile discards its temporary file when destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush() ||
        !file.commit())
        throw EDGCError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

LibraryReader::LibraryReader(const QByteArray &data, const QString &sourceName)
    : m_data(data)
    , m_sourceName(sourceName)
{}

void LibraryReader::Fail(const QString &problem) const
{
    // Only the file-name part of sourceName goes into the message: a source "data/x/sprites.lib"
    // is reported as "sprites.lib".
    throw EDGCError(QStringLiteral("%1: %2").arg(QFileInfo(m_sourceName).fileName(), problem));
}

void LibraryReader::ExpectHeader(const char (&magic)[9], std::uint32_t version, const QString &kind)
{
    // The magic is compared at the start of the data, not at m_position, so ExpectHeader must be
    // the reader's first call. Only 8 bytes are compared, leaving out magic's terminator.
    if (Remaining() < 8 || std::memcmp(m_data.constData(), magic, 8) != 0)
        Fail(QStringLiteral("not %1").arg(kind));
    m_position += 8;
    const std::uint32_t found = ReadUInt32();
    if (found != version)
        Fail(QStringLiteral("unsupported version %1 of %2").arg(found).arg(kind));
}

const char *LibraryReader::Take(std::size_t count)
{
    // Comparing count with Remaining(), rather than m_position + count with the size, cannot
    // overflow even for a huge count.
    if (count > Remaining())
        Fail(QStringLiteral("the file is cut short"));
    // The pointer points into m_data, which the reader only refers to. It stays valid only while
    // the QByteArray given to the constructor lives unchanged.
    const char *start = m_data.constData() + m_position;
    m_position += count;
    return start;
}

std::uint16_t LibraryReader::ReadUInt16()
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(Take(2));
    // Little-endian: the bytes 0x34 0x12 read as 0x1234.
    return std::uint16_t(bytes[0] | (bytes[1] << 8));
}

std::uint32_t LibraryReader::ReadUInt32()
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(Take(4));
    // Each byte is widened to 32 bits before shifting, so bytes[3] << 24 cannot reach the sign bit
    // of a promoted int.
    return std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8) | (std::uint32_t(bytes[2]) << 16) |
           (std::uint32_t(bytes[3]) << 24);
}

QByteArray LibraryReader::ReadBytes(std::size_t count)
{
    const char *start = Take(count);
    return QByteArray(start, qsizetype(count));
}

void LibraryReader::ExpectEnd()
{
    // Remaining() reaches 0 only when every byte has been taken.
    if (Remaining() != 0)
        Fail(QStringLiteral("unexpected data after the last entry"));
}

void LibraryWriter::WriteHeader(const char (&magic)[9], std::uint32_t version)
{
    // Only the 8 magic bytes go out, without the terminator, matching what ExpectHeader compares.
    m_data.append(magic, 8);
    WriteUInt32(version);
}

void LibraryWriter::WriteUInt16(std::uint16_t value)
{
    const char bytes[2] = {char(value & 0xff), char(value >> 8)};
    m_data.append(bytes, 2);
}

void LibraryWriter::WriteUInt32(std::uint32_t value)
{
    // Least significant byte first: 1 is written as 01 00 00 00.
    const char bytes[4] = {char(value & 0xff), char((value >> 8) & 0xff), char((value >> 16) & 0xff),
                           char(value >> 24)};
    m_data.append(bytes, 4);
}

} // namespace sk2::dgc
