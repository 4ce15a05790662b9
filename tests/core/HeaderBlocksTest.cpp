/*
 * Checks that FindHeaderBlocks returns the runs of header lines that mail programs put above a
 * copied, forwarded or Outlook-forwarded body. Each found range is compared as a (first, end)
 * pair, in order, and a form's single header-like line or words that merely start like a header
 * name give no block.
 */
#include "core/HeaderBlocks.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using Views = std::vector<std::u16string_view>;

struct BlockCase
{
    const char* name;
    Views lines;
    std::vector<std::pair<std::size_t, std::size_t>> blocks;
};

class HeaderBlocksTest : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P(HeaderBlocksTest, FindsTheBlocksMailProgramsWrite)
{
    // The ranges are turned into plain pairs so they can be compared with the expected list in one
    // check.
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const LineRange& block : FindHeaderBlocks(GetParam().lines)) {
        found.emplace_back(block.first, block.end);
    }
    EXPECT_EQ(found, GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, HeaderBlocksTest,
    ::testing::Values(
        BlockCase{
            "HeaderLinesCopiedAboveTheBody",
            {u"From: shop@example.jp", u"to: owner@example.jp", u"Subject: ご注文", u"", u"お名前：山田"},
            {{0, 3}}},
        BlockCase{"JapaneseHeaderLinesWithFullWidthColons",
                  {u"差出人：ショップ", u"送信日時：2026年1月5日", u"宛先：owner@example.jp", u"件名：ご注文",
                   u"本文"},
                  {{0, 4}}},
        BlockCase{"ForwardingLineOpensABlock",
                  {u"メモ", u"---------- Forwarded message ---------", u"From: Shop <shop@example.jp>",
                   u"Date: 2026年1月5日(月) 10:00", u"", u"本文"},
                  {{1, 4}}},
        BlockCase{"ForwardingLineAloneIsABlock", {u"-------- 転送メッセージ --------", u"本文"}, {{0, 1}}},
        BlockCase{"OutlookRuleOverItsBlock",
                  {u"________________________________", u"From: Shop", u"Sent: Monday", u"To: owner", u"",
                   u"________________________________", u"本文"},
                  {{0, 4}}},
        BlockCase{"IndentedLineContinuesAHeader",
                  {u"To: a@example.jp,", u"\tb@example.jp", u"Subject: ご注文", u"本文"},
                  {{0, 3}}},
        BlockCase{"OneHeaderLikeLineOfAFormIsNoBlock",
                  {u"件名：お問い合わせ", u"お名前：山田", u"Date: 2026-01-05", u"Total: 3,240"},
                  {}},
        BlockCase{
            "WordsThatOnlyBeginLikeANameAreNoHeaders", {u"Todo: 発送", u"Dates: 1/5", u"Sender: shop"}, {}}),
    [](const auto& testCase) { return testCase.param.name; });

} // namespace
} // namespace quilla
