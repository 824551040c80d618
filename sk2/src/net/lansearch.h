// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Looking for matches hosted on the LAN: a probe broadcast to the match port, and the answers of the
// programs that host there and still wait for a player, each with the host's player name and track.
// The probe goes out again every second while the search runs, so a match hosted meanwhile shows up.

#include "net/discovery.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <cstdint>

namespace sk2::net {

struct FoundGame
{
    QHostAddress address;
    std::uint16_t port = 0;
    LanAnswer answer;
};

class LanSearch : public QObject
{
    Q_OBJECT

public:
    // At most this many games are listed; answers beyond them are left out.
    static constexpr int MaxGames = 32;
    static constexpr int ProbeIntervalMs = 1000;

    explicit LanSearch(QObject *parent = nullptr);

    // Probes `port` at every broadcast address of the machine's networks, or only at `targets`.
    // False when no socket could be had.
    bool start(std::uint16_t port, const QList<QHostAddress> &targets = {});
    void stop();

    const QList<FoundGame> &games() const { return m_games; }

signals:
    // A game answered for the first time, or its answer changed.
    void found(const sk2::net::FoundGame &game);

private:
    void probe();
    void readAnswers();
    static QList<QHostAddress> broadcastAddresses();

    QUdpSocket m_socket;
    QTimer m_probeTimer;
    QList<QHostAddress> m_targets;
    std::uint16_t m_port = 0;
    QList<FoundGame> m_games;
};

} // namespace sk2::net
