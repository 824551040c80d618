// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/hostaddress.h"

#include <algorithm>

namespace sk2::net {

std::optional<std::uint16_t> ParsePort(const QString &text)
{
    // Only one to five ASCII digits pass, so toInt cannot overflow and digits of other scripts,
    // which isDigit also accepts, are refused.
    if (text.isEmpty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const int port = text.toInt();
    // Five digits can still exceed the range: "65536" and "0" are both refused here.
    if (port < 1 || port > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

std::optional<HostAndPort> ParseHostAndPort(const QString &text, std::uint16_t defaultPort)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    // left(-1) gives the whole string, so without a colon the host is all the text and the default
    // port stays.
    HostAndPort result{trimmed.left(colon), defaultPort};
    if (colon >= 0) {
        // Everything after the first colon is the port: "host:" and "a:1:2" both fail, since
        // neither "" nor "1:2" is a port.
        const std::optional<std::uint16_t> port = ParsePort(trimmed.mid(colon + 1));
        if (!port)
            return std::nullopt;
        result.port = *port;
    }
    // The host is checked after the port, and an empty one, as in ":28620", is refused.
    const bool plainHost =
        !result.host.isEmpty() && std::none_of(result.host.begin(), result.host.end(), [](QChar c) {
            return c.isSpace() || c == QLatin1Char(':') || c == QLatin1Char('/');
        });
    if (!plainHost)
        return std::nullopt;
    return result;
}

} // namespace sk2::net
