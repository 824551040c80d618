// SPDX-License-Identifier: GPL-3.0-or-later
// sk2's lap records file: any bytes as "sk2laps.json". A file that is read must hold well-formed
// records, at most one for each track, name and screen size, and read back the same once written; the
// records must then take a faster lap and a deleted track as the race and the editor hand them over.
// A refused file is refused with ELapRecordsError.
#include "fuzzsupport.h"

#include "core/laprecords.h"
#include "core/trackrecord.h"

#include <cstdint>
#include <limits>

namespace {

void CheckRecords(const sk2::LapRecords &records)
{
    for (const sk2::LapRecord &record : records.all()) {
        fuzz::Check(record.track >= 0 && record.milliseconds > 0 &&
                        record.trackName.size() <= sk2::MaxTrackNameLength &&
                        record.player.size() <= sk2::MaxRecordPlayerNameLength,
                    "a record read is not well formed");
        const auto best = records.best(record.track, record.trackName, record.screenSize);
        fuzz::Check(best && *best == record, "a track holds more than one record for a screen size");
    }
}

qsizetype CountTracks(const sk2::LapRecords &records, std::int32_t from, std::int32_t to)
{
    qsizetype count = 0;
    for (const sk2::LapRecord &record : records.all())
        count += record.track >= from && record.track <= to ? 1 : 0;
    return count;
}

// The first record offered a lap of one millisecond, then its track deleted: the records of that
// track go, and those of the tracks after it move down one with their tracks.
void PlayOn(sk2::LapRecords records)
{
    if (records.all().isEmpty())
        return;
    sk2::LapRecord lap = records.all().front();
    const bool faster = lap.milliseconds > 1;
    lap.milliseconds = 1;
    lap.player = QStringLiteral("Fuzz");
    fuzz::Check(records.offer(lap) == faster, "a faster lap did not become the record, or a slower one did");
    const auto best = records.best(lap.track, lap.trackName, lap.screenSize);
    fuzz::Check(best && best->milliseconds == 1, "the fastest lap is not the record");

    const std::int32_t deleted = lap.track;
    const qsizetype total = records.all().size();
    const qsizetype ofDeleted = CountTracks(records, deleted, deleted);
    const qsizetype after = CountTracks(records, deleted + 1, std::numeric_limits<std::int32_t>::max());
    records.trackDeleted(deleted);
    fuzz::Check(records.all().size() == total - ofDeleted &&
                    CountTracks(records, deleted, std::numeric_limits<std::int32_t>::max()) == after,
                "a deleted track's records did not go, or the later ones did not move down");
    CheckRecords(records);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt(fuzz::Qt::Core);
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    sk2::LapRecords records;
    try {
        records = sk2::LapRecords::fromData(input, QStringLiteral("sk2laps.json"));
    } catch (const sk2::ELapRecordsError &) {
        return 0;
    }
    CheckRecords(records);
    const sk2::LapRecords again = sk2::LapRecords::fromData(records.toData(), QStringLiteral("written"));
    fuzz::Check(again == records, "records written do not read back");
    PlayOn(records);
    return 0;
}
