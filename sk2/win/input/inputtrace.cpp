// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/inputtrace.h"

namespace sk2::win {

// Info is the threshold, so TraceLine's debug lines stay off until a logging rule enables them.
Q_LOGGING_CATEGORY(lcInputTrace, "sk2.trace", QtInfoMsg)

void TraceLine(const QString &line)
{
    qCDebug(lcInputTrace).noquote() << line;
}

} // namespace sk2::win
