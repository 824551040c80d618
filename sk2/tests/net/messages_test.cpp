// SPDX-License-Identifier: GPL-3.0-or-later
// The network messages and the LAN answer: each written and read back to the same message and the
// same bytes, and the table of packets the reader refuses.
#include "net/discovery.h"
#include "net/messages.h"
#include "net/wire.h"

#include "core/trackrecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace sk2;
using namespace sk2::net;

// A figure of eight over a crossing, a closed course.
TTrackRec FigureOfEight()
{
    TTrackRec track{};
    SetTrackName(track, QStringLiteral("Acht \u00FCber Kreuz"));
    track.Tiles = {3, 6, 4, 12, 11, 5, 12, 5, 12, 12, 1, 6, 7, 6, 4, 12, 12, 1, 6, 2};
    return track;
}

// A record whose road does not come back to its start.
TTrackRec BrokenCourse()
{
    TTrackRec track = DefaultTrack();
    // Assigning plain grass to tile 2 of the default road gives a course that does not close. The
    // reader refuses such a track wherever a race would use it; see "slot 1 no closed course" and
    // "a cycled slot no closed course".
    track.Tiles[2] = Tile::PlainGrass;
    return track;
}

// Races = 2 with cycleTracks set means only the first two slots are raced. The broken third track
// is carried but not in play, so the round trip still accepts it. Top speed 25 and input delay 4
// are read back here, while the refused table turns away 26 and 5, so these values sit at the
// accepted edge.
MatchSetup ASetup()
{
    MatchSetup setup;
    setup.tracks = {DefaultTrack(), FigureOfEight(), BrokenCourse()};
    setup.laps = 7;
    setup.races = 2;
    setup.cycleTracks = true;
    setup.screenSize = ScreenSize640x480;
    setup.players[0] = {QStringLiteral("Gr\u00FCn"), DeviceComputer, SkillHard, 25};
    setup.players[1] = {QStringLiteral("Rot"), DeviceJoystick2, SkillEasy, 0};
    setup.seed = 0xFEEDFACECAFEBEEFull;
    setup.inputDelay = 4;
    return setup;
}

// The helpers below take entries 0, 3 and 8 of this vector, so its order must stay as it is. The
// inputs message is filled to MaxInputsPerMessage, and an empty one is added after it, so the
// round trip and the cut-short checks both cover a full and an empty list.
std::vector<Message> OneOfEach()
{
    InputsMessage inputs;
    inputs.race = 20;
    inputs.first = 123456;
    // Multiplying by 7 gives the inputs different bit patterns. The mask keeps every value one the
    // reader accepts; setting a bit outside it is refused in "a seventh input bit".
    for (std::uint8_t bits = 0; bits < MaxInputsPerMessage; ++bits)
        inputs.inputs.push_back(StepInput{static_cast<std::uint8_t>((bits * 7) & InputBitsMask)});
    inputs.ack = 123450;
    inputs.step = 123470;
    // A negative advantage must come back equal after the round trip, so the field keeps its sign
    // on the wire.
    inputs.advantage = -37;
    ResultsMessage results;
    results.race = 3;
    results.finalStep = 18000;
    results.finalHash = 0x0123456789ABCDEFull;
    results.bonus = {40, 0};
    results.score = {12, 15};
    // The second player's list is exactly MaxLapTimes long. One more entry is refused in "51 lap
    // times", and a zero entry is refused in "a lap of no time".
    results.lapTimes = {std::vector<std::int32_t>{15230, 14999, 15001},
                        std::vector<std::int32_t>(MaxLapTimes, 1)};
    // The all-ones hash checks that every one of its 64 bits survives the trip. The bye carries a
    // named reason, while a bare reason byte of another value is refused at the end of the table.
    return {
        HelloMessage{QStringLiteral("1.0.0"),
                     QStringLiteral("x86_64"),
                     {QStringLiteral("Anna"), DeviceMouse, SkillMedium, 10}},
        MatchSetupMessage{ASetup()},
        StartMessage{2},
        inputs,
        InputsMessage{1, 0, {}, 0, 0, 0},
        HashMessage{1, 30, 0xFFFFFFFFFFFFFFFFull},
        PauseMessage{2},
        ResumeMessage{1},
        results,
        ByeMessage{ByeReason::VersionRefused},
    };
}

