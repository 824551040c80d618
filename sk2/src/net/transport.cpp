// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/transport.h"

#include "net/nettexts.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QPointer>
#include <QSocketNotifier>
#include <QtEndian>

#include <enet/enet.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace sk2::net {

namespace {

// The data of an ENet connect: a joiner that is no sk2 is turned away before it says anything.
constexpr enet_uint32 ConnectMagic = 0x4E324B53; // "SK2N"
constexpr enet_uint8 ReliableChannel = 0;
constexpr enet_uint8 InputChannel = 1;
constexpr std::size_t ChannelCount = 2;
// What ENet may hold for a peer in packets not yet handed over.
constexpr std::size_t MaxWaitingData = 64 * 1024;
constexpr int ServiceIntervalMs = 5;
constexpr int MaxEventsPerService = 256;
// LAN answers a hosting program gives per second at most, however many probes arrive.
constexpr int MaxLanAnswersPerSecond = 10;

void InitializeENet()
{
    // ENet's global set-up, once per process; on Linux it holds no state, and it is never undone.
    static const int ready = enet_initialize();
    if (ready != 0)
        throw std::runtime_error("ENet cannot be initialized");
}

bool SameAddress(const ENetAddress &a, const ENetAddress &b)
{
    return a.host == b.host && a.port == b.port;
}

QString SocketFaultText(int error, const QString &name, std::uint16_t port)
{
    switch (error) {
    case ECONNREFUSED:
        return NothingAnswersText(name, port);
    case ENETUNREACH:
    case EHOSTUNREACH:
        return UnreachableText(name);
    default:
        return NetworkFailedText();
    }
}

} // namespace

// The transport being serviced, for ENet's intercept callback, which carries no context of its own.
// Set only while enet_host_service runs on this thread.
struct InterceptScope
{
    static thread_local Transport *current;

    explicit InterceptScope(Transport *transport)
        : previous(current)
    {
        current = transport;
    }
    ~InterceptScope() { current = previous; }
    InterceptScope(const InterceptScope &) = delete;
    InterceptScope &operator=(const InterceptScope &) = delete;

    static int ENET_CALLBACK call(ENetHost *host, ENetEvent *)
    {
        return current ? current->intercept(host) : 0;
    }

    Transport *previous;
};

thread_local Transport *InterceptScope::current = nullptr;

Transport::Transport(HelloMessage own, QObject *parent)
    : QObject(parent)
    , m_own(std::move(own))
{
    m_serviceTimer.setInterval(ServiceIntervalMs);
    connect(&m_serviceTimer, &QTimer::timeout, this, &Transport::service);
    m_joinTimer.setSingleShot(true);
    m_joinTimer.setInterval(JoinSeconds * 1000);
    connect(&m_joinTimer, &QTimer::timeout, this, [this] {
        if (m_state == State::Resolving || m_state == State::Joining)
            fail(NoAnswerInTimeText(m_joinName, m_joinPort, m_joinTimer.interval() / 1000));
    });
    m_answerWindow.start();
}

Transport::~Transport()
{
    if (m_lookupId >= 0)
        QHostInfo::abortHostLookup(m_lookupId);
    closeLink(true);
}

bool Transport::host(std::uint16_t port, const QString &bindAddress)
{
    if (m_state != State::Idle) {
        m_error = NetworkFailedText();
        return false;
    }
    InitializeENet();
    ENetAddress address{ENET_HOST_ANY, port};
    if (!bindAddress.isEmpty() &&
        enet_address_set_host_ip(&address, bindAddress.toLatin1().constData()) != 0) {
        m_error = UnreachableText(bindAddress);
        return false;
    }
    errno = 0;
    ENetHost *host = enet_host_create(&address, 1, ChannelCount, 0, 0);
    if (!host) {
        m_error = errno == EADDRINUSE || errno == EACCES ? PortInUseText(port) : NetworkFailedText();
        return false;
    }
    start(host);
    m_state = State::Hosting;
    return true;
}

void Transport::join(const QString &hostName, std::uint16_t port)
{
    if (m_state != State::Idle)
        return;
    m_joiner = true;
    m_joinName = hostName.trimmed();
    m_joinPort = port;
    m_state = State::Resolving;
    m_joinTimer.start();
    m_lookupId = QHostInfo::lookupHost(m_joinName, this, &Transport::resolved);
}

