// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/discovery.h"

#include "net/matchsetup.h"
#include "net/wire.h"

namespace sk2::net {

namespace {

// Both begin with a magic word and the version of this exchange, so that nothing else on the port is
// taken for one.
constexpr QByteArrayView ProbeMagic("sk2 lan?");
constexpr QByteArrayView AnswerMagic("sk2 lan!");
constexpr std::uint8_t LanProtocol = 1;
constexpr int MaxTrackNameBytes = 255;

} // namespace

QByteArray LanProbe()
{
    ByteWriter out;
    out.bytes(ProbeMagic);
    out.u8(LanProtocol);
    return out.data();
}

bool IsLanProbe(QByteArrayView datagram)
{
    return datagram == QByteArrayView(LanProbe());
}

QByteArray WriteLanAnswer(const LanAnswer &answer)
{
    ByteWriter out;
    out.bytes(AnswerMagic);
    out.u8(LanProtocol);
    out.text(answer.playerName, MaxPlayerNameBytes);
    out.text(answer.trackName, MaxTrackNameBytes);
    return out.data();
}

std::optional<LanAnswer> ReadLanAnswer(QByteArrayView datagram)
{
    if (datagram.size() > MaxLanAnswerBytes)
        return std::nullopt;
    ByteReader in(datagram);
    if (in.bytes(AnswerMagic.size()) != AnswerMagic || in.u8() != LanProtocol)
        return std::nullopt;
    LanAnswer answer;
    answer.playerName = in.text(MaxPlayerNameBytes);
    answer.trackName = in.text(MaxTrackNameBytes);
    if (!in.finished())
        return std::nullopt;
    return answer;
}

} // namespace sk2::net
