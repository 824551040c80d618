// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The best lap of each track and screen size, with the name of the player who drove it, and the
// records file "sk2laps.json" that keeps them beside the track file.
//
// A record belongs to a track by its record number and its name together: a track renamed in the
// editor, or one that has moved to another record number, does not inherit another track's record.
//
// The file is JSON, replaced whole (through a temporary file, so that a failed write leaves the old
// one) and changed under a lock, so that two copies of the game finishing races at the same time both
// keep their laps. A file that is not a records file, or larger than MaxLapRecordsFileSize, is refused:
// it is moved aside to a free name beside it and the message says so, naming both; its content is
// never overwritten.

#include "core/sk2settings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace sk2 {

inline constexpr const char *LapRecordsFileName = "sk2laps.json";
inline constexpr qint64 MaxLapRecordsFileSize = 1024 * 1024;
// Longer names than the track file and the settings file can hold are not from this game.
inline constexpr int MaxRecordPlayerNameLength = 1023;

struct LapRecord
{
    std::int32_t track = 0; // record number in the track file
    QString trackName;
    std::int32_t screenSize = ScreenSize800x600;
    std::int32_t milliseconds = 0;
    QString player;

    bool operator==(const LapRecord &) const = default;
};

// A records file that cannot be read or written; the message names the file.
class ELapRecordsError : public std::runtime_error
{
public:
    explicit ELapRecordsError(const QString &message)
        : std::runtime_error(message.toStdString())
    {}
};

class LapRecords
{
public:
    // The record of the track at record number track, named trackName, on the screen size; none when
    // no lap has been kept for that track under that name.
    std::optional<LapRecord> best(std::int32_t track, const QString &trackName,
                                  std::int32_t screenSize) const;

    // Keeps lap when it is faster than the track's record on its screen size, or there is none (a
    // record left by another track under the same number goes). True when lap became the record.
    bool offer(const LapRecord &lap);

    // The track at record number deleted has left the track file: its records go, and those of the
    // tracks after it move down one with their tracks.
    void trackDeleted(std::int32_t deleted);

    const QList<LapRecord> &all() const { return m_records; }
    bool operator==(const LapRecords &) const = default;

    QByteArray toData() const;
    // The records of a file's content; ELapRecordsError naming sourceName when it is not one.
    static LapRecords fromData(const QByteArray &data, const QString &sourceName);

private:
    QList<LapRecord> m_records;
};

// "0:23.45": a lap time in minutes, seconds and hundredths.
QString LapTimeText(std::int32_t milliseconds);

// The fastest of a player's lap times (milliseconds; laps of no time are not laps); none without laps.
std::optional<std::int32_t> BestLap(const std::vector<std::int32_t> &lapTimes);

// What reading the records file found: its records, and when it was refused, the message saying why
// and where it was put.
struct LapRecordsReading
{
    LapRecords records;
    QString refusal;
};

class LapRecordsFile
{
public:
    // The file in the folder of the track file.
    LapRecordsFile();
    explicit LapRecordsFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    // The records the file holds; none when there is no file. A refused file is moved aside first.
    LapRecordsReading read() const;

    // Reads the records, lets change alter them and writes them back, under the file's lock. Returns
    // the refusal of a bad file found on the way (moved aside, its records not carried over), or an
    // empty text. Throws ELapRecordsError, naming the file, when the records cannot be written; the
    // file then stays as it was.
    QString update(const std::function<void(LapRecords &)> &change) const;

private:
    QString m_fileName;
};

} // namespace sk2