// Reading back to an equal message shows nothing is lost. Writing that result again to the same
// bytes shows each message has a single encoding, so a peer cannot send two forms of the same
// message.
TEST(Messages, EachIsReadBackAsWrittenAndWrittenAgainToTheSameBytes)
{
    for (const Message &message : OneOfEach()) {
        const QByteArray bytes = WriteMessage(message);
        const std::optional<Message> read = ReadMessage(bytes);
        ASSERT_TRUE(read.has_value()) << "type " << int(TypeOf(message));
        EXPECT_EQ(*read, message) << "type " << int(TypeOf(message));
        EXPECT_EQ(WriteMessage(*read), bytes);
        EXPECT_LE(bytes.size(), MaxMessageSize);
    }
}

// The expected reliability is worked out from the message's own type, so a new type of message is
// checked here without changing this test.
TEST(Messages, OnlyInputsGoUnreliable)
{
    for (const Message &message : OneOfEach())
        EXPECT_EQ(IsReliable(TypeOf(message)), !std::holds_alternative<InputsMessage>(message));
}

TEST(Messages, TextsAreWrittenAsTheReaderTakesThem)
{
    // Control characters become blanks; a name too long is cut at a whole character.
    HelloMessage hello{QStringLiteral("1.0.0"), QStringLiteral("x86_64"), {}};
    // The tab and the newline each become one blank, so the text before the ö run keeps its
    // length. The 200 two-byte characters push the name far past the byte limit.
    hello.player.name = QStringLiteral("Tab\there\nand! ") + QString(200, QChar(u'\u00F6'));
    const std::optional<Message> read = ReadMessage(WriteMessage(hello));
    ASSERT_TRUE(read.has_value());
    const QString name = std::get<HelloMessage>(*read).player.name;
    EXPECT_TRUE(name.startsWith(QStringLiteral("Tab here and! \u00F6")));
    // 14 bytes and 120 two-byte characters; the 121st would not fit whole.
    EXPECT_EQ(name.toUtf8().size(), 254);
    // Ending on a whole ö shows the cut fell between characters, not inside one.
    EXPECT_TRUE(name.endsWith(QChar(u'\u00F6')));
}

TEST(Messages, ASetupMayCarryAPreviewTrackThatIsNoCourseOutsideThePlay)
{
    MatchSetup setup = ASetup();
    setup.cycleTracks = false;
    setup.tracks = {DefaultTrack(), BrokenCourse()};
    // With cycling off, the test name says only the first slot is in play, even over ASetup's two
    // races. The broken second track is therefore a preview and is accepted; compare "slot 1 no
    // closed course", where the broken track is raced.
    EXPECT_TRUE(ReadMessage(WriteMessage(MatchSetupMessage{setup})).has_value());
}

// A message as written with one field changed after the writer: the writer does not check.
template<typename Body> Message Changed(Body body, const std::function<void(Body &)> &change)
{
    // The body is taken by value and changed before it becomes a Message, so the source message
    // (for example AHello()) stays as it was.
    change(body);
    return body;
}

HelloMessage AHello()
{
    // Index 0 of OneOfEach is the hello. SomeInputs and SomeResults likewise rely on indexes 3 and
    // 8.
    return std::get<HelloMessage>(OneOfEach()[0]);
}

InputsMessage SomeInputs()
{
    return std::get<InputsMessage>(OneOfEach()[3]);
}

ResultsMessage SomeResults()
{
    return std::get<ResultsMessage>(OneOfEach()[8]);
}

MatchSetupMessage Setup(const std::function<void(MatchSetup &)> &change)
{
    MatchSetup setup = ASetup();
    change(setup);
    return {setup};
}

// The field `what` names the case in the failure output, so a packet that is accepted by mistake
// can be identified.
struct Refused
{
    const char *what;
    QByteArray packet;
};

