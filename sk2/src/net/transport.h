// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The connection between two sk2 programs, over ENet on one UDP port.
//
// The host listens on its port (DefaultPort unless chosen) for one player; the joiner connects to an
// address and port. Channel 0 is reliable and ordered (hello, set-up, start, hashes, pause, results,
// bye); channel 1 is unsequenced, for the inputs, each of which repeats what the other side still
// lacks, so a lost packet costs nothing. Both sides begin with a hello; a side whose program version
// or machine differs is refused, the message naming both. Only then does the connection count as made
// (connected) and other messages pass (received).
//
// ENet is serviced on the Qt event loop, with no thread of its own: a socket notifier services it as
// soon as a datagram arrives and a short timer keeps its resends, pings and timeouts going, whether a
// race runs or a form or message box is up. A name to join is looked up through QHostInfo, which
// answers later, so nothing waits on the resolver.
//
// Faults are said plainly through failed(): a port in use, a name that does not resolve, an address
// where nothing answers, no answer within the join's time (10 seconds), a version that differs, the
// other side gone. Everything received is checked (ReadMessage); once a player is connected, datagrams
// from any other address are dropped before ENet sees them; packets are at most MaxMessageSize and what
// ENet may hold for a peer is bounded.
//
// A hosting program also answers LAN probes (see discovery.h) on its port while it waits for a player.

#include "net/discovery.h"
#include "net/messages.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

class QHostInfo;
class QSocketNotifier;
struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace sk2::net {

// The bytes that crossed the port, counted as UDP payload (ENet's headers included).
struct Traffic
{
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};

class Transport : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Idle,      // neither hosting nor joining
        Hosting,   // waiting for a player to join
        Resolving, // looking up the name to join
        Joining,   // waiting for the host to answer
        Connected, // hellos exchanged and agreed
        Closed,    // over: failed() said why, or close() was called
    };

    static constexpr int JoinSeconds = 10;
    // ENet gives up on a peer that acknowledges nothing for this long.
    static constexpr int PeerTimeoutMs = 5000;

    // `own` is this side's hello: the program's version, the machine and the player.
    explicit Transport(HelloMessage own, QObject *parent = nullptr);
    ~Transport() override;

    // Hosts on `port` (0: one the system picks), on every address of the machine or only on
    // `bindAddress` (dotted IPv4). False, with error() saying why, when the port cannot be had.
    bool host(std::uint16_t port, const QString &bindAddress = {});
    // Joins the match hosted at hostName (a name or a dotted address) and port. The outcome comes as
    // connected() or failed().
    void join(const QString &hostName, std::uint16_t port);
    // Sends a message on its channel; nothing when not connected.
    void send(const Message &message);
    // Says goodbye to the other side and closes the port.
    void close();

    // Who answers LAN probes while hosting: this side's player and the track of its first slot.
    void setLanAnswer(const LanAnswer &answer) { m_lanAnswer = answer; }
    // How long a join may take before it gives up (JoinSeconds unless a test chooses).
    void setJoinTimeout(int milliseconds) { m_joinTimer.setInterval(milliseconds); }

    State state() const { return m_state; }
    // The local UDP port, once hosting or joining.
    std::uint16_t port() const;
    const HelloMessage &ownHello() const { return m_own; }
    const std::optional<HelloMessage> &peerHello() const { return m_peerHello; }
    QString error() const { return m_error; }
    Traffic traffic() const;

    // Services ENet now (the notifier and timer do so by themselves).
    void service();

signals:
    void connected();
    void received(const sk2::net::Message &message);
    // Hosting goes on after a player of another version or machine was turned away.
    void refused(const QString &message);
    void failed(const QString &message);

private:
    friend struct InterceptScope;

    void start(_ENetHost *host);
    void resolved(const QHostInfo &info);
    void handle(const _ENetEvent &event);
    void socketFailed(int error);
    void peerConnected(_ENetPeer *peer, std::uint32_t data);
    void peerDisconnected(_ENetPeer *peer);
    void packetArrived(std::uint8_t channel, QByteArrayView bytes);
    void helloArrived(const HelloMessage &hello);
    void sendNow(const Message &message);
    void fail(const QString &message);
    void dropPeer();
    void closeLink(bool destroying);
    void destroyHost(bool destroying);
    int intercept(_ENetHost *host);

    HelloMessage m_own;
    std::optional<HelloMessage> m_peerHello;
    LanAnswer m_lanAnswer;
    State m_state = State::Idle;
    QString m_error;
    QString m_joinName;
    std::uint16_t m_joinPort = 0;
    bool m_joiner = false;
    int m_lookupId = -1;

    _ENetHost *m_host = nullptr;
    _ENetPeer *m_peer = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QTimer m_serviceTimer;
    QTimer m_joinTimer;
    QElapsedTimer m_answerWindow;
    int m_answersInWindow = 0;
    Traffic m_traffic;
};

} // namespace sk2::net
