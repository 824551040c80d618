// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/keylist.h"

#include "setup/usedkeys.h"

#include <QSaveFile>

#include <stdexcept>

namespace sk2 {

namespace {

// Multiplied by 65536 below, this bit lands on bit 24, the extended-key flag of the name
// parameter.
constexpr long ExtendedKeyBit = 0x100;

bool IsKeypadDigitBesidesFive(int code)
{
    return code >= 0x60 && code <= 0x69 && code != 0x65;
}

QString KeyNameOf(const KeyNameServices &services, unsigned scanCode, bool extended)
{
    // The scan code goes into bits 16..23. Scan 0x4B as an extended key gives (0x4B | 0x100) *
    // 65536 = 0x014B0000.
    const long parameter = (static_cast<long>(scanCode) | (extended ? ExtendedKeyBit : 0)) * 65536L;
    return services.keyNameOf(parameter).left(MaxKeyNameLength);
}

} // namespace

QStringList BuildKeyList(const KeyNameServices &services)
{
    // Entry 0 is the blank, and the loop starts at 1, so the list holds exactly KeyCodeCount
    // entries.
    QStringList list{QStringLiteral(" ")};
    list.reserve(KeyCodeCount);
    for (int code = 1; code < KeyCodeCount; ++code) {
        const unsigned scan = services.scanCodeOf(static_cast<unsigned>(code));
        const QString plain = KeyNameOf(services, scan, false);
        const QString extended = KeyNameOf(services, scan, true);
        if (!plain.isEmpty() && !extended.isEmpty())
            list.append(IsKeypadDigitBesidesFive(code) ? QStringLiteral("num ") + extended : extended);
        else if (!plain.isEmpty())
            list.append(plain);
        else
            list.append(QStringLiteral("*n/a*"));
    }
    return list;
}

QStringList NumberedKeyList(const QStringList &keyList)
{
    QStringList numbered = keyList;
    // Entry 65 named "A" becomes "65A". Entry 0 is skipped and stays a blank.
    for (int code = 1; code < numbered.size(); ++code)
        numbered[code].prepend(QString::number(code));
    return numbered;
}

void SaveKeyListFile(const QStringList &lines, const QString &fileName)
{
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLocal8Bit() + "\r\n";

    // commit() alone misses a failure to write the last buffered bytes (a full disk) and would put the
    // cut-short file in place of the old one: the flush brings it out first.
    QSaveFile file(fileName);
    // A short write, a failed flush or a failed commit all throw. QSaveFile discards the temporary
    // file when it is destroyed uncommitted.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush() ||
        !file.commit())
        throw std::runtime_error("Cannot create file \"" + fileName.toStdString() + '"');
}

} // namespace sk2
