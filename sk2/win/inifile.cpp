// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/inifile.h"

#include "win/profile.h"

namespace sk2::win {

namespace {

// Handed to GetPrivateProfileString as the buffer size, so one character goes to the terminator
// and at most 1023 come back.
constexpr int StringBufferSize = 1024;

// Starting value at base makes any non-digit fail the final test. Digits too large for the base
// fail too: 'a' in base 10 gives 10, which is not below 10, so -1.
int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = base;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    return value < base ? value : -1;
}

} // namespace

std::optional<std::int32_t> ProfileInteger(const QString &text)
{
    QString number = text;
    // "0x1F" becomes "$1F" and takes the '$' path. A bare "0x" is left alone and fails on 'x', and
    // " 0x1F" is not rewritten because the prefix test comes before blanks are skipped.
    if (number.size() > 2 && number.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        number = QLatin1Char('$') + number.mid(2);

    qsizetype at = 0;
    while (at < number.size() && number.at(at) == QLatin1Char(' '))
        ++at;
    bool negative = false;
    // The sign must come after blanks and before '$', so "-$10" is -16 while "$-10" fails on '-'.
    if (at < number.size() && (number.at(at) == QLatin1Char('-') || number.at(at) == QLatin1Char('+')))
        negative = number.at(at++) == QLatin1Char('-');
    int base = 10;
    if (at < number.size() && number.at(at) == QLatin1Char('$')) {
        base = 16;
        ++at;
    }
    // Nothing left after the blanks, sign and '$' means no number: "", "   ", "-" and "$" all give
    // none.
    if (at == number.size())
        return std::nullopt;

    // The magnitude may reach 2^31 only for a negative number.
    const std::int64_t limit = negative ? std::int64_t(1) << 31 : (std::int64_t(1) << 31) - 1;
    std::int64_t magnitude = 0;
    for (; at < number.size(); ++at) {
        const int digit = DigitValue(number.at(at), base);
        if (digit < 0)
            return std::nullopt;
        // Checking after every digit keeps magnitude at or below 2^31 before the next multiply by
        // 16, well inside 64 bits. "-2147483648" reaches exactly 2^31 and passes, while
        // "2147483648" fails.
        magnitude = magnitude * base + digit;
        if (magnitude > limit)
            return std::nullopt;
    }
    // Negating 2^31 gives -2^31, the one value whose magnitude needs the wider limit and still
    // fits in 32 bits.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

EIniFileException UnableToWrite(const QString &fileName)
{
    return EIniFileException(QStringLiteral("Unable to write to %1").arg(fileName).toStdString());
}

TIniFile::TIniFile(const QString &fileName)
    : m_fileName(fileName)
{}

QString TIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue) const
{
    return GetPrivateProfileString(section, ident, defaultValue, StringBufferSize, m_fileName);
}

std::int32_t TIniFile::ReadInteger(const QString &section, const QString &ident,
                                   std::int32_t defaultValue) const
{
    // The empty default makes a missing key read as empty text, which ProfileInteger rejects, so
    // the caller's default comes back.
    return ProfileInteger(ReadString(section, ident, QString())).value_or(defaultValue);
}

bool TIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue) const
{
    // A missing or unreadable value falls back to 1 or 0 and so to the bool default, while any
    // other number, such as "2" or "-1", reads true.
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &ident, const QString &value) const
{
    if (!WritePrivateProfileString(section, ident, value, m_fileName))
        throw UnableToWrite(m_fileName);
}

void TIniFile::WriteInteger(const QString &section, const QString &ident, std::int32_t value) const
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &ident, bool value) const
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace sk2::win
