// SPDX-License-Identifier: GPL-3.0-or-later
// One of several programs writing the same profile file at once: writes Count keys of its own,
// "<Name>0" to "<Name><Count - 1>", each by a whole read, change and replace of the file.
//   sk2_profile_writer FILE NAME COUNT
#include "win/profile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE NAME COUNT\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const int count = std::atoi(argv[3]);
    for (int i = 0; i < count; ++i) {
        const QString key = name + QString::number(i);
        if (!sk2::win::WritePrivateProfileString(QStringLiteral("Writers"), key, QString::number(i), file)) {
            std::fprintf(stderr, "write %d refused\n", i);
            return 1;
        }
    }
    return 0;
}
