// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/laprecords.h"

#include "core/trackfile.h"
#include "core/trackrecord.h"
#include "win/boundedread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sk2 {

namespace {

// Written into every file under FormatKey by toData; ParseRecords refuses any file whose value
// under that key differs, and a missing or non-integer value reads as -1.
constexpr int FormatVersion = 1;
const QLatin1String FormatKey("sk2LapRecords");
// A lap of a day is no lap of this game: such a number is not ours.
constexpr std::int32_t LongestLap = 24 * 60 * 60 * 1000;
// How long to wait for another copy of the game that is changing the records.
constexpr int LockWaitMs = 5000;

// Any value other than ScreenSize640x480 becomes "800x600", so toData only ever writes one of the
// two texts that ReadRecord accepts.
QString ScreenSizeName(std::int32_t screenSize)
{
    return screenSize == ScreenSize640x480 ? QStringLiteral("640x480") : QStringLiteral("800x600");
}

// The track name is left out on purpose, so that offer can find, and replace, a record that a
// renamed or replaced track left under the same number and screen size.
bool SameTrack(const LapRecord &record, std::int32_t track, std::int32_t screenSize)
{
    return record.track == track && record.screenSize == screenSize;
}

// Reads one record of the file; a text saying what is wrong with it, or empty.
QString ReadRecord(const QJsonValue &value, LapRecord &record)
{
    // Stops at the first problem, so on failure record may be partly filled; ParseRecords then
    // drops it.
    if (!value.isObject())
        return QStringLiteral("a record is not an object");
    const QJsonObject object = value.toObject();
    // A missing or non-number field fails isDouble, a fraction such as 12.5 fails the floor test,
    // and the range is inclusive: for lapMs, 0 and 86400001 fail while 1 and 86400000 pass.
    const auto integer = [&](const char *key, double lowest, double highest, std::int32_t &out) {
        const QJsonValue field = object.value(QLatin1String(key));
        const double number = field.toDouble(std::nan(""));
        if (!field.isDouble() || number != std::floor(number) || number < lowest || number > highest)
            return false;
        out = static_cast<std::int32_t>(number);
        return true;
    };
    // The length is counted in QString units; an empty string passes.
    const auto text = [&](const char *key, int longest, QString &out) {
        const QJsonValue field = object.value(QLatin1String(key));
        if (!field.isString() || field.toString().size() > longest)
            return false;
        out = field.toString();
        return true;
    };
    if (!integer("track", 0, std::numeric_limits<std::int32_t>::max(), record.track))
        return QStringLiteral("a record has no track number");
    if (!text("trackName", MaxTrackNameLength, record.trackName))
        return QStringLiteral("a record has no track name");
    if (!integer("lapMs", 1, LongestLap, record.milliseconds))
        return QStringLiteral("a record has no lap time");
    if (!text("player", MaxRecordPlayerNameLength, record.player))
        return QStringLiteral("a record has no player's name");
    // A missing or non-string value matches neither screen name and is refused.
    const QString screen = object.value(QLatin1String("screen")).toString();
    if (screen != ScreenSizeName(ScreenSize640x480) && screen != ScreenSizeName(ScreenSize800x600))
        return QStringLiteral("a record has no screen size");
    record.screenSize = screen == ScreenSizeName(ScreenSize640x480) ? ScreenSize640x480 : ScreenSize800x600;
    return QString();
}

// A name beside fileName that no file has yet: fileName.bad, fileName.bad.2, ...
QString FreeNameBeside(const QString &fileName)
{
    // Tries .bad, then .bad.2 up to .bad.999. If all of them exist, the loop ends at n == 1000 and
    // returns .bad.999, which QFile::rename will not overwrite, so Refuse reports that the file
    // could not be moved aside.
    QString candidate = fileName + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(candidate) && n < 1000; ++n)
        candidate = fileName + QStringLiteral(".bad.%1").arg(n);
    return candidate;
}

// Moves a refused file out of the way and says so. Returns the message, and whether it was moved.
QString Refuse(const QString &fileName, const QString &why, bool &movedAside)
{
    const QString aside = FreeNameBeside(fileName);
    // When the rename fails, the bad file stays at fileName; update checks for that and then
    // refuses to write over it.
    movedAside = QFile::rename(fileName, aside);
    if (movedAside)
        return QStringLiteral("The lap records file \"%1\" was refused (%2). It was kept as \"%3\", and new "
                              "records start from now.")
            .arg(QDir::toNativeSeparators(fileName), why, QDir::toNativeSeparators(aside));
    return QStringLiteral("The lap records file \"%1\" was refused (%2) and could not be moved aside; it is "
                          "left as it is and no new records are kept.")
        .arg(QDir::toNativeSeparators(fileName), why);
}