void Transport::resolved(const QHostInfo &info)
{
    m_lookupId = -1;
    if (m_state != State::Resolving)
        return;
    std::optional<quint32> ipv4;
    for (const QHostAddress &address : info.addresses()) {
        bool isIpv4 = false;
        const quint32 value = address.toIPv4Address(&isIpv4);
        if (isIpv4) {
            ipv4 = value;
            break;
        }
    }
    if (info.error() != QHostInfo::NoError || !ipv4) {
        fail(NameNotFoundText(m_joinName));
        return;
    }
    InitializeENet();
    ENetHost *host = enet_host_create(nullptr, 1, ChannelCount, 0, 0);
    if (!host) {
        fail(NetworkFailedText());
        return;
    }
    const ENetAddress address{qToBigEndian(*ipv4), m_joinPort};
    // The joiner's socket talks to the host alone: the system then passes nothing from elsewhere and
    // reports at once when nothing listens at the host's port.
    if (enet_socket_connect(host->socket, &address) != 0) {
        const int error = errno;
        enet_host_destroy(host);
        fail(SocketFaultText(error, m_joinName, m_joinPort));
        return;
    }
    start(host);
    m_peer = enet_host_connect(host, &address, ChannelCount, ConnectMagic);
    if (!m_peer) {
        fail(NetworkFailedText());
        return;
    }
    m_state = State::Joining;
    service();
}

void Transport::start(ENetHost *host)
{
    m_host = host;
    host->maximumPacketSize = MaxMessageSize;
    host->maximumWaitingData = MaxWaitingData;
    host->intercept = &InterceptScope::call;
    m_notifier = std::make_unique<QSocketNotifier>(host->socket, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &Transport::service);
    m_serviceTimer.start();
}

std::uint16_t Transport::port() const
{
    if (!m_host)
        return 0;
    ENetAddress address{};
    if (enet_socket_get_address(m_host->socket, &address) != 0)
        return 0;
    return address.port;
}

Traffic Transport::traffic() const
{
    Traffic traffic = m_traffic;
    if (m_host) {
        traffic.sent += m_host->totalSentData;
        traffic.received += m_host->totalReceivedData;
    }
    return traffic;
}

void Transport::service()
{
    const QPointer<Transport> alive(this);
    for (int count = 0; count < MaxEventsPerService && m_host; ++count) {
        ENetEvent event{};
        int result = 0;
        int error = 0;
        {
            const InterceptScope scope(this);
            errno = 0;
            result = enet_host_service(m_host, &event, 0);
            error = errno;
        }
        if (result < 0) {
            socketFailed(error);
            return;
        }
        if (result == 0)
            break;
        handle(event);
        if (!alive)
            return;
    }
    if (!m_host)
        return;
    enet_host_flush(m_host);
    // ENet's counters are 32 bits wide; they are moved into ours before they could wrap.
    m_traffic.sent += m_host->totalSentData;
    m_traffic.received += m_host->totalReceivedData;
    m_host->totalSentData = 0;
    m_host->totalReceivedData = 0;
}

void Transport::socketFailed(int error)
{
    // Only a joiner's socket, tied to the host's address, hears of faults on the way; the host's
    // socket answers everyone and goes on after a datagram that failed.
    if (m_state == State::Resolving || m_state == State::Joining)
        fail(SocketFaultText(error, m_joinName, m_joinPort));
    else if (m_state == State::Connected && m_joiner)
        fail(PeerLeftText());
}

void Transport::handle(const ENetEvent &event)
{
    switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
        peerConnected(event.peer, event.data);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        peerDisconnected(event.peer);
        break;
    case ENET_EVENT_TYPE_RECEIVE: {
        // Copied out first: what the packet sets off may end this transport.
        const QByteArray bytes(reinterpret_cast<const char *>(event.packet->data),
                               static_cast<qsizetype>(event.packet->dataLength));
        const bool fromPeer = event.peer == m_peer;
        enet_packet_destroy(event.packet);
        if (fromPeer)
            packetArrived(event.channelID, bytes);
        break;
    }
    case ENET_EVENT_TYPE_NONE:
        break;
    }
}

void Transport::peerConnected(ENetPeer *peer, std::uint32_t data)
{
    if (m_state == State::Hosting) {
        if (m_peer || data != ConnectMagic) {
            enet_peer_disconnect_now(peer, 0);
            return;
        }
        m_peer = peer;
    } else if (m_state != State::Joining || peer != m_peer) {
        enet_peer_disconnect_now(peer, 0);
        return;
    }
    enet_peer_timeout(m_peer, ENET_PEER_TIMEOUT_LIMIT, PeerTimeoutMs, PeerTimeoutMs);
    sendNow(m_own);
}