// The bytes of a hello whose name is `nameBytes` as they stand.
QByteArray HelloWithNameBytes(const QByteArray &nameBytes)
{
    // The hello is built field by field rather than with WriteMessage, so the name bytes go in
    // exactly as given and the writer gets no chance to clean them first. Everything around the
    // name is fixed, so the refused cases built here differ only in their name bytes.
    ByteWriter out;
    out.u8(static_cast<std::uint8_t>(MessageType::Hello));
    out.text(QStringLiteral("1.0.0"), MaxVersionBytes);
    out.text(QStringLiteral("x86_64"), MaxVersionBytes);
    out.u8(static_cast<std::uint8_t>(nameBytes.size()));
    out.bytes(nameBytes);
    out.i32(0);
    out.i32(1);
    out.i32(10);
    return out.data();
}

std::vector<Refused> RefusedPackets()
{
    // Most entries are a message that round-trips in OneOfEach or ASetup, with one field pushed
    // just past its range. Each entry therefore marks one edge of the reader: 7 laps are read
    // back, while 0 and 51 are refused.
    std::vector<Refused> refused = {
        {"empty", QByteArray()},
        {"type 0", QByteArray("\x00\x01", 2)},
        {"type 10", QByteArray("\x0A\x01", 2)},
        {"type 255", QByteArray("\xFF", 1)},
        {"too long", WriteMessage(AHello()) + QByteArray(MaxMessageSize, '\0')},
        {"invalid UTF-8", HelloWithNameBytes("Bad \xC3")},
        {"overlong UTF-8", HelloWithNameBytes("\xC0\xAF")},
        {"a surrogate in UTF-8", HelloWithNameBytes("\xED\xA0\x80")},
        {"a control character", HelloWithNameBytes("Two\nlines")},
        {"a name longer than its bytes", HelloWithNameBytes("Anna").replace(13, 1, "\x09")},
        {"an empty version",
         WriteMessage(Changed<HelloMessage>(AHello(), [](auto &m) { m.version.clear(); }))},
        {"device 5", WriteMessage(Changed<HelloMessage>(AHello(), [](auto &m) { m.player.deviceKind = 5; }))},
        {"device -1",
         WriteMessage(Changed<HelloMessage>(AHello(), [](auto &m) { m.player.deviceKind = -1; }))},
        {"skill 3", WriteMessage(Changed<HelloMessage>(AHello(), [](auto &m) { m.player.skill = 3; }))},
        {"top speed 26",
         WriteMessage(Changed<HelloMessage>(AHello(), [](auto &m) { m.player.topSpeed = 26; }))},
        {"no track", WriteMessage(Setup([](MatchSetup &s) { s.tracks.clear(); }))},
        {"five tracks", WriteMessage(Setup([](MatchSetup &s) { s.tracks.resize(5, DefaultTrack()); }))},
        {"0 laps", WriteMessage(Setup([](MatchSetup &s) { s.laps = 0; }))},
        {"51 laps", WriteMessage(Setup([](MatchSetup &s) { s.laps = 51; }))},
        {"21 races", WriteMessage(Setup([](MatchSetup &s) { s.races = 21; }))},
        {"screen size 2", WriteMessage(Setup([](MatchSetup &s) { s.screenSize = 2; }))},
        {"input delay 5", WriteMessage(Setup([](MatchSetup &s) { s.inputDelay = 5; }))},
        {"input delay -1", WriteMessage(Setup([](MatchSetup &s) { s.inputDelay = -1; }))},
        {"a player out of range", WriteMessage(Setup([](MatchSetup &s) { s.players[1].topSpeed = 99; }))},
        {"slot 1 no closed course", WriteMessage(Setup([](MatchSetup &s) { s.tracks[0] = BrokenCourse(); }))},
        {"a slot in play without a track", WriteMessage(Setup([](MatchSetup &s) { s.races = 4; }))},
        {"a cycled slot no closed course", WriteMessage(Setup([](MatchSetup &s) {
             // Three races cycled over four tracks put slot 3, the broken course, in play, whereas
             // two races in ASetup left it out.
             s.races = 3;
             s.tracks.push_back(DefaultTrack());
         }))},
        {"race 0", WriteMessage(StartMessage{0})},
        {"race 21", WriteMessage(StartMessage{21})},
        {"33 inputs",
         WriteMessage(Changed<InputsMessage>(SomeInputs(), [](auto &m) { m.inputs.push_back({}); }))},
        {"a seventh input bit",
         WriteMessage(Changed<InputsMessage>(SomeInputs(), [](auto &m) { m.inputs[3].bits = 0x40; }))},
        {"a negative step",
         WriteMessage(Changed<InputsMessage>(SomeInputs(), [](auto &m) { m.first = -1; }))},
        {"inputs past the last step",
         WriteMessage(Changed<InputsMessage>(SomeInputs(), [](auto &m) { m.first = 0x7FFFFFF0; }))},
        {"a negative acknowledgement",
         WriteMessage(Changed<InputsMessage>(SomeInputs(), [](auto &m) { m.ack = -5; }))},
        {"a negative hash step", WriteMessage(HashMessage{1, -30, 0})},
        {"player 3 paused", WriteMessage(PauseMessage{3})},
        {"player 0 resumed", WriteMessage(ResumeMessage{0})},
        {"51 lap times",
         WriteMessage(Changed<ResultsMessage>(SomeResults(), [](auto &m) { m.lapTimes[1].push_back(1); }))},
        {"a lap of no time",
         WriteMessage(Changed<ResultsMessage>(SomeResults(), [](auto &m) { m.lapTimes[0][1] = 0; }))},
        {"negative bonus",
         WriteMessage(Changed<ResultsMessage>(SomeResults(), [](auto &m) { m.bonus[1] = -1; }))},
        {"bye 2", QByteArray("\x09\x02", 2)},
    };
    // Every message cut short by a byte, or with a byte left over.
    for (const Message &message : OneOfEach()) {
        // Dropping the last byte and adding a zero byte must each be refused, for every message
        // type. This shows the reader checks both for running out of bytes and for bytes left
        // over.
        const QByteArray bytes = WriteMessage(message);
        refused.push_back({"cut short", bytes.chopped(1)});
        refused.push_back({"a byte left over", bytes + '\0'});
    }
    return refused;
}