// Reads the records of a file's content into records; a text saying why it is no records file, or
// empty.
QString ParseRecords(const QByteArray &data, LapRecords &records)
{
    // Checked here as well as in ReadContent, because fromData hands over bytes that were never
    // read from a file.
    if (data.size() > MaxLapRecordsFileSize)
        return QStringLiteral("it is larger than %1 bytes").arg(MaxLapRecordsFileSize);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("not a lap records file");
    const QJsonObject root = document.object();
    // Both the version and an array under "records" are required; an object missing either is
    // refused whole.
    if (root.value(FormatKey).toInt(-1) != FormatVersion || !root.value(QLatin1String("records")).isArray())
        return QStringLiteral("not a lap records file of this version");
    // Built apart from records, so a file refused halfway through leaves the caller's records as
    // they were; they are replaced only at the end.
    LapRecords result;
    for (const QJsonValue &value : root.value(QLatin1String("records")).toArray()) {
        LapRecord record;
        if (const QString problem = ReadRecord(value, record); !problem.isEmpty())
            return problem;
        // A file edited by hand may name a track twice: the faster lap is its record.
        result.offer(record);
    }
    records = result;
    return QString();
}

// exists tells "no file", which gives no records and no refusal, apart from a file that is there
// and must parse.
struct FileContent
{
    bool exists = false;
    QByteArray data;
};

// The file's bytes, or a text saying why they are not records (empty when they may be).
QString ReadContent(const QString &fileName, FileContent &content)
{
    QFile file(fileName);
    // A missing file is not a refusal: the text is empty and exists stays false, so read skips
    // parsing.
    if (!file.exists())
        return QString();
    content.exists = true;
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read: %1").arg(file.errorString());
    if (file.size() > MaxLapRecordsFileSize)
        return QStringLiteral("it is larger than %1 bytes").arg(MaxLapRecordsFileSize);
    content.data = win::ReadAtMost(file, MaxLapRecordsFileSize);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("it cannot be read: %1").arg(file.errorString());
    if (content.data.size() > MaxLapRecordsFileSize)
        return QStringLiteral("it is larger than %1 bytes").arg(MaxLapRecordsFileSize);
    return QString();
}

} // namespace

// Returns the first match. offer keeps at most one record per track number and screen size, so
// there is no second one to prefer. A record under another name gives none.
std::optional<LapRecord> LapRecords::best(std::int32_t track, const QString &trackName,
                                          std::int32_t screenSize) const
{
    for (const LapRecord &record : m_records) {
        if (SameTrack(record, track, screenSize) && record.trackName == trackName)
            return record;
    }
    return std::nullopt;
}

bool LapRecords::offer(const LapRecord &lap)
{
    // Laps of zero or negative time never become records.
    if (lap.milliseconds <= 0)
        return false;
    const auto held = std::find_if(m_records.begin(), m_records.end(), [&](const LapRecord &record) {
        return SameTrack(record, lap.track, lap.screenSize);
    });
    if (held == m_records.end()) {
        m_records.append(lap);
        return true;
    }
    // A record of a track that has since been renamed or replaced is no record of this one.
    if (held->trackName == lap.trackName && held->milliseconds <= lap.milliseconds)
        return false;
    *held = lap;
    return true;
}

// Removal must come first. Deleting track 2 drops its records, then 3 becomes 2 and 4 becomes 3.
// Renumbering first would turn track 3's records into 2s and remove them too.
void LapRecords::trackDeleted(std::int32_t deleted)
{
    m_records.removeIf([deleted](const LapRecord &record) { return record.track == deleted; });
    for (LapRecord &record : m_records) {
        if (record.track > deleted)
            --record.track;
    }
}

