// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where to join, as a player writes it on the command line (sk2 --join HOST[:PORT]) or in the form:
// a name or a dotted IPv4 address, and a port (DefaultPort when none is given).

#include <QString>

#include <cstdint>
#include <optional>

namespace sk2::net {

struct HostAndPort
{
    QString host;
    std::uint16_t port = 0;

    friend bool operator==(const HostAndPort &, const HostAndPort &) = default;
};

// A port of 1 to 65535 written in decimal, or none.
std::optional<std::uint16_t> ParsePort(const QString &text);
// "HOST" or "HOST:PORT", blanks around it left out; none when the host is empty or holds blanks,
// colons or slashes, or the port is no port.
std::optional<HostAndPort> ParseHostAndPort(const QString &text, std::uint16_t defaultPort);

} // namespace sk2::net
