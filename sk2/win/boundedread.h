// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>

namespace sk2::win {

// The bytes of an open file, at most limit + 1 of them, so that the caller can tell a file over its
// limit even when it has grown since its size was checked. read() takes a buffer of the whole request
// before it reads, so the first read asks for the size just seen and a byte more (most files are a few
// hundred bytes), and only a file that has grown since reads on up to the limit.
inline QByteArray ReadAtMost(QFile &file, qint64 limit)
{
    const qint64 seen = qMin(file.size(), limit);
    QByteArray bytes = file.read(seen + 1);
    if (bytes.size() > seen && bytes.size() <= limit)
        bytes += file.read(limit + 1 - bytes.size());
    return bytes;
}

} // namespace sk2::win
