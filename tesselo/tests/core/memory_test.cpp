// SPDX-License-Identifier: GPL-3.0-or-later
// The allocation routine, its failure message and the bounded string helpers behind it.
#include "core/memory.h"
#include "fixtures.h"

#include <gtest/gtest.h>

#include <string>

using fixtures::AlertLog;
using namespace tesselo;

namespace {

// Guard for one scope: it installs a rule that refuses every request and, on destruction, puts
// back the rule that setAllocationFailure returned as the previous one. A failing case therefore
// cannot leave its rule behind for later tests, even when an assertion leaves the scope early.
class FailingAllocation
{
public:
    // The rule ignores size and name and returns true; MyGAlloc reads true as "fail this request",
    // which gives nullptr and exactly one alert, as the next test shows.
    FailingAllocation()
        : m_previous(setAllocationFailure([](std::size_t, const char *) { return true; }))
    {}
    ~FailingAllocation() { setAllocationFailure(std::move(m_previous)); }

private:
    AllocationFailure m_previous;
};

// A granted block must be zero in all 4096 bytes, and success must raise no alert.
TEST(MyGAlloc, GivesZeroFilledBlocks)
{
    AlertLog log;
    auto *block = static_cast<unsigned char *>(MyGAlloc(4096, "block", "test"));
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(block[i], 0) << i;
    MyGFree(block);
    EXPECT_TRUE(log.texts.isEmpty());
}

// A null name drops the "for X" part and a null function drops the " in Y" part, so both null
// leave only the size. A size of 0 is still reported as a failure when the rule refuses it.
TEST(MyGAlloc, FailureNamesSizeVariableAndRoutine)
{
    struct Case
    {
        std::size_t size;
        const char *name;
        const char *function;
        const char *text;
    };
    const Case cases[] = {
        {1078, "pBuff", "ReadBitmapFile", "GlobalAlloc of 1078 bytes for pBuff in ReadBitmapFile failed."},
        {340, nullptr, "NewPiece", "GlobalAlloc of 340 bytes in NewPiece failed."},
        {8, "logPal", nullptr, "GlobalAlloc of 8 bytes for logPal failed."},
        {0, nullptr, nullptr, "GlobalAlloc of 0 bytes failed."},
    };
    // A new log and guard for each row, so each case sees only its own message and the default
    // rule is back before the next row.
    for (const Case &c : cases) {
        AlertLog log;
        FailingAllocation failing;
        EXPECT_EQ(MyGAlloc(c.size, c.name, c.function), nullptr);
        ASSERT_EQ(log.texts.size(), 1);
        EXPECT_EQ(log.texts[0].toStdString(), c.text);
        EXPECT_EQ(log.titles[0], QStringLiteral("MyGAlloc() Error"));
        EXPECT_EQ(log.icons[0], AlertIcon::Stop);
    }
}

// The rule is asked once per call with that call's name and fails only "second". This shows
// failure is decided per request, not once for the whole run.
TEST(MyGAlloc, FailureRuleSeesEachRequest)
{
    AlertLog log;
    std::vector<std::string> asked;
    // No guard here, so the previous rule is restored by hand before the assertions.
    AllocationFailure previous = setAllocationFailure([&asked](std::size_t, const char *name) {
        asked.push_back(name);
        return asked.back() == "second";
    });
    void *first = MyGAlloc(16, "first", "test");
    void *second = MyGAlloc(16, "second", "test");
    setAllocationFailure(std::move(previous));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"}));
    // Only the first block was granted; the second is null and needs no free.
    MyGFree(first);
}

// A string of MAXSTRLEN - 1 characters is the longest that gets measured. A string whose
// terminator lies beyond MAXSTRLEN gives 0 and one alert.
TEST(Mystrings, LengthAndCopyStopAtTheLimit)
{
    AlertLog log;
    EXPECT_EQ(Mystrlen(""), 0);
    EXPECT_EQ(Mystrlen("pBuff"), 5);
    const std::string longest(MAXSTRLEN - 1, 'a');
    EXPECT_EQ(Mystrlen(longest.c_str()), MAXSTRLEN - 1);
    EXPECT_TRUE(log.texts.isEmpty());

    const std::string unterminated(MAXSTRLEN + 10, 'x');
    EXPECT_EQ(Mystrlen(unterminated.c_str()), 0);
    ASSERT_EQ(log.texts.size(), 1);
    EXPECT_EQ(log.titles[0], QStringLiteral("Mystrlen"));
    EXPECT_EQ(log.texts[0], QStringLiteral("Unable to determine string length."));

    // dest is filled with '?' and is longer than the limit, so any truncation shows. The copy
    // stops after MAXSTRLEN - 1 characters and writes a terminator right after them, which is
    // where c_str() stops reading.
    std::string dest(MAXSTRLEN + 20, '?');
    Mystrcpy(dest.data(), unterminated.c_str());
    ASSERT_EQ(log.texts.size(), 2);
    EXPECT_EQ(log.titles[1], QStringLiteral("Mystrcpy"));
    EXPECT_EQ(log.texts[1], QStringLiteral("Unable to copy full string: source > MAXSTRLEN"));
    EXPECT_EQ(std::string(dest.c_str()), std::string(MAXSTRLEN - 1, 'x'));

    // A short copy into the same buffer overwrites its start and ends it with its own terminator.
    Mystrcpy(dest.data(), "in ");
    EXPECT_STREQ(dest.c_str(), "in ");
}

} // namespace
