// SPDX-License-Identifier: GPL-3.0-or-later
// The connection over ENet on 127.0.0.1: host and join, the hellos and a refused version, a port in
// use, a join where nothing listens or nothing answers, LAN discovery, garbage from a third socket and
// from a peer that does not keep to the messages. Every wait is bounded and ends by itself.
#include "net/lansearch.h"
#include "net/nettexts.h"
#include "net/rollbacksession.h"
#include "net/transport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QTest>
#include <QUdpSocket>

#include <enet/enet.h>

#include <gtest/gtest.h>

#include "toyrace.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace sk2;
using namespace sk2::net;

// Every socket in these tests binds to or connects to this loopback address, so nothing goes out
// on a real network.
const QString Loopback = QStringLiteral("127.0.0.1");
constexpr int Patience = 5000; // ms, for what takes a few on this machine

// The default version and architecture are the same for every caller, so only the tests that pass
// other values produce a mismatch.
HelloMessage Hello(const QString &name, const QString &version = QStringLiteral("1.0.0"),
                   const QString &architecture = QStringLiteral("x86_64"))
{
    return {version, architecture, {name, DeviceKeyboard, SkillMedium, 10}};
}

// A transport with what it said recorded.
struct Side
{
    // All four signals are connected before the test can call host or join, so no early emission
    // is missed. The lambdas capture this, so a Side must stay where it was constructed.
    explicit Side(HelloMessage hello)
        : transport(std::make_unique<Transport>(std::move(hello)))
    {
        QObject::connect(transport.get(), &Transport::connected, [this] { connected = true; });
        QObject::connect(transport.get(), &Transport::received,
                         [this](const Message &message) { received.push_back(message); });
        QObject::connect(transport.get(), &Transport::failed,
                         [this](const QString &message) { failures.append(message); });
        QObject::connect(transport.get(), &Transport::refused,
                         [this](const QString &message) { refusals.append(message); });
    }

    // The transport is held by pointer, so a test can destroy it alone, as when the program ends,
    // while the recorded lists stay readable.
    std::unique_ptr<Transport> transport;
    bool connected = false;
    std::vector<Message> received;
    QStringList failures;
    QStringList refusals;
};

// qWaitFor runs the event loop while it waits, so both transports keep working. It returns false
// when the time runs out before the condition holds.
bool WaitFor(const std::function<bool()> &condition, int milliseconds = Patience)
{
    return QTest::qWaitFor(condition, milliseconds);
}

// A UDP port on the loopback address where nothing listens. It lies below the range from which the
// system hands out ports to sockets bound to port 0, so no other test running meanwhile is given it.
std::uint16_t UnusedPort()
{
    // 32768 is used when the range file cannot be read.
    int firstEphemeral = 32768;
    QFile range(QStringLiteral("/proc/sys/net/ipv4/ip_local_port_range"));
    if (range.open(QIODevice::ReadOnly))
        firstEphemeral = range.readAll().simplified().split(' ').value(0).toInt();
    // Up to 4000 ports below the ephemeral start are tried, never below 1024. For example, with
    // 32768 the draws lie between 28768 and 32767, since the upper bound of bounded() is excluded.
    const int low = std::max(1024, firstEphemeral - 4000);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto port = static_cast<std::uint16_t>(
            QRandomGenerator::global()->bounded(low, std::max(low + 1, firstEphemeral)));
        QUdpSocket probe;
        // A successful bind shows nothing holds the port. The probe socket closes as it goes out
        // of scope, so the port is free again when it is returned.
        if (probe.bind(QHostAddress::LocalHost, port))
            return port;
    }
    // 0 is returned after 100 taken ports; the caller asserts against it.
    return 0;
}

class TransportTest : public testing::Test
{
protected:
    // Each test gets a fresh pair of sides whose hellos agree on version and architecture.
    Side host{Hello(QStringLiteral("Anna"))};
    Side joiner{Hello(QStringLiteral("Bo"))};

    void connectBoth()
    {
        // Port 0 lets the system choose a free port, which the joiner then reads back through
        // port().
        ASSERT_TRUE(host.transport->host(0, Loopback)) << host.transport->error().toStdString();
        joiner.transport->join(Loopback, host.transport->port());
        // The test waits for both flags, because each side reports connected on its own. On a
        // timeout, the joiner's failures explain why.
        ASSERT_TRUE(WaitFor([this] { return host.connected && joiner.connected; }))
            << joiner.failures.join(u'\n').toStdString();
    }
};

