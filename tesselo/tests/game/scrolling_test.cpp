// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/scrolling.h"

#include <gtest/gtest.h>

using namespace tesselo;

namespace {

struct ScrollCase
{
    ScrollRequest request;
    // The scroll position before the request, in pixels.
    int position;
    // The client width: a page is two thirds of it, and the table width minus it is the last
    // position.
    int client;
    // Read only by thumb requests: tracking leaves the position at 300, and release moves it to
    // the thumb's 700.
    int thumb;
    int expected;
};

class ScrollTargetTest : public testing::TestWithParam<ScrollCase>
{
};

// Each case moves from position by the request and keeps the result between 0 and the table width
// minus the client. For example, PageBack from 399 by a page of 400 stops at 0, and LineForward
// from 1440 by a line of 10 stops at 1448.
TEST_P(ScrollTargetTest, MovesByLinesPagesAndTheReleasedThumb)
{
    const ScrollCase c = GetParam();
    // TableWidth is the scroll range here, so the expected values rest on its 2048 pixels.
    EXPECT_EQ(scrollTarget(c.request, c.position, c.client, TableWidth, c.thumb), c.expected);
}

// A client 600 pixels wide: lines of 10, pages of 400, and the last position 2048 - 600 = 1448.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScrollTargetTest,
    testing::Values(ScrollCase{ScrollRequest::LineBack, 100, 600, 0, 90},
                    ScrollCase{ScrollRequest::LineBack, 10, 600, 0, 0},
                    ScrollCase{ScrollRequest::LineBack, 4, 600, 0, 0},
                    ScrollCase{ScrollRequest::LineForward, 100, 600, 0, 110},
                    ScrollCase{ScrollRequest::LineForward, 1440, 600, 0, 1448},
                    ScrollCase{ScrollRequest::LineForward, 1448, 600, 0, 1448},
                    ScrollCase{ScrollRequest::PageBack, 1000, 600, 0, 600},
                    ScrollCase{ScrollRequest::PageBack, 399, 600, 0, 0},
                    ScrollCase{ScrollRequest::PageForward, 0, 600, 0, 400},
                    ScrollCase{ScrollRequest::PageForward, 1100, 600, 0, 1448},
                    ScrollCase{ScrollRequest::PageForward, 0, 601, 0, 400}, // (2 x 601) / 3 rounds down
                    ScrollCase{ScrollRequest::ThumbTrack, 300, 600, 700, 300},
                    ScrollCase{ScrollRequest::ThumbRelease, 300, 600, 700, 700},
                    // A client wider than the table cannot scroll forward into negative positions.
                    ScrollCase{ScrollRequest::LineForward, 0, 2100, 0, 0},
                    ScrollCase{ScrollRequest::PageForward, 0, 2100, 0, 0}));

// The expected maxima are one below the last position scrollTarget reaches, never below zero: 2048
// - 600 - 1 = 1447, and a client of 2047 or more gives 0.
TEST(ScrollMaximumTest, LeavesTheTableEdgeInReachAndNeverGoesNegative)
{
    EXPECT_EQ(scrollMaximum(TableWidth, 600), 1447);
    EXPECT_EQ(scrollMaximum(TableHeight, 400), 1135);
    EXPECT_EQ(scrollMaximum(TableWidth, 2047), 0);
    EXPECT_EQ(scrollMaximum(TableWidth, 3000), 0);
}

} // namespace
