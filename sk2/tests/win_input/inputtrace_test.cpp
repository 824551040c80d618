// SPDX-License-Identifier: GPL-3.0-or-later
#include "win/input/inputtrace.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace sk2::win {
namespace {

// Collects what was logged under the "sk2.trace" category. It is a function-local static so that
// the plain handler function can reach it, and each test clears it before use.
QStringList &Heard()
{
    static QStringList lines;
    return lines;
}

// Ignores every other category, so unrelated logging during the test never lands in the collected
// lines.
void Listen(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (QLatin1String(context.category) == QLatin1String("sk2.trace"))
        Heard().append(message);
}

TEST(InputTrace, SilentUntilSwitchedOn)
{
    Heard().clear();
    const QtMessageHandler previous = qInstallMessageHandler(Listen);
    TraceLine(QStringLiteral("No joystick 0"));
    EXPECT_TRUE(Heard().isEmpty());

    // Turns the category's debug level on only around the second line. The rules and the previous
    // handler are put back before the checks, so a failing expectation still leaves global logging
    // as it was found.
    QLoggingCategory::setFilterRules(QStringLiteral("sk2.trace.debug=true"));
    TraceLine(QStringLiteral("No joystick 1"));
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    EXPECT_EQ(Heard(), QStringList{"No joystick 1"});
}

} // namespace
} // namespace sk2::win
