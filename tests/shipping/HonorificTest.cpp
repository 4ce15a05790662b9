#include "shipping/Honorific.h"

#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

struct HonorificCase
{
    std::u16string name;
    std::u16string expectedName;
    std::u16string expectedHonorific;
};

// The case by its input, in failure messages.
void PrintTo(const HonorificCase& c, std::ostream* out)
{
    *out << ToUtf8(c.name);
}

class HonorificTest : public ::testing::TestWithParam<HonorificCase>
{
};

TEST_P(HonorificTest, MovesATrailingHonorificOutOfTheName)
{
    const HonorificCase& c = GetParam();
    const NameAndHonorific result = SplitHonorific(c.name);
    EXPECT_EQ(result.name.value, c.expectedName);
    EXPECT_EQ(result.honorific, c.expectedHonorific);
    const std::vector<std::u16string> said =
        c.expectedHonorific.empty()
            ? std::vector<std::u16string>{}
            : std::vector<std::u16string>{Filled(kHonorificMoved, {c.expectedHonorific})};
    EXPECT_EQ(result.name.changes, said);
    EXPECT_TRUE(result.name.problems.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Values, HonorificTest,
    ::testing::Values(
        // Each honorific, written on or after a blank of either width, and blanks after it.
        HonorificCase{u"山田太郎様", u"山田太郎", u"様"}, HonorificCase{u"山田 太郎 様", u"山田 太郎", u"様"},
        HonorificCase{u"山田太郎　様　", u"山田太郎", u"様"},
        HonorificCase{u"山田太郎殿", u"山田太郎", u"殿"},
        HonorificCase{u"見本株式会社 御中", u"見本株式会社", u"御中"},
        HonorificCase{u"やまだ さま", u"やまだ", u"さま"}, HonorificCase{u"ﾔﾏﾀﾞ ﾀﾛｳ ｻﾏ", u"ﾔﾏﾀﾞ ﾀﾛｳ", u"ｻﾏ"},
        HonorificCase{u"関係者各位", u"関係者", u"各位"},
        // Only the last one goes.
        HonorificCase{u"山田様様", u"山田様", u"様"},
        // A name must remain: one character after a blank, two when written on.
        HonorificCase{u"林 様", u"林", u"様"}, HonorificCase{u"林様", u"林様", u""},
        HonorificCase{u"鵜殿", u"鵜殿", u""}, HonorificCase{u"様", u"様", u""},
        HonorificCase{u" 様 ", u" 様 ", u""},
        // A surrogate pair is one character of the name.
        HonorificCase{u"𠮷田様", u"𠮷田", u"様"}, HonorificCase{u"𠮷様", u"𠮷様", u""},
        // Nothing to move: the name as it came, blanks and all.
        HonorificCase{u"山田太郎", u"山田太郎", u""}, HonorificCase{u" 様子見 ", u" 様子見 ", u""},
        HonorificCase{u"", u"", u""}));

} // namespace
} // namespace quilla
