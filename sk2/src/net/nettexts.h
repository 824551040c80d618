// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the network match tells the player, in one place: the race's holds and ends, and why a
// connection could not be made or was lost.

#include "net/racecontract.h"

#include <QString>

#include <cstdint>

namespace sk2::net {

// The race holds for the other side's inputs.
QString WaitingText();
// The other side was silent for too long, said goodbye, or its connection broke.
QString PeerLeftText();
// The two machines' state hashes after `step` steps differ.
QString DisagreementText(StepNumber step);

// Hosting: the port is taken by another program.
QString PortInUseText(std::uint16_t port);
// Joining: the name gives no address, nothing answers at the address, or nothing answered in time.
QString NameNotFoundText(const QString &name);
QString NothingAnswersText(const QString &address, std::uint16_t port);
QString UnreachableText(const QString &address);
QString NoAnswerInTimeText(const QString &address, std::uint16_t port, int seconds);
// The two programs differ in version or machine.
QString VersionMismatchText(const QString &ownVersion, const QString &ownArchitecture,
                            const QString &otherVersion, const QString &otherArchitecture);
// The network itself failed (a socket that cannot be made, a system error while receiving).
QString NetworkFailedText();

} // namespace sk2::net
