// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/alerts.h"

#include <utility>

namespace tesselo {

namespace {

AlertSink &sink()
{
    // A function-local static is built on first use, so a sink can be set before main runs.
    static AlertSink installed;
    return installed;
}

} // namespace

AlertSink setAlertSink(AlertSink newSink)
{
    return std::exchange(sink(), std::move(newSink));
}

void showAlert(AlertIcon icon, const QString &title, const QString &text)
{
    // An empty std::function means no sink; the alert is dropped instead of throwing
    // bad_function_call.
    if (sink())
        sink()(icon, title, text);
}

} // namespace tesselo