TEST_F(TransportTest, HostAndJoinExchangeHellosThenMessagesOnTheirChannels)
{
    connectBoth();
    EXPECT_EQ(host.transport->state(), Transport::State::Connected);
    EXPECT_EQ(host.transport->peerHello()->player.name, QStringLiteral("Bo"));
    EXPECT_EQ(joiner.transport->peerHello()->player.name, QStringLiteral("Anna"));

    MatchSetup setup;
    setup.tracks = {DefaultTrack()};
    // The players in the setup come from the two hellos, so the setup describes the connection it
    // travels over.
    setup.players = {host.transport->ownHello().player, joiner.transport->ownHello().player};
    setup.seed = 42;
    host.transport->send(MatchSetupMessage{setup});
    // The joiner is expected to receive the setup and then the start, in the order sent;
    // received[0] and received[1] are checked by position.
    host.transport->send(StartMessage{1});
    InputsMessage inputs{1, 0, {StepInput{InputUp}, StepInput{InputUp | InputLeft}}, 0, 2, 0};
    // The inputs go the other way, from joiner to host, so both directions and both channels carry
    // traffic.
    joiner.transport->send(inputs);
    ASSERT_TRUE(WaitFor([this] { return joiner.received.size() == 2 && !host.received.empty(); }));
    EXPECT_EQ(joiner.received[0], Message(MatchSetupMessage{setup}));
    EXPECT_EQ(joiner.received[1], Message(StartMessage{1}));
    EXPECT_EQ(host.received[0], Message(inputs));
}

