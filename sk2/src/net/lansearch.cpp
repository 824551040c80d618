// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/lansearch.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>

#include <algorithm>

namespace sk2::net {

LanSearch::LanSearch(QObject *parent)
    : QObject(parent)
{
    m_probeTimer.setInterval(ProbeIntervalMs);
    // While the search runs, the timer repeats the probe every ProbeIntervalMs.
    connect(&m_probeTimer, &QTimer::timeout, this, &LanSearch::probe);
    connect(&m_socket, &QUdpSocket::readyRead, this, &LanSearch::readAnswers);
}

bool LanSearch::start(std::uint16_t port, const QList<QHostAddress> &targets)
{
    // Stopping first closes any earlier socket and clears the list, so a restart reports every
    // game afresh.
    stop();
    // Port 0 lets the system pick a free local port; the answers come back to it.
    if (!m_socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0))
        return false;
    m_port = port;
    // Without explicit targets, every broadcast address of the machine's networks is probed.
    m_targets = targets.isEmpty() ? broadcastAddresses() : targets;
    m_probeTimer.start();
    // The first probe goes out at once instead of a second later.
    probe();
    return true;
}

void LanSearch::stop()
{
    m_probeTimer.stop();
    m_socket.close();
    // Clearing the games means that after a restart, each answering host emits found again.
    m_games.clear();
}

QList<QHostAddress> LanSearch::broadcastAddresses()
{
    // The limited broadcast address always comes first; each up interface that can broadcast adds
    // its own IPv4 broadcast address, each only once.
    QList<QHostAddress> addresses{QHostAddress(QHostAddress::Broadcast)};
    for (const QNetworkInterface &interface : QNetworkInterface::allInterfaces()) {
        if (!interface.flags().testFlag(QNetworkInterface::IsUp) ||
            !interface.flags().testFlag(QNetworkInterface::CanBroadcast))
            continue;
        for (const QNetworkAddressEntry &entry : interface.addressEntries()) {
            const QHostAddress broadcast = entry.broadcast();
            if (broadcast.protocol() == QAbstractSocket::IPv4Protocol && !addresses.contains(broadcast))
                addresses.append(broadcast);
        }
    }
    return addresses;
}

void LanSearch::probe()
{
    const QByteArray datagram = LanProbe();
    for (const QHostAddress &target : std::as_const(m_targets))
        m_socket.writeDatagram(datagram, target, m_port);
}

void LanSearch::readAnswers()
{
    while (m_socket.hasPendingDatagrams()) {
        // One byte more than the largest answer is read, so an oversized datagram stays oversized
        // and ReadLanAnswer refuses it rather than reading a cut-off part.
        const QNetworkDatagram datagram = m_socket.receiveDatagram(MaxLanAnswerBytes + 1);
        const std::optional<LanAnswer> answer = ReadLanAnswer(datagram.data());
        // Answers must come from the match port itself, so other traffic reaching this socket is
        // skipped.
        if (!answer || datagram.senderPort() != m_port)
            continue;
        // The sender is rebuilt from its IPv4 value, so each host compares as one address in the
        // list.
        FoundGame game{QHostAddress(datagram.senderAddress().toIPv4Address()), m_port, *answer};
        const auto known = std::find_if(m_games.begin(), m_games.end(), [&game](const FoundGame &other) {
            return other.address == game.address;
        });
        if (known != m_games.end()) {
            // A known host with an unchanged answer raises no signal; a changed answer is updated
            // and reported.
            if (known->answer == game.answer)
                continue;
            known->answer = game.answer;
        } else if (m_games.size() < MaxGames) {
            m_games.append(game);
        } else {
            continue;
        }
        emit found(game);
    }
}

} // namespace sk2::net
