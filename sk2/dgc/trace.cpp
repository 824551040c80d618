// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/trace.h"

namespace sk2::dgc {

Q_LOGGING_CATEGORY(lcTrace, "sk2.trace", QtInfoMsg)

namespace {
// A function-local static is built on its first call, so Trace works even when called during other
// static initialisation.
std::function<void(const QString &)> &listener()
{
    static std::function<void(const QString &)> current;
    return current;
}
} // namespace

void Trace(const QString &line)
{
    qCDebug(lcTrace).noquote() << line;
    // An empty std::function is never called, since calling one would throw.
    if (listener())
        listener()(line);
}

void SetTraceListener(std::function<void(const QString &)> newListener)
{
    listener() = std::move(newListener);
}

} // namespace sk2::dgc