TEST_F(TransportTest, TwoRollbackSessionsOverTheConnectionRunTheSameRace)
{
    connectBoth();
    // A single clock gives both sessions the same millisecond time base, which is what they are
    // given when created and on every receive and advance.
    QElapsedTimer clock;
    clock.start();
    struct Player
    {
        toy::Race race;
        std::unique_ptr<RollbackSession<toy::Race>> session;
        std::vector<ConfirmedStep> confirmed;
    };
    Player players[2];
    Transport *links[2] = {host.transport.get(), joiner.transport.get()};
    for (int index = 0; index < 2; ++index) {
        Player &player = players[index];
        Transport *link = links[index];
        // The player numbers follow the index, so the host is player 1 and the joiner player 2.
        // Each session's outgoing messages go straight to its own transport.
        player.session = std::make_unique<RollbackSession<toy::Race>>(
            player.race, RollbackOptions{index + 1, 1, 1},
            [link](const Message &message) { link->send(message); }, clock.elapsed());
        // Every confirmed step is recorded, so the two sides can be compared step by step
        // afterwards.
        player.session->engine().setConfirmedListener(
            [&player](const ConfirmedStep &step) { player.confirmed.push_back(step); });
        // Each transport delivers its messages to its own session, stamped with the shared clock.
        QObject::connect(link, &Transport::received, [&player, &clock](const Message &message) {
            player.session->receive(clock.elapsed(), message);
        });
    }
    // Both tick at 60 Hz on the event loop, each with inputs of its own that change now and then.
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    // A precise 16 ms timer gives about 60 ticks a second, and each tick advances both sessions
    // once.
    ticker.setInterval(16);
    int tick = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++tick;
        // The host's input changes every 7 ticks and the joiner's every 5, so each side's
        // predictions of the other are sometimes wrong. For example, tick 14 gives 14 / 7 = 2 for
        // the host and 14 / 5 * 3 = 6 for the joiner, before the mask.
        players[0].session->advance(clock.elapsed(),
                                    StepInput{static_cast<std::uint8_t>((tick / 7) & InputBitsMask)});
        players[1].session->advance(clock.elapsed(),
                                    StepInput{static_cast<std::uint8_t>((tick / 5 * 3) & InputBitsMask)});
    });
    ticker.start();
    constexpr std::size_t Steps = 150;
    // At 60 Hz, 150 steps take about 2.5 s of ticking; the 10 s bound leaves room for the round
    // trips.
    ASSERT_TRUE(
        WaitFor([&] { return players[0].confirmed.size() >= Steps && players[1].confirmed.size() >= Steps; },
                10'000));
    ticker.stop();
    for (std::size_t step = 0; step < Steps; ++step) {
        ASSERT_EQ(players[0].confirmed[step].inputs, players[1].confirmed[step].inputs) << "step " << step;
        ASSERT_EQ(players[0].confirmed[step].hashAfter, players[1].confirmed[step].hashAfter)
            << "step " << step;
    }
    EXPECT_EQ(players[0].session->engine().ending(), Ending::None);
    EXPECT_EQ(players[1].session->engine().ending(), Ending::None);
    // The hashes crossed the reliable channel and were compared on both sides.
    EXPECT_GE(players[0].session->engine().lastAgreedStep(), 90);
    EXPECT_GE(players[1].session->engine().lastAgreedStep(), 90);
    EXPECT_TRUE(host.failures.isEmpty() && joiner.failures.isEmpty());
}

TEST_F(TransportTest, APlayerWhoClosesHasLeftForTheOther)
{
    connectBoth();
    // close() is the orderly way out: the host reports its peer as gone, and the side that closed
    // reports no failure of its own.
    joiner.transport->close();
    ASSERT_TRUE(WaitFor([this] { return !host.failures.isEmpty(); }));
    EXPECT_EQ(host.failures, QStringList{PeerLeftText()});
    EXPECT_EQ(host.transport->state(), Transport::State::Closed);
    EXPECT_TRUE(joiner.failures.isEmpty());
}

TEST_F(TransportTest, APlayerWhoseProgramEndsHasLeftForTheOther)
{
    connectBoth();
    // Destroying the transport without calling close() must still reach the host as the same
    // "player has left" text.
    joiner.transport.reset();
    ASSERT_TRUE(WaitFor([this] { return !host.failures.isEmpty(); }));
    EXPECT_EQ(host.failures, QStringList{PeerLeftText()});
}

struct Mismatch
{
    const char *version;
    const char *architecture;
};

void PrintTo(const Mismatch &mismatch, std::ostream *out)
{
    *out << mismatch.version << " on " << mismatch.architecture;
}

class TransportVersions : public testing::TestWithParam<Mismatch>
{
};

TEST_P(TransportVersions, AJoinerOfAnotherVersionOrMachineIsRefusedNamingBoth)
{
    // The parameters are plain C strings, turned into QString here for the hello and for the
    // expected texts.
    const QString version = QString::fromLatin1(GetParam().version);
    const QString architecture = QString::fromLatin1(GetParam().architecture);
    // These are local sides rather than the fixture's, so the joiner can carry the mismatched
    // hello.
    Side host(Hello(QStringLiteral("Anna")));
    Side joiner(Hello(QStringLiteral("Bo"), version, architecture));
    ASSERT_TRUE(host.transport->host(0, Loopback));
    joiner.transport->join(Loopback, host.transport->port());
    // The test waits for both outcomes: the failure on the joiner's side and the refusal on the
    // host's side.
    ASSERT_TRUE(WaitFor([&] { return !joiner.failures.isEmpty() && !host.refusals.isEmpty(); }));
    // Each side's text lists its own version and architecture first and the other's second, so the
    // two texts hold the same four values in swapped order.
    EXPECT_EQ(joiner.failures, QStringList{VersionMismatchText(version, architecture, QStringLiteral("1.0.0"),
                                                               QStringLiteral("x86_64"))});
    EXPECT_EQ(host.refusals, QStringList{VersionMismatchText(
                                 QStringLiteral("1.0.0"), QStringLiteral("x86_64"), version, architecture)});
    // Both programs appear in the form "sk2 <version> on <architecture>", so the player can see
    // which side differs.
    EXPECT_TRUE(joiner.failures[0].contains(QStringLiteral("sk2 1.0.0 on x86_64")));
    EXPECT_TRUE(joiner.failures[0].contains(QStringLiteral("sk2 %1 on %2").arg(version, architecture)));
    EXPECT_FALSE(host.connected);
    EXPECT_FALSE(joiner.connected);

    // The host goes on hosting, and a player of its own version gets in.
    EXPECT_EQ(host.transport->state(), Transport::State::Hosting);
    // A third side with a matching hello shows that the host still takes a player after refusing
    // one.
    Side second(Hello(QStringLiteral("Cy")));
    second.transport->join(Loopback, host.transport->port());
    ASSERT_TRUE(WaitFor([&] { return host.connected && second.connected; }));
    EXPECT_EQ(host.transport->peerHello()->player.name, QStringLiteral("Cy"));
}

// The three cases cover a different version only, a different architecture only, and both at once.
INSTANTIATE_TEST_SUITE_P(Mismatches, TransportVersions,
                         testing::Values(Mismatch{"1.1.0", "x86_64"}, Mismatch{"1.0.0", "arm64"},
                                         Mismatch{"0.9", "i386"}));

TEST(Transport, APortInUseIsSaidPlainly)
{
    Transport first(Hello(QStringLiteral("Anna")));
    ASSERT_TRUE(first.host(0, Loopback));
    Transport second(Hello(QStringLiteral("Bo")));
    // The first transport holds the port, so hosting on it again fails. The error names the port,
    // and the second transport stays Idle.
    EXPECT_FALSE(second.host(first.port(), Loopback));
    EXPECT_EQ(second.error(), PortInUseText(first.port()));
    EXPECT_EQ(second.state(), Transport::State::Idle);
}

TEST(Transport, AJoinWhereNothingListensIsSaidAtOnce)
{
    const std::uint16_t port = UnusedPort();
    // A 0 from UnusedPort means no free port was found, so the test stops here.
    ASSERT_NE(port, 0);
    Side joiner(Hello(QStringLiteral("Bo")));
    joiner.transport->join(Loopback, port);
    // Well before the join would give up: the system reports that nothing listens there.
    ASSERT_TRUE(WaitFor([&] { return !joiner.failures.isEmpty(); }, Transport::JoinSeconds * 1000 / 2));
    // The failure names the address and port, as NothingAnswersText formats them.
    EXPECT_EQ(joiner.failures, QStringList{NothingAnswersText(Loopback, port)});
    EXPECT_EQ(joiner.transport->state(), Transport::State::Closed);
}

TEST(Transport, AJoinThatHearsNothingGivesUpInTime)
{
    // Something holds the port and reads, but never answers.
    QUdpSocket silent;
    // The socket binds but is never read, so the joiner's datagrams stay queued in it.
    ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
    Side joiner(Hello(QStringLiteral("Bo")));
    // A 2000 ms timeout keeps the test short; the failure text states it as 2 seconds.
    joiner.transport->setJoinTimeout(2000);
    joiner.transport->join(Loopback, silent.localPort());
    ASSERT_TRUE(WaitFor([&] { return !joiner.failures.isEmpty(); }));
    EXPECT_EQ(joiner.failures, QStringList{NoAnswerInTimeText(Loopback, silent.localPort(), 2)});
    // Queued datagrams show the join did reach the port, so the failure comes from the silence and
    // not from never sending.
    EXPECT_TRUE(silent.hasPendingDatagrams());
}

TEST(Transport, ANameThatGivesNoAddressIsSaid)
{
    Side joiner(Hello(QStringLiteral("Bo")));
    // Joining an empty host name fails with a text that names the empty name.
    joiner.transport->join(QString(), DefaultPort);
    ASSERT_TRUE(WaitFor([&] { return !joiner.failures.isEmpty(); }));
    EXPECT_EQ(joiner.failures, QStringList{NameNotFoundText(QString())});
}

TEST(Transport, AHostWaitingForAPlayerAnswersLanProbesWithItsPlayerAndTrack)
{
    Side host(Hello(QStringLiteral("Anna")));
    // The answer is set before hosting starts, so the host can answer the very first probe.
    host.transport->setLanAnswer({QStringLiteral("Anna"), QStringLiteral("My First Track")});
    ASSERT_TRUE(host.transport->host(0, Loopback));
    LanSearch search;
    std::vector<FoundGame> found;
    QObject::connect(&search, &LanSearch::found, [&](const FoundGame &game) { found.push_back(game); });
    // The search is given the host's port and loopback as its only address, so this host is the
    // one expected to answer.
    ASSERT_TRUE(search.start(host.transport->port(), {QHostAddress::LocalHost}));
    ASSERT_TRUE(WaitFor([&] { return !found.empty(); }));
    EXPECT_EQ(found[0].address, QHostAddress(QHostAddress::LocalHost));
    EXPECT_EQ(found[0].port, host.transport->port());
    EXPECT_EQ(found[0].answer.playerName, QStringLiteral("Anna"));
    EXPECT_EQ(found[0].answer.trackName, QStringLiteral("My First Track"));
    // Probes do not count as ENet's: the host still takes a player.
    Side joiner(Hello(QStringLiteral("Bo")));
    joiner.transport->join(Loopback, host.transport->port());
    EXPECT_TRUE(WaitFor([&] { return host.connected && joiner.connected; }));
}

TEST_F(TransportTest, AHostWithAPlayerNoLongerAnswersProbes)
{
    // The answer is set as in the test above, so having a player is the only difference that could
    // silence the first host.
    host.transport->setLanAnswer({QStringLiteral("Anna"), QStringLiteral("Oval")});
    connectBoth();
    // A second host still waiting answers the same probe round: once its answer is in and the first
    // host has taken in the probe, an answer of the first would be there too.
    Side other(Hello(QStringLiteral("Cy")));
    ASSERT_TRUE(other.transport->host(0, Loopback));
    QUdpSocket prober;
    ASSERT_TRUE(prober.bind(QHostAddress::LocalHost, 0));
    // The received byte count is taken before probing. The wait below can then tell when the first
    // host has taken in at least a probe's worth of bytes.
    const std::uint64_t before = host.transport->traffic().received;
    prober.writeDatagram(LanProbe(), QHostAddress::LocalHost, host.transport->port());
    prober.writeDatagram(LanProbe(), QHostAddress::LocalHost, other.transport->port());
    ASSERT_TRUE(WaitFor([&] {
        return prober.hasPendingDatagrams() &&
               host.transport->traffic().received >= before + std::uint64_t(LanProbe().size());
    }));
    // Every datagram must come from the other host; exactly one answer means the first host stayed
    // silent.
    int answers = 0;
    while (prober.hasPendingDatagrams()) {
        const QNetworkDatagram answer = prober.receiveDatagram();
        EXPECT_EQ(answer.senderPort(), other.transport->port());
        ++answers;
    }
    EXPECT_EQ(answers, 1);
}

TEST_F(TransportTest, GarbageFromAThirdSocketIsIgnored)
{
    connectBoth();
    QUdpSocket third;
    ASSERT_TRUE(third.bind(QHostAddress::LocalHost, 0));
    // A fixed seed makes the garbage the same on every run, so a failure can be reproduced.
    QRandomGenerator random(23);
    const auto garbage = [&] {
        // Each datagram is 1 to 1499 bytes long, since the upper bound of bounded() is excluded,
        // with every byte drawn at random.
        QByteArray bytes(int(random.bounded(1, 1500)), '\0');
        for (char &byte : bytes)
            byte = static_cast<char>(random.bounded(256));
        // Now and then what looks like ENet's own header, or a whole message of ours.
        if (random.bounded(4) == 0)
            bytes.replace(0, 4, QByteArray("\x80\x00\x12\x34", 4));
        if (random.bounded(8) == 0)
            bytes = WriteMessage(ByeMessage{});
        return bytes;
    };
    // There are forty rounds, each made of ten pairs of garbage datagrams and then one hash
    // message from the joiner.
    constexpr int Inputs = 40;
    for (int round = 0; round < Inputs; ++round) {
        for (int burst = 0; burst < 10; ++burst) {
            third.writeDatagram(garbage(), QHostAddress::LocalHost, host.transport->port());
            third.writeDatagram(garbage(), QHostAddress::LocalHost, joiner.transport->port());
        }
        // The step grows by 30 each round and the hash is the round number, so every message is
        // distinct. Order and completeness can then be checked by position.
        joiner.transport->send(HashMessage{1, 30 * (round + 1), std::uint64_t(round)});
        // Waiting 1 ms lets the event loop run between rounds, so the transports keep working
        // under the garbage.
        QTest::qWait(1);
    }
    ASSERT_TRUE(WaitFor([this] { return host.received.size() == Inputs; }));
    for (int round = 0; round < Inputs; ++round)
        EXPECT_EQ(host.received[std::size_t(round)],
                  Message(HashMessage{1, 30 * (round + 1), std::uint64_t(round)}));
    EXPECT_TRUE(host.failures.isEmpty());
    EXPECT_TRUE(joiner.failures.isEmpty());
    // The host sent nothing, so anything the joiner received would be garbage taken as a message.
    EXPECT_TRUE(joiner.received.empty());
}

// An ENet peer of its own that sends whatever the test likes.
class RawPeer
{
public:
    explicit RawPeer(std::uint16_t port, enet_uint32 connectData)
    {
        // The ENet client host has no bound address, room for one peer and two channels, and no
        // bandwidth limits.
        m_host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{};
        enet_address_set_host_ip(&address, "127.0.0.1");
        address.port = port;
        // The connect data goes out with the connect request; the two TransportPeer tests show the
        // host accepts or turns away a peer by this value.
        m_peer = enet_host_connect(m_host, &address, 2, connectData);
    }
    ~RawPeer() { enet_host_destroy(m_host); }
    RawPeer(const RawPeer &) = delete;
    RawPeer &operator=(const RawPeer &) = delete;

    // Services the host once; true when the peer is connected.
    bool service()
    {
        ENetEvent event;
        // A zero timeout polls without blocking. The loop drains every pending event and destroys
        // each received packet, since ENet leaves freeing it to the caller.
        while (enet_host_service(m_host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT)
                m_connected = true;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT)
                m_connected = false;
            if (event.type == ENET_EVENT_TYPE_RECEIVE)
                enet_packet_destroy(event.packet);
        }
        return m_connected;
    }

    void send(enet_uint8 channel, const QByteArray &bytes, enet_uint32 flags)
    {
        // ENet takes over the packet once it is queued, and the flush sends it now rather than at
        // the next service call.
        enet_peer_send(m_peer, channel,
                       enet_packet_create(bytes.constData(), std::size_t(bytes.size()), flags));
        enet_host_flush(m_host);
    }

private:
    ENetHost *m_host = nullptr;
    ENetPeer *m_peer = nullptr;
    bool m_connected = false;
};

