// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/nettexts.h"

namespace sk2::net {

QString WaitingText()
{
    return QStringLiteral("Waiting for the other player\u2026");
}

QString PeerLeftText()
{
    return QStringLiteral("The other player has left");
}

// The step is filled in by QString::arg, so a disagreement found at step 600 reads "The two games
// disagree at step 600".
QString DisagreementText(StepNumber step)
{
    return QStringLiteral("The two games disagree at step %1").arg(step);
}

QString PortInUseText(std::uint16_t port)
{
    return QStringLiteral("The UDP port %1 is in use by another program. Choose another port, or end the "
                          "program that uses it.")
        .arg(port);
}

QString NameNotFoundText(const QString &name)
{
    return QStringLiteral("The name \"%1\" could not be found. Check the address of the machine that hosts "
                          "the match.")
        .arg(name);
}

QString NothingAnswersText(const QString &address, std::uint16_t port)
{
    return QStringLiteral("No game is hosted at %1, port %2.").arg(address).arg(port);
}

QString UnreachableText(const QString &address)
{
    return QStringLiteral("The address %1 cannot be reached from this machine.").arg(address);
}

QString NoAnswerInTimeText(const QString &address, std::uint16_t port, int seconds)
{
    return QStringLiteral("No game at %1, port %2 answered within %3 seconds. Check the address and that the "
                          "host's UDP port is open.")
        .arg(address)
        .arg(port)
        .arg(seconds);
}

// The multi-argument arg fills %1 to %4 in one pass, in the order given: the other side's version
// and machine come first, then this side's. A version text that itself contains a percent marker
// is therefore not substituted again.
QString VersionMismatchText(const QString &ownVersion, const QString &ownArchitecture,
                            const QString &otherVersion, const QString &otherArchitecture)
{
    return QStringLiteral(
               "The other game is sk2 %1 on %2, this one is sk2 %3 on %4. Both players need the same "
               "version of sk2 on the same kind of machine.")
        .arg(otherVersion, otherArchitecture, ownVersion, ownArchitecture);
}

// Carries no detail; the system's error is not passed in.
QString NetworkFailedText()
{
    return QStringLiteral("The network connection failed.");
}

} // namespace sk2::net
