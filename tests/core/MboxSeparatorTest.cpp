#include "core/MboxSeparator.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace quilla {
namespace {

struct SeparatorCase
{
    std::string_view line;
    bool separator;
};

TEST(MboxSeparatorTest, TakesTheLinesMailProgramsWriteAndNoBodyText)
{
    const SeparatorCase cases[] = {
        // as mail programs write them
        {"From alice@example.com Sat Jan  3 01:05:34 1996\n", true},       // mutt, postfix
        {"From - Thu Mar 14 12:00:00 2024\r\n", true},                     // Thunderbird, CR LF
        {"From MAILER-DAEMON Fri Jul  8 12:08:34 2011", true},             // no line end
        {"From 1780563450312@xxx Mon Jan 01 00:00:00 +0000 2024\n", true}, // Google's export
        {"From shop@example.jp Tue Feb 27 09:15 2024\n", true},            // no seconds
        {"From shop@example.jp Tue Feb 27 09:15:00 2024 JST\n", true},     // zone after the year
        {"From shop@example.jp\tTue Feb 27 09:15:00 2024\n", true},        // a tab
        // body text that starts with "From "
        {"From here we went on Monday.\n", false},
        {"From: alice@example.com\n", false},
        {"From alice@example.com\n", false},
        {"From alice@example.com Sat Jan  3 01:05:34\n", false},      // no year
        {"From alice@example.com Sat Jan 32 01:05:34 1996\n", false}, // no such day
        {"From alice@example.com Sat Jna  3 01:05:34 1996\n", false}, // no such month
        {"From alice@example.com Sat Jan  3 1:05:34 1996\n", false},  // not hh:mm
        {"From alice@example.com Sat Jan  3 01:05:34 1996 in the rain\n", false},
        {"From  alice@example.com Sat Jan  3 01:05:34 1996\n", false}, // no sender after one space
        {">From alice@example.com Sat Jan  3 01:05:34 1996\n", false}, // quoted
        {"from alice@example.com Sat Jan  3 01:05:34 1996\n", false},
        {"", false},
        {"From ", false},
    };
    for (const SeparatorCase& c : cases) {
        EXPECT_EQ(IsMboxSeparatorLine(c.line), c.separator) << c.line;
    }
    // The longest line looked at, with either line end, and one byte more.
    const std::string date = " Tue Feb 27 09:15:00 2024";
    const std::string longest = "From " + std::string(kLongestSeparatorLine - 5 - date.size(), 'a') + date;
    EXPECT_TRUE(IsMboxSeparatorLine(longest + "\r\n"));
    EXPECT_FALSE(IsMboxSeparatorLine("From a" + longest.substr(5) + "\n"));
}

} // namespace
} // namespace quilla