// This is the connect data the host accepts; a RawPeer sending 0 instead is turned away in the
// test below.
constexpr enet_uint32 Sk2Connect = 0x4E324B53;

TEST(TransportPeer, WhatAPeerSendsOutOfShapeOrOutOfTurnIsDropped)
{
    Side host(Hello(QStringLiteral("Anna")));
    ASSERT_TRUE(host.transport->host(0, Loopback));
    RawPeer peer(host.transport->port(), Sk2Connect);
    // At this point the connection exists only at the ENet level; no hello has been exchanged yet.
    ASSERT_TRUE(WaitFor([&] { return peer.service(); }));
    const HashMessage hash{1, 30, 7};
    // Before the hello: a message of ours, garbage, an unknown type.
    peer.send(0, WriteMessage(hash), ENET_PACKET_FLAG_RELIABLE);
    peer.send(0, QByteArray("\x4E\x00\xFF", 3), ENET_PACKET_FLAG_RELIABLE);
    peer.send(0, QByteArray(3000, '\x02'), ENET_PACKET_FLAG_RELIABLE);
    // A proper hello on channel 0 is what finally lets the host connect.
    peer.send(0, WriteMessage(Hello(QStringLiteral("Bo"))), ENET_PACKET_FLAG_RELIABLE);
    ASSERT_TRUE(WaitFor([&] {
        peer.service();
        return host.connected;
    }));
    // After it: a reliable message on the inputs' channel and inputs on the reliable one are dropped,
    // the rest is taken.
    const InputsMessage inputs{1, 0, {StepInput{InputFire1}}, 0, 1, 0};
    // Channel 0 is the reliable one and channel 1 the unsequenced one. The first two packets are
    // each on the wrong channel and are dropped, and the last two are taken, hash first.
    peer.send(1, WriteMessage(hash), ENET_PACKET_FLAG_UNSEQUENCED);
    peer.send(0, WriteMessage(inputs), ENET_PACKET_FLAG_RELIABLE);
    peer.send(0, WriteMessage(hash), ENET_PACKET_FLAG_RELIABLE);
    peer.send(1, WriteMessage(inputs), ENET_PACKET_FLAG_UNSEQUENCED);
    ASSERT_TRUE(WaitFor([&] {
        peer.service();
        return host.received.size() >= 2;
    }));
    EXPECT_EQ(host.received, (std::vector<Message>{hash, inputs}));
    EXPECT_TRUE(host.failures.isEmpty());
}

TEST(TransportPeer, APeerThatIsNoSk2IsTurnedAway)
{
    Side host(Hello(QStringLiteral("Anna")));
    ASSERT_TRUE(host.transport->host(0, Loopback));
    // Connect data 0 marks this peer as a stranger.
    RawPeer stranger(host.transport->port(), 0);
    // The stranger's connection is made and dropped at once; then a player gets in.
    Side joiner(Hello(QStringLiteral("Bo")));
    ASSERT_TRUE(WaitFor([&] {
        stranger.service();
        // Any received bytes show the stranger's connect request has reached the host.
        return host.transport->traffic().received > 0;
    }));
    joiner.transport->join(Loopback, host.transport->port());
    // The stranger is serviced while the test waits, so its side of the dropped connection is
    // handled.
    ASSERT_TRUE(WaitFor([&] {
        stranger.service();
        return host.connected;
    }));
    // The peer hello is Bo's, so the stranger never took the host's place for a player.
    EXPECT_EQ(host.transport->peerHello()->player.name, QStringLiteral("Bo"));
}

} // namespace
