// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/bestscores.h"

#include "core/boardgenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace tumblor {

namespace {

// The first line of every file; fromBytes refuses a file whose first line differs.
const QByteArray Header = QByteArrayLiteral("tumblor best scores 1");
constexpr QChar Separator = QLatin1Char('\t');
// Far above what a game can score (143 moves and twelve column bonuses), so that only nonsense is refused.
constexpr std::int32_t MaxScore = 1000000;

// Higher score first; on a tie the earlier date ranks above, so a later entry goes below older
// equal scores.
bool ranksAbove(const ScoreEntry &a, const ScoreEntry &b)
{
    return a.score != b.score ? a.score > b.score : a.date < b.date;
}

// The rules cleanName produces: not empty, at most MaxNameLength, no surrounding whitespace and no
// control characters.
bool isCleanName(const QString &name)
{
    return !name.isEmpty() && name.size() <= BestScores::MaxNameLength && name == name.trimmed() &&
           std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// One line of the file, or nothing when it is not a well-formed entry.
std::optional<ScoreEntry> parseEntry(const QString &line)
{
    // Score, board number, ISO date and name, split on tabs; an extra tab gives more than four
    // fields and the line is refused.
    const QStringList fields = line.split(Separator);
    if (fields.size() != 4)
        return std::nullopt;
    bool scoreOk = false, numberOk = false;
    ScoreEntry entry;
    entry.score = fields[0].toInt(&scoreOk);
    entry.boardNumber = fields[1].toUInt(&numberOk);
    entry.date = QDateTime::fromString(fields[2], Qt::ISODate);
    entry.name = fields[3];
    const bool valid = scoreOk && entry.score >= 0 && entry.score <= MaxScore && numberOk &&
                       entry.boardNumber >= FirstBoardNumber && entry.boardNumber <= LastBoardNumber &&
                       entry.date.isValid() && isCleanName(entry.name);
    if (!valid)
        return std::nullopt;
    entry.date = entry.date.toUTC();
    return entry;
}

} // namespace

bool BestScores::qualifies(std::int32_t score) const
{
    // Room left, or a score above the last and lowest entry; a tie with the last does not qualify.
    return m_entries.size() < Capacity || score > m_entries.last().score;
}

int BestScores::insert(ScoreEntry entry)
{
    // As the file keeps it, so that an entry found in the table again after a save compares equal.
    entry.name = cleanName(entry.name);
    entry.date = entry.date.toUTC();
    // Whole seconds only, because toBytes writes ISO dates without milliseconds and a loaded entry
    // would otherwise differ from the one inserted.
    entry.date.setTime(QTime(entry.date.time().hour(), entry.date.time().minute(), entry.date.time().second()));
    // After every entry that ranks above or alongside it, e.g. a 50 dated after the existing 50 in
    // 90, 50, 20 goes to place 2.
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, ranksAbove);
    const auto place = static_cast<int>(at - m_entries.begin());
    // It ranks below a full table, so nothing is inserted.
    if (place >= Capacity)
        return -1;
    m_entries.insert(place, entry);
    if (m_entries.size() > Capacity)
        m_entries.removeLast();
    return place;
}

int BestScores::replace(const ScoreEntry &old, ScoreEntry now)
{
    // Removes only the first entry equal to old; when none matches, now is still inserted.
    m_entries.removeOne(old);
    return insert(std::move(now));
}

QString BestScores::cleanName(const QString &name)
{
    QString clean = name;
    for (QChar &c : clean) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    // Trimmed twice, because the cut at MaxNameLength may end on a space.
    return clean.trimmed().left(MaxNameLength).trimmed();
}

QByteArray BestScores::toBytes() const
{
    QByteArray bytes = Header + '\n';
    for (const ScoreEntry &entry : m_entries) {
        const QString line = QStringList{QString::number(entry.score), QString::number(entry.boardNumber),
                                         entry.date.toUTC().toString(Qt::ISODate), entry.name}
                                 .join(Separator);
        bytes += line.toUtf8() + '\n';
    }
    return bytes;
}

BestScores BestScores::fromBytes(const QByteArray &bytes, const QString &badMessage)
{
    // A header and two entries give four pieces, the last one empty.
    QList<QByteArray> lines = bytes.split('\n');
    // Every line ends with a line break, so the last piece is empty.
    if (lines.size() < 2 || lines.takeFirst() != Header || !lines.takeLast().isEmpty() ||
        lines.size() > Capacity)
        throw BadFileError(badMessage);
    // Built through insert, so entries are sorted and their names and dates normalised, whatever
    // order the file has.
    BestScores scores;
    for (const QByteArray &line : lines) {
        const QString text = QString::fromUtf8(line);
        const std::optional<ScoreEntry> entry = parseEntry(text);
        // A line that does not survive the round trip through UTF-8 was not written by the game.
        if (!entry || text.toUtf8() != line)
            throw BadFileError(badMessage);
        scores.insert(*entry);
    }
    return scores;
}

BestScoresFile::BestScoresFile(const QString &path)
    : m_file(path, BestScores::MaxFileBytes)
{}

QString BestScoresFile::defaultPath()
{
    // Under Qt's generic data folder, which test mode moves to a separate test location.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("tumblor/scores"));
}

QString BestScoresFile::badMessage() const
{
    return QCoreApplication::translate("tumblor::BestScoresFile", "%1 is not a tumblor scores file.")
        .arg(QDir::toNativeSeparators(path()));
}

BestScores BestScoresFile::load() const
{
    // When read returns nothing the table starts empty; malformed bytes make fromBytes throw
    // BadFileError.
    const std::optional<QByteArray> bytes = m_file.read(badMessage());
    return bytes ? BestScores::fromBytes(*bytes, badMessage()) : BestScores();
}

void BestScoresFile::save(const BestScores &scores) const
{
    m_file.write(scores.toBytes());
}

} // namespace tumblor
