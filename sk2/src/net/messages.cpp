// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/messages.h"

#include "net/wire.h"

#include <QSysInfo>

#include <cstring>
#include <limits>
#include <type_traits>

namespace sk2::net {

namespace {

// The largest step a message may carry; the step readers and the inputs count check keep every
// step within it.
constexpr std::int32_t MaxStep = std::numeric_limits<StepNumber>::max();

// A message's type byte is its place among the alternatives of Message, counted from 1.
template<MessageType type, typename Body>
constexpr bool TypeMatches = std::is_same_v<std::variant_alternative_t<std::size_t(type) - 1, Message>, Body>;
// The build fails unless the enum values line up with the variant's alternatives, which TypeOf and
// ReadMessage both rely on.
static_assert(TypeMatches<MessageType::Hello, HelloMessage> &&
              TypeMatches<MessageType::Inputs, InputsMessage> && TypeMatches<MessageType::Bye, ByeMessage> &&
              std::variant_size_v<Message> == std::size_t(MessageType::Bye));

// A number read, kept only when it lies in low..high; otherwise the reading fails.
std::int32_t Ranged(ByteReader &in, std::int32_t low, std::int32_t high)
{
    // The value is returned even when out of range; the failure is carried only by the reader's
    // state.
    const std::int32_t value = in.i32();
    if (value < low || value > high)
        in.fail();
    return value;
}

std::int32_t Step(ByteReader &in)
{
    // Steps are never negative on the wire.
    return Ranged(in, 0, MaxStep);
}

std::int32_t Race(ByteReader &in)
{
    return Ranged(in, MinRaces, MaxRaces);
}

std::int32_t Player(ByteReader &in)
{
    // Player numbers are 1 or 2, as in pause and resume messages.
    return Ranged(in, 1, 2);
}

// --- writers ---

void Write(ByteWriter &out, const PlayerSetup &player)
{
    // Each writer puts its fields down in exactly the order the matching reader below takes them.
    out.text(player.name, MaxPlayerNameBytes);
    out.i32(player.deviceKind);
    out.i32(player.skill);
    out.i32(player.topSpeed);
}

void Write(ByteWriter &out, const HelloMessage &hello)
{
    out.text(hello.version, MaxVersionBytes);
    out.text(hello.architecture, MaxVersionBytes);
    Write(out, hello.player);
}

void Write(ByteWriter &out, const MatchSetupMessage &message)
{
    const MatchSetup &setup = message.setup;
    // The count fits in one byte because a sound set-up holds at most MaxTrackSlots tracks.
    out.u8(static_cast<std::uint8_t>(setup.tracks.size()));
    for (const TTrackRec &track : setup.tracks)
        out.bytes(QByteArrayView(reinterpret_cast<const char *>(&track), TrackRecordSize));
    out.i32(setup.laps);
    out.i32(setup.races);
    // The flag is sent as a 0 or 1 byte and read back with flag().
    out.u8(setup.cycleTracks ? 1 : 0);
    out.i32(setup.screenSize);
    for (const PlayerSetup &player : setup.players)
        Write(out, player);
    out.u64(setup.seed);
    out.i32(setup.inputDelay);
}

void Write(ByteWriter &out, const StartMessage &start)
{
    out.i32(start.race);
}

void Write(ByteWriter &out, const InputsMessage &message)
{
    out.i32(message.race);
    out.i32(message.first);
    // One byte counts the inputs, each sent as its bits byte; ReadInputs refuses counts above
    // MaxInputsPerMessage.
    out.u8(static_cast<std::uint8_t>(message.inputs.size()));
    for (const StepInput input : message.inputs)
        out.u8(input.bits);
    out.i32(message.ack);
    out.i32(message.step);
    out.i16(message.advantage);
}

void Write(ByteWriter &out, const HashMessage &message)
{
    out.i32(message.race);
    out.i32(message.step);
    out.u64(message.hash);
}

void Write(ByteWriter &out, const PauseMessage &message)
{
    out.i32(message.player);
}

void Write(ByteWriter &out, const ResumeMessage &message)
{
    out.i32(message.player);
}

void Write(ByteWriter &out, const ResultsMessage &message)
{
    out.i32(message.race);
    out.i32(message.finalStep);
    out.u64(message.finalHash);
    // Each player's fields are sent together in turn (bonus, score, lap count, lap times), not
    // field by field across both players.
    for (int player = 0; player < 2; ++player) {
        out.i32(message.bonus[static_cast<std::size_t>(player)]);
        out.i32(message.score[static_cast<std::size_t>(player)]);
        const std::vector<std::int32_t> &times = message.lapTimes[static_cast<std::size_t>(player)];
        out.u8(static_cast<std::uint8_t>(times.size()));
        for (const std::int32_t time : times)
            out.i32(time);
    }
}

void Write(ByteWriter &out, const ByeMessage &message)
{
    // The reason goes as one byte; ReadBye refuses any value above VersionRefused.
    out.u8(static_cast<std::uint8_t>(message.reason));
}

// --- readers: each reads the fields after the type byte ---

PlayerSetup ReadPlayer(ByteReader &in)
{
    PlayerSetup player;
    player.name = in.text(MaxPlayerNameBytes);
    player.deviceKind = in.i32();
    player.skill = in.i32();
    player.topSpeed = in.i32();
    // The same check as the local form's is applied, so a received player is held to the ranges
    // the sender's form offers.
    if (!PlayerSetupFault(player).isEmpty())
        in.fail();
    return player;
}

HelloMessage ReadHello(ByteReader &in)
{
    HelloMessage hello;
    hello.version = in.text(MaxVersionBytes);
    hello.architecture = in.text(MaxVersionBytes);
    // An empty version or architecture fails the reading; the player is still read so that the
    // fields stay in step.
    if (hello.version.isEmpty() || hello.architecture.isEmpty())
        in.fail();
    hello.player = ReadPlayer(in);
    return hello;
}

MatchSetupMessage ReadMatchSetup(ByteReader &in)
{
    MatchSetupMessage message;
    MatchSetup &setup = message.setup;
    const int trackCount = in.u8();
    // The count and the bytes left are checked before any record is copied, so every copy has a
    // whole record to read; on failure it returns at once, since what follows could not be read in
    // place.
    if (trackCount < 1 || trackCount > MaxTrackSlots || in.remaining() < trackCount * TrackRecordSize) {
        in.fail();
        return message;
    }
    setup.tracks.resize(static_cast<std::size_t>(trackCount));
    for (TTrackRec &track : setup.tracks) {
        const QByteArrayView record = in.bytes(TrackRecordSize);
        std::memcpy(&track, record.data(), sizeof track);
    }
    setup.laps = in.i32();
    setup.races = in.i32();
    setup.cycleTracks = in.flag();
    setup.screenSize = in.i32();
    for (PlayerSetup &player : setup.players)
        player = ReadPlayer(in);
    setup.seed = in.u64();
    setup.inputDelay = in.i32();
    // The whole set-up is checked only when every field was read, so defaults left by a failed
    // read are never judged.
    if (in.ok() && !MatchSetupFault(setup).isEmpty())
        in.fail();
    return message;
}

StartMessage ReadStart(ByteReader &in)
{
    return StartMessage{Race(in)};
}

InputsMessage ReadInputs(ByteReader &in)
{
    InputsMessage message;
    message.race = Race(in);
    message.first = Step(in);
    const int count = in.u8();
    // The first step is known good before it takes part in the sum.
    if (!in.ok() || count > MaxInputsPerMessage || count > MaxStep - message.first) {
        in.fail();
        return message;
    }
    const QByteArrayView bits = in.bytes(count);
    message.inputs.reserve(static_cast<std::size_t>(bits.size()));
    for (const char byte : bits) {
        const auto value = static_cast<std::uint8_t>(byte);
        // A byte with bits outside InputBitsMask fails the reading, though it is still stored and
        // the loop goes on.
        if ((value & ~InputBitsMask) != 0)
            in.fail();
        message.inputs.push_back(StepInput{value});
    }
    message.ack = Step(in);
    message.step = Step(in);
    message.advantage = in.i16();
    return message;
}

HashMessage ReadHash(ByteReader &in)
{
    HashMessage message;
    message.race = Race(in);
    message.step = Step(in);
    message.hash = in.u64();
    return message;
}

ResultsMessage ReadResults(ByteReader &in)
{
    ResultsMessage message;
    message.race = Race(in);
    message.finalStep = Step(in);
    message.finalHash = in.u64();
    for (std::size_t player = 0; player < 2; ++player) {
        // Bonus and score each lie in 0..MaxScore; a fault fails the reading but the fields are
        // still read in order.
        message.bonus[player] = Ranged(in, 0, MaxScore);
        message.score[player] = Ranged(in, 0, MaxScore);
        const int count = in.u8();
        // The lap count is bounded before any lap time is read, and a bad count ends the reading
        // at once.
        if (count > MaxLapTimes) {
            in.fail();
            return message;
        }
        for (int lap = 0; lap < count; ++lap)
            message.lapTimes[player].push_back(Ranged(in, 1, MaxLapTime));
    }
    return message;
}

ByeMessage ReadBye(ByteReader &in)
{
    const std::uint8_t reason = in.u8();
    // VersionRefused is the highest reason accepted; any larger byte fails the reading.
    if (reason > static_cast<std::uint8_t>(ByeReason::VersionRefused))
        in.fail();
    return ByeMessage{static_cast<ByeReason>(reason)};
}

std::optional<Message> ReadBody(MessageType type, ByteReader &in)
{
    // Each type gets its own reader; pause and resume carry only a player number.
    switch (type) {
    case MessageType::Hello:
        return ReadHello(in);
    case MessageType::MatchSetup:
        return ReadMatchSetup(in);
    case MessageType::Start:
        return ReadStart(in);
    case MessageType::Inputs:
        return ReadInputs(in);
    case MessageType::Hash:
        return ReadHash(in);
    case MessageType::Pause:
        return PauseMessage{Player(in)};
    case MessageType::Resume:
        return ResumeMessage{Player(in)};
    case MessageType::Results:
        return ReadResults(in);
    case MessageType::Bye:
        return ReadBye(in);
    }
    // Reached only for a type that no case names; ReadMessage refuses such types before calling.
    return std::nullopt;
}

} // namespace

QString BuildArchitecture()
{
    // The CPU architecture the program was built for, exchanged in the hello message beside the
    // version.
    return QSysInfo::buildCpuArchitecture();
}

MessageType TypeOf(const Message &message)
{
    // The variant index counts from 0 and types from 1, as the static_assert above requires.
    return static_cast<MessageType>(message.index() + 1);
}

bool IsReliable(MessageType type)
{
    // Only inputs messages go unreliably; every other type is sent reliably.
    return type != MessageType::Inputs;
}

std::optional<Message> ReadMessage(QByteArrayView packet)
{
    // Empty and oversized packets are refused before any byte is read.
    if (packet.isEmpty() || packet.size() > MaxMessageSize)
        return std::nullopt;
    ByteReader in(packet);
    const std::uint8_t type = in.u8();
    // The type byte must lie within Hello..Bye, so ReadBody only sees known types.
    if (type < static_cast<std::uint8_t>(MessageType::Hello) ||
        type > static_cast<std::uint8_t>(MessageType::Bye))
        return std::nullopt;
    std::optional<Message> message = ReadBody(static_cast<MessageType>(type), in);
    // The whole message is refused unless the reader reports it finished; the readers above mark
    // faults with fail() and rely on this check.
    if (!in.finished())
        return std::nullopt;
    return message;
}

QByteArray WriteMessage(const Message &message)
{
    ByteWriter out;
    // The type byte goes first, then the body through the matching Write overload, mirroring
    // ReadMessage.
    out.u8(static_cast<std::uint8_t>(TypeOf(message)));
    std::visit([&out](const auto &body) { Write(out, body); }, message);
    return out.data();
}

} // namespace sk2::net