QByteArray LapRecords::toData() const
{
    QJsonArray records;
    for (const LapRecord &record : m_records) {
        // The player name is cut to the length ReadRecord accepts, so a file written here reads
        // back.
        records.append(QJsonObject{
            {QStringLiteral("track"), record.track},
            {QStringLiteral("trackName"), record.trackName},
            {QStringLiteral("screen"), ScreenSizeName(record.screenSize)},
            {QStringLiteral("lapMs"), record.milliseconds},
            {QStringLiteral("player"), record.player.left(MaxRecordPlayerNameLength)},
        });
    }
    const QJsonObject root{{FormatKey, FormatVersion}, {QStringLiteral("records"), records}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// Thrown before any records are returned; the message starts with sourceName in native separators.
LapRecords LapRecords::fromData(const QByteArray &data, const QString &sourceName)
{
    LapRecords records;
    if (const QString problem = ParseRecords(data, records); !problem.isEmpty())
        throw ELapRecordsError(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(sourceName), problem));
    return records;
}

// Milliseconds are truncated to hundredths. Example: 83456 ms gives 8345 hundredths; 8345 / 6000 =
// 1 minute, 8345 / 100 % 60 = 23 seconds, 8345 % 100 = 45, so "1:23.45". Minutes are not wrapped.
QString LapTimeText(std::int32_t milliseconds)
{
    const std::int32_t hundredths = milliseconds / 10;
    return QStringLiteral("%1:%2.%3")
        .arg(hundredths / 6000)
        .arg(hundredths / 100 % 60, 2, 10, QLatin1Char('0'))
        .arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

// Skips times of zero or less and keeps the first of equal times. Example: {0, 31000, 29500} gives
// 29500; an empty list, or one of only zeros, gives none.
std::optional<std::int32_t> BestLap(const std::vector<std::int32_t> &lapTimes)
{
    std::optional<std::int32_t> best;
    for (const std::int32_t time : lapTimes) {
        if (time > 0 && (!best || time < *best))
            best = time;
    }
    return best;
}

// The path joins TrackFolder() with LapRecordsFileName.
LapRecordsFile::LapRecordsFile()
    : m_fileName(QDir(TrackFolder()).filePath(QLatin1String(LapRecordsFileName)))
{}

LapRecordsFile::LapRecordsFile(const QString &fileName)
    : m_fileName(fileName)
{}

// With no file, both records and refusal stay empty. On a refusal, records stay empty, because
// ParseRecords assigns them only on success, and the file is moved aside if it can be.
LapRecordsReading LapRecordsFile::read() const
{
    LapRecordsReading reading;
    FileContent content;
    QString why = ReadContent(m_fileName, content);
    if (why.isEmpty() && content.exists)
        why = ParseRecords(content.data, reading.records);
    if (!why.isEmpty()) {
        bool movedAside = false;
        reading.refusal = Refuse(m_fileName, why, movedAside);
    }
    return reading;
}

QString LapRecordsFile::update(const std::function<void(LapRecords &)> &change) const
{
    const QString shownName = QDir::toNativeSeparators(m_fileName);
    // The folder must exist before the lock file, which sits beside the records file, can be
    // created.
    QDir().mkpath(QFileInfo(m_fileName).absolutePath());
    QLockFile lock(m_fileName + QStringLiteral(".lock"));
    // tryLock waits up to LockWaitMs. LockFailedError means another holder kept the lock that
    // long; any other error, such as one in creating the lock file, gets the general message. The
    // lock is released when lock goes out of scope.
    if (!lock.tryLock(LockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError)
            throw ELapRecordsError(
                QStringLiteral("The lap records file \"%1\" is in use and was not changed").arg(shownName));
        throw ELapRecordsError(QStringLiteral("Unable to write the lap records file \"%1\"").arg(shownName));
    }
    // Read under the lock, so laps another copy of the game wrote just before are kept and
    // changed, not overwritten.
    LapRecordsReading reading = read();
    // A bad file that could not be moved aside is never written over.
    if (!reading.refusal.isEmpty() && QFileInfo::exists(m_fileName))
        throw ELapRecordsError(reading.refusal);
    // If the bad file was moved aside, change starts from no records and the refusal is returned
    // at the end so the caller can show it.
    change(reading.records);
    const QByteArray data = reading.records.toData();
    // Checked before anything is written, so a file this large, which read would refuse, is never
    // produced; the old file stays.
    if (data.size() > MaxLapRecordsFileSize)
        throw ELapRecordsError(
            QStringLiteral("The lap records file \"%1\" would grow larger than %2 bytes and "
                           "was not changed")
                .arg(shownName)
                .arg(MaxLapRecordsFileSize));
    // commit() alone would miss the last buffered bytes failing to reach a full disk.
    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.flush() ||
        !file.commit())
        throw ELapRecordsError(QStringLiteral("Unable to write the lap records file \"%1\": %2")
                                   .arg(shownName, file.errorString()));
    return reading.refusal;
}

} // namespace sk2
