// SPDX-License-Identifier: GPL-3.0-or-later
// tumblor's own files: any bytes as a best scores file and as a settings file. A table that is read
// must hold at most ten well-formed games, best first, and read back the same once written; settings
// that are read must read back the same once saved. A refused file is refused with BadFileError.
#include "fuzzsupport.h"

#include "store/bestscores.h"
#include "store/settings.h"

#include <algorithm>
#include <cstdint>

namespace {

void CheckTable(const QByteArray &bytes)
{
    tumblor::BestScores table;
    try {
        table = tumblor::BestScores::fromBytes(bytes, QStringLiteral("bad"));
    } catch (const tumblor::BadFileError &) {
        return;
    }
    const QList<tumblor::ScoreEntry> &entries = table.entries();
    fuzz::Check(entries.size() <= tumblor::BestScores::Capacity, "more than ten games in the table");
    fuzz::Check(std::is_sorted(entries.cbegin(), entries.cend(),
                               [](const auto &a, const auto &b) { return a.score > b.score; }),
                "the table is not best first");
    for (const tumblor::ScoreEntry &entry : entries) {
        fuzz::Check(entry.score >= 0 && entry.date.isValid() && !entry.name.isEmpty() &&
                        entry.name.size() <= tumblor::BestScores::MaxNameLength,
                    "a game in the table is not well formed");
    }
    const tumblor::BestScores again = tumblor::BestScores::fromBytes(table.toBytes(), QStringLiteral("bad"));
    fuzz::Check(again.entries() == entries, "a table written does not read back");
}

void CheckSettings(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::WriteScratchFile(QStringLiteral("tumblor.conf"), data, size);
    tumblor::Settings settings(path);
    try {
        settings.load();
    } catch (const tumblor::BadFileError &) {
        return;
    }
    settings.save();
    tumblor::Settings again(path);
    again.load();
    fuzz::Check(again.colourNumbers() == settings.colourNumbers() && again.playerName() == settings.playerName(),
                "settings saved do not read back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzz::StartQt(fuzz::Qt::Core);
    CheckTable(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    CheckSettings(data, size);
    return 0;
}
