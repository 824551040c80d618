// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStringDecoder>

namespace tumblor {

namespace {

const QByteArray Header = QByteArrayLiteral("tumblor settings 1");
const QString ColourNumbersKey = QStringLiteral("ColourNumbers");
const QString PlayerNameKey = QStringLiteral("PlayerName");

bool isLineSafe(const QString &text)
{
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
}

// A key's or a value's bytes as text. QString::fromUtf8() drops a byte order mark at the start, so a
// key saved as "\uFEFF" would read back empty; here every mark stays a character and what is saved
// reads back as it was.
QString decoded(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

Settings::Settings(const QString &path)
    : m_file(path, MaxFileBytes)
{}

QString Settings::defaultPath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tumblor/tumblor.conf"));
}

QString Settings::badMessage() const
{
    return QCoreApplication::translate("tumblor::Settings", "%1 is not a tumblor settings file.")
        .arg(QDir::toNativeSeparators(path()));
}

void Settings::load()
{
    std::optional<QByteArray> bytes;
    try {
        bytes = m_file.read(badMessage());
    } catch (const BadFileError &) {
        m_foundBad = true;
        throw;
    }
    if (!bytes)
        return;
    QList<QByteArray> lines = bytes->split('\n');
    QMap<QString, QString> values;
    // Needs the header as the first line and a final line break: "tumblor settings
    // 1\nColourNumbers=1\n" splits into the header, one setting and an empty last piece. When the
    // size test fails, nothing is taken and the loop below still runs, but good is already false.
    bool good = lines.size() >= 2 && lines.takeFirst() == Header && lines.takeLast().isEmpty();
    for (const QByteArray &line : std::as_const(lines)) {
        const qsizetype equals = line.indexOf('=');
        // Keys are trimmed and values are not, so "PlayerName= Anna" keeps the blank before the
        // name.
        const QString key = decoded(line.left(equals)).trimmed();
        // A line with no '=' or with '=' first, or with a key of only blanks, makes the whole file
        // bad.
        good = good && equals > 0 && !key.isEmpty();
        // When a key appears twice, its later line wins.
        values.insert(key, decoded(line.mid(equals + 1)));
    }
    if (!good) {
        m_foundBad = true;
        throw BadFileError(badMessage());
    }
    // The values are taken over only from a good file, so a bad one leaves the defaults in use.
    m_values = values;
}

void Settings::save()
{
    // Keys come out in QMap order, sorted, so the file's lines may be in another order than they
    // were read.
    QByteArray bytes = Header + '\n';
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        bytes += (it.key() + QLatin1Char('=') + it.value()).toUtf8() + '\n';
    // The bad file is moved aside before the new one is written. If keepAside() throws, m_foundBad
    // stays set and nothing is written.
    if (m_foundBad) {
        m_file.keepAside();
        m_foundBad = false;
    }
    m_file.write(bytes);
}

bool Settings::colourNumbers() const
{
    // Any value but "1", a missing key included, means off.
    return m_values.value(ColourNumbersKey) == QLatin1String("1");
}

void Settings::setColourNumbers(bool on)
{
    m_values.insert(ColourNumbersKey, on ? QStringLiteral("1") : QStringLiteral("0"));
}

QString Settings::playerName() const
{
    return m_values.value(PlayerNameKey);
}

void Settings::setPlayerName(const QString &name)
{
    // A name holding a line break would split its line on save, so such a name is ignored and the
    // previous one kept.
    if (isLineSafe(name))
        m_values.insert(PlayerNameKey, name);
}

} // namespace tumblor