void Transport::peerDisconnected(ENetPeer *peer)
{
    if (peer != m_peer)
        return;
    m_peer = nullptr;
    switch (m_state) {
    case State::Hosting:
        // A player who left before the hellos were exchanged: the host waits for the next.
        m_peerHello.reset();
        break;
    case State::Joining:
        fail(NothingAnswersText(m_joinName, m_joinPort));
        break;
    case State::Connected:
        fail(PeerLeftText());
        break;
    case State::Idle:
    case State::Resolving:
    case State::Closed:
        break;
    }
}

void Transport::packetArrived(std::uint8_t channel, QByteArrayView bytes)
{
    std::optional<Message> message = ReadMessage(bytes);
    if (!message)
        return;
    const bool reliable = IsReliable(TypeOf(*message));
    if (reliable != (channel == ReliableChannel) || (!reliable && channel != InputChannel))
        return;
    if (const auto *hello = std::get_if<HelloMessage>(&*message)) {
        helloArrived(*hello);
        return;
    }
    if (m_state != State::Connected)
        return;
    if (std::holds_alternative<ByeMessage>(*message)) {
        fail(PeerLeftText());
        return;
    }
    emit received(*message);
}

void Transport::helloArrived(const HelloMessage &hello)
{
    if (hello.version != m_own.version || hello.architecture != m_own.architecture) {
        const QString text =
            VersionMismatchText(m_own.version, m_own.architecture, hello.version, hello.architecture);
        sendNow(ByeMessage{ByeReason::VersionRefused});
        if (m_state == State::Hosting) {
            // The player is turned away once the goodbye is delivered; the host goes on waiting.
            enet_peer_disconnect_later(m_peer, 0);
            m_peer = nullptr;
            emit refused(text);
        } else {
            fail(text);
        }
        return;
    }
    const bool first = !m_peerHello.has_value();
    m_peerHello = hello;
    if (!first) {
        // A later hello brings the other player's changed settings.
        if (m_state == State::Connected)
            emit received(hello);
        return;
    }
    m_state = State::Connected;
    m_joinTimer.stop();
    emit connected();
}

void Transport::send(const Message &message)
{
    if (m_state == State::Connected)
        sendNow(message);
}

void Transport::sendNow(const Message &message)
{
    if (!m_host || !m_peer)
        return;
    const QByteArray bytes = WriteMessage(message);
    const bool reliable = IsReliable(TypeOf(message));
    ENetPacket *packet =
        enet_packet_create(bytes.constData(), static_cast<std::size_t>(bytes.size()),
                           reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED);
    if (!packet)
        return;
    if (enet_peer_send(m_peer, reliable ? ReliableChannel : InputChannel, packet) != 0)
        enet_packet_destroy(packet);
    // Out at once, not at the next service: an input waits for nothing.
    enet_host_flush(m_host);
}

int Transport::intercept(ENetHost *host)
{
    const ENetAddress from = host->receivedAddress;
    if (m_peer)
        return SameAddress(from, m_peer->address) ? 0 : 1;
    const QByteArrayView datagram(reinterpret_cast<const char *>(host->receivedData),
                                  static_cast<qsizetype>(host->receivedDataLength));
    if (!IsLanProbe(datagram))
        return 0;
    if (m_state == State::Hosting) {
        if (m_answerWindow.elapsed() >= 1000) {
            m_answerWindow.restart();
            m_answersInWindow = 0;
        }
        if (m_answersInWindow < MaxLanAnswersPerSecond) {
            ++m_answersInWindow;
            QByteArray answer = WriteLanAnswer(m_lanAnswer);
            ENetBuffer buffer{};
            buffer.data = answer.data();
            buffer.dataLength = static_cast<std::size_t>(answer.size());
            enet_socket_send(host->socket, &from, &buffer, 1);
        }
    }
    return 1;
}

void Transport::fail(const QString &message)
{
    m_error = message;
    close();
    emit failed(message);
}

void Transport::close()
{
    closeLink(false);
}

void Transport::closeLink(bool destroying)
{
    m_joinTimer.stop();
    if (m_host && m_peer) {
        if (m_state == State::Connected)
            sendNow(ByeMessage{ByeReason::Leaving});
        enet_host_flush(m_host);
        enet_peer_disconnect_now(m_peer, 0);
    }
    m_peer = nullptr;
    destroyHost(destroying);
    if (m_state != State::Idle)
        m_state = State::Closed;
}

void Transport::destroyHost(bool destroying)
{
    m_serviceTimer.stop();
    if (m_notifier) {
        m_notifier->setEnabled(false);
        // The notifier may be the sender whose signal is being serviced now: then it goes once the
        // event loop is back.
        if (destroying)
            m_notifier.reset();
        else
            m_notifier.release()->deleteLater();
    }
    if (m_host) {
        m_traffic = traffic();
        enet_host_destroy(m_host);
        m_host = nullptr;
    }
}

} // namespace sk2::net
