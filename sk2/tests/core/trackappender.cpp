// SPDX-License-Identifier: GPL-3.0-or-later
// One of several programs adding tracks to the same track file at once: appends Count tracks named
// "<Name> 0" to "<Name> <Count - 1>", each at the end of the file as this program last counted it.
//   sk2_track_appender FOLDER NAME COUNT
#include "core/trackfile.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FOLDER NAME COUNT\n", argv[0]);
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        sk2::SetTrackFolder(QString::fromLocal8Bit(argv[1]));
        sk2::OpenTrackFile();
        for (int i = 0; i < count; ++i) {
            sk2::TTrackRec track = sk2::DefaultTrack();
            sk2::SetTrackName(track, QStringLiteral("%1 %2").arg(name).arg(i));
            sk2::WriteTrack(sk2::TrackCount(), track);
        }
        sk2::CloseTrackFile();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
