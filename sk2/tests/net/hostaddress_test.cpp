// SPDX-License-Identifier: GPL-3.0-or-later
// Where to join, as a player writes it: the table of what is taken and what is not.
#include "net/discovery.h"
#include "net/hostaddress.h"

#include <gtest/gtest.h>

namespace {

using namespace sk2::net;

// The cases show surrounding spaces trimmed, a missing port filled in with DefaultPort, and ports
// 1 and 65535 as the two ends of the accepted range.
TEST(HostAddress, AHostWithOrWithoutAPortIsTaken)
{
    const struct
    {
        const char *text;
        HostAndPort expected;
    } cases[] = {
        {"192.168.1.20", {"192.168.1.20", DefaultPort}}, {"  racer.local  ", {"racer.local", DefaultPort}},
        {"racer.local:28621", {"racer.local", 28621}},   {"10.0.0.1:1", {"10.0.0.1", 1}},
        {"10.0.0.1:65535", {"10.0.0.1", 65535}},
    };
    // Each text is streamed after the check, so a failure names the case that broke.
    for (const auto &example : cases)
        EXPECT_EQ(ParseHostAndPort(QString::fromUtf8(example.text), DefaultPort), example.expected)
            << example.text;
}

TEST(HostAddress, WhatIsNoHostOrPortIsRefused)
{
    // Besides empty or blank text, these refuse a port that is missing, 0, 65536, signed, followed
    // by letters, or written in non-ASCII digits, as well as text with two colons, a space or a
    // scheme.
    for (const char *text :
         {"", "   ", ":28620", "racer:", "racer:0", "racer:65536", "racer:-1", "racer:+80", "racer:80x",
          "racer:1:2", "two words", "::1", "http://racer", "racer:\u0664\u0662"})
        EXPECT_FALSE(ParseHostAndPort(QString::fromUtf8(text), DefaultPort).has_value()) << text;
}

} // namespace
