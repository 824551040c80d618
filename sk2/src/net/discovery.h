// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding a game on the LAN: a joiner broadcasts a probe to the match port; a program that hosts a
// match and still waits for its second player answers from that port with its player's name and the
// track of its first race slot. Probe and answer are plain UDP datagrams beside ENet's packets on the
// same port; the host's transport picks the probes out before ENet sees them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace sk2::net {

// The UDP port of a match unless the players choose another.
inline constexpr std::uint16_t DefaultPort = 28620;
inline constexpr int MaxLanAnswerBytes = 600;

struct LanAnswer
{
    QString playerName;
    QString trackName;

    friend bool operator==(const LanAnswer &, const LanAnswer &) = default;
};

QByteArray LanProbe();
bool IsLanProbe(QByteArrayView datagram);

QByteArray WriteLanAnswer(const LanAnswer &answer);
// The answer in a datagram, or none when it is not one (checked as every received message is).
std::optional<LanAnswer> ReadLanAnswer(QByteArrayView datagram);

} // namespace sk2::net
