// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The messages two sk2 programs exchange during a network match, and their reader and writer.
//
// A message is one packet: a type byte, then its fields, little-endian. The reader treats every
// packet as a hostile file: a packet longer than MaxMessageSize, of an unknown type, cut short, with
// bytes left over, or with any field out of its range is refused as a whole (no message). Whatever it
// returns the writer writes back to the same bytes, so each message has exactly one spelling.
//
// Which messages a side may send, and when, is the business of the transport and the rollback session;
// both drop what comes out of turn.

#include "net/matchsetup.h"
#include "net/racecontract.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace sk2::net {

inline constexpr qsizetype MaxMessageSize = 4096;
// An inputs message carries at most this many steps.
inline constexpr int MaxInputsPerMessage = 32;
inline constexpr int MaxVersionBytes = 64;
inline constexpr std::int32_t MaxScore = 1'000'000;
inline constexpr int MaxLapTimes = MaxLaps;
inline constexpr std::int32_t MaxLapTime = 24 * 3600 * 1000;

enum class MessageType : std::uint8_t {
    Hello = 1,
    MatchSetup = 2,
    Start = 3,
    Inputs = 4,
    Hash = 5,
    Pause = 6,
    Resume = 7,
    Results = 8,
    Bye = 9,
};

// The machine a hello names: the processor architecture the program was built for ("x86_64").
QString BuildArchitecture();

// The first message of each side: which program it is, where it runs, and its player. Each side may
// send it again later with its player's changed settings.
struct HelloMessage
{
    QString version;      // the program's version, "1.0.0"
    QString architecture; // the machine's, "x86_64"
    PlayerSetup player;

    friend bool operator==(const HelloMessage &, const HelloMessage &) = default;
};

// The host's choices for the match; sent again whenever the host changes them on its form.
struct MatchSetupMessage
{
    MatchSetup setup;

    friend bool operator==(const MatchSetupMessage &, const MatchSetupMessage &) = default;
};

// The host starts race number `race` (1-based) of the match.
struct StartMessage
{
    std::int32_t race = 1;

    friend bool operator==(const StartMessage &, const StartMessage &) = default;
};

// The sender's own inputs for steps first .. first + inputs.size() - 1 of race `race`, with what the
// sender knows: how many of the receiver's inputs it holds (ack), the step it runs next (step), and how
// far ahead of the receiver it finds itself, in sixteenths of a step (advantage).
struct InputsMessage
{
    std::int32_t race = 1;
    StepNumber first = 0;
    std::vector<StepInput> inputs;
    StepNumber ack = 0;
    StepNumber step = 0;
    std::int16_t advantage = 0;

    friend bool operator==(const InputsMessage &, const InputsMessage &) = default;
};

// The sender's state hash after `step` steps of race `race`, once the inputs of those steps are
// confirmed on its side.
struct HashMessage
{
    std::int32_t race = 1;
    StepNumber step = 0;
    std::uint64_t hash = 0;

    friend bool operator==(const HashMessage &, const HashMessage &) = default;
};

// Player 1 or 2 paused the race, or resumed it.
struct PauseMessage
{
    std::int32_t player = 1;

    friend bool operator==(const PauseMessage &, const PauseMessage &) = default;
};

struct ResumeMessage
{
    std::int32_t player = 1;

    friend bool operator==(const ResumeMessage &, const ResumeMessage &) = default;
};

// How race `race` ended on the sender's machine: its last step and hash, each player's bonus points
// and match score, and each player's lap times in milliseconds.
struct ResultsMessage
{
    std::int32_t race = 1;
    StepNumber finalStep = 0;
    std::uint64_t finalHash = 0;
    std::array<std::int32_t, 2> bonus{};
    std::array<std::int32_t, 2> score{};
    std::array<std::vector<std::int32_t>, 2> lapTimes;

    friend bool operator==(const ResultsMessage &, const ResultsMessage &) = default;
};

enum class ByeReason : std::uint8_t {
    Leaving = 0,       // the player ended the match or the program
    VersionRefused = 1 // the two programs differ in version or machine
};

struct ByeMessage
{
    ByeReason reason = ByeReason::Leaving;

    friend bool operator==(const ByeMessage &, const ByeMessage &) = default;
};

using Message = std::variant<HelloMessage, MatchSetupMessage, StartMessage, InputsMessage, HashMessage,
                             PauseMessage, ResumeMessage, ResultsMessage, ByeMessage>;

// The message in a packet, or none when the packet is refused.
std::optional<Message> ReadMessage(QByteArrayView packet);
// The packet of a message. A message the reader would refuse (a number out of range, too many inputs)
// is the caller's fault; texts are made to fit (see ByteWriter::text).
QByteArray WriteMessage(const Message &message);

MessageType TypeOf(const Message &message);
// Inputs go unsequenced and may be lost (each packet repeats the steps the other side still lacks);
// everything else is reliable and arrives in order.
bool IsReliable(MessageType type);

} // namespace sk2::net