TEST(Messages, TheReaderRefusesWhatIsOutOfShapeOrRange)
{
    for (const Refused &packet : RefusedPackets())
        EXPECT_FALSE(ReadMessage(packet.packet).has_value()) << packet.what;
}

TEST(Discovery, AnAnswerIsReadBackAsWritten)
{
    const LanAnswer answer{QStringLiteral("Zo\u00EB"), QStringLiteral("My First Track")};
    // The accented player name makes the answer's text travel as multi-byte UTF-8.
    EXPECT_EQ(ReadLanAnswer(WriteLanAnswer(answer)), answer);
    // IsLanProbe accepts LanProbe()'s own bytes; the same probe with one byte added is refused
    // below.
    EXPECT_TRUE(IsLanProbe(LanProbe()));
}

TEST(Discovery, WhatIsNoAnswerIsRefused)
{
    const QByteArray answer = WriteLanAnswer({QStringLiteral("Anna"), QStringLiteral("Oval")});
    EXPECT_FALSE(ReadLanAnswer(LanProbe()).has_value());
    EXPECT_FALSE(ReadLanAnswer(answer.chopped(1)).has_value());
    EXPECT_FALSE(ReadLanAnswer(answer + 'x').has_value());
    EXPECT_FALSE(ReadLanAnswer(QByteArray(answer).replace(8, 1, "\x02")).has_value()); // another exchange
    // A packet one byte over MaxLanAnswerBytes is refused even though it is made only of a single
    // repeated letter.
    EXPECT_FALSE(ReadLanAnswer(QByteArray(MaxLanAnswerBytes + 1, 'x')).has_value());
    EXPECT_FALSE(IsLanProbe(LanProbe() + '\0'));
    EXPECT_FALSE(IsLanProbe(answer));
}

} // namespace
