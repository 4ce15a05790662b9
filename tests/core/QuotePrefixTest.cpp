/*
 * Checks QuotePrefixLength against a table of lines. Each expected length counts every leading
 * quote mark (> of either width, or |) and at most one space after each mark.
 */
#include "core/QuotePrefix.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct PrefixCase
{
    std::u16string_view line;
    std::size_t length;
};

class QuotePrefixTest : public ::testing::TestWithParam<PrefixCase>
{
};

TEST_P(QuotePrefixTest, CountsTheMarksAndOneSpaceEach)
{
    EXPECT_EQ(QuotePrefixLength(GetParam().line), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Lines, QuotePrefixTest,
                         ::testing::Values(PrefixCase{u"お名前：山田", 0}, PrefixCase{u"", 0},
                                           PrefixCase{u">お名前", 1}, PrefixCase{u"> お名前", 2},
                                           PrefixCase{u">  　字下げ", 2}, PrefixCase{u"＞お名前", 1},
                                           PrefixCase{u"| お名前", 2}, PrefixCase{u"> > お名前", 4},
                                           PrefixCase{u">>お名前", 2}, PrefixCase{u"> | 商品 |", 4},
                                           PrefixCase{u">", 1}, PrefixCase{u" > 字下げの後", 0},
                                           PrefixCase{u"<--氏名１-->", 0}));

} // namespace
} // namespace quilla
