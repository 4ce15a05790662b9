/*
 * Tests the history a batch keeps for each pattern. CountStatuses and SummaryText tally rows by
 * status, and ShareOf turns the counts into a read/not-OK share. FarAboveLast and
 * LayoutWarningText decide and word the alarm when a share rises well above the last run's.
 * PatternKey, RememberShare and LastShare keep one share per pattern key in a small text file,
 * read and written through the iconv codec and checked here byte for byte.
 */
#include "batch/BatchHistory.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const IconvAnsiCodec codec;

TEST(BatchSummaryTest, CountsEachStatusInTheSummaryForm)
{
    // The total 312 is 298 + 9 + 3 + 2 + 0, shown before the counts per status.
    EXPECT_EQ(SummaryText({.ok = 298, .needsLook = 9, .fieldsMissing = 3, .duplicate = 2, .unreadable = 0}),
              u"312通: OK 298 / 要確認 9 / 項目なし 3 / 重複 2 / 読めない 0");

    // Rows 0 and 6 are left as constructed, and the summary counts them as OK, so a default
    // BatchRow counts as OK.
    std::vector<BatchRow> rows(7);
    rows[1].status = RowStatus::NeedsLook;
    rows[2].status = RowStatus::Unreadable;
    rows[3].status = RowStatus::Unreadable;
    rows[4].status = RowStatus::Duplicate;
    rows[5].status = RowStatus::FieldsMissing;
    const StatusCounts counts = CountStatuses(rows);
    EXPECT_EQ(SummaryText(counts), u"7通: OK 2 / 要確認 1 / 項目なし 1 / 重複 1 / 読めない 2");
    // Duplicates and unreadable files say nothing about the form.
    EXPECT_EQ(ShareOf(counts).read, 4);
    EXPECT_EQ(ShareOf(counts).notOk, 2);
}

// now and last are {read, notOk} pairs, and name becomes the instance's test name.
struct ShareCase
{
    const char* name;
    NotOkShare now;
    NotOkShare last;
    bool alarming;
};

class FarAboveLastTest : public ::testing::TestWithParam<ShareCase>
{
};

TEST_P(FarAboveLastTest, AlarmsOnlyWhenFarWorse)
{
    EXPECT_EQ(FarAboveLast(GetParam().now, GetParam().last), GetParam().alarming);
}

INSTANTIATE_TEST_SUITE_P(Shares, FarAboveLastTest,
                         ::testing::Values(ShareCase{"SameAsLast", {100, 5}, {100, 5}, false},
                                           ShareCase{"JustAtTwiceAndTenPoints", {100, 20}, {100, 5}, true},
                                           ShareCase{"JustBelow", {100, 19}, {100, 5}, false},
                                           ShareCase{"FromNothingTenPointsAlarm", {50, 5}, {40, 0}, true},
                                           ShareCase{"FromNothingNineDoNot", {100, 9}, {40, 0}, false},
                                           ShareCase{"FewRowsNeverAlarm", {4, 4}, {100, 0}, false},
                                           ShareCase{"FiveRowsDo", {5, 5}, {100, 0}, true},
                                           ShareCase{"NoRowsLastTime", {100, 100}, {0, 0}, false},
                                           ShareCase{"HighLastShareNeedsMore", {10, 9}, {10, 4}, true},
                                           ShareCase{"HighLastShareAlmost", {100, 89}, {100, 40}, false}),
                         [](const auto& tested) { return tested.param.name; });

TEST(BatchHistoryTest, WarningSaysTheLayoutMayHaveChanged)
{
    // 90 of 200 is 45% and 9 of 180 is 5%, the two figures the text must show.
    const std::u16string text = LayoutWarningText({200, 90}, {180, 9});
    EXPECT_NE(text.find(u"45%"), std::u16string::npos);
    EXPECT_NE(text.find(u"前回は 5%"), std::u16string::npos);
    EXPECT_NE(text.find(u"メールの形が変わった"), std::u16string::npos);
    EXPECT_NE(text.find(u"新しいメールを見本に"), std::u16string::npos);
}

TEST(BatchHistoryTest, PatternKeyFollowsThePatternsLines)
{
    const MarkerSet markers = BuildMarkers();
    // The key must change when two lines are joined into one or when a label's text changes, and
    // stay the same for identical lines.
    const PatternState one = CompilePattern({u"お名前：<--氏名１-->", u"電話：<--TEL１-->"}, markers);
    EXPECT_EQ(PatternKey(one),
              PatternKey(CompilePattern({u"お名前：<--氏名１-->", u"電話：<--TEL１-->"}, markers)));
    EXPECT_NE(PatternKey(one),
              PatternKey(CompilePattern({u"お名前：<--氏名１-->電話：<--TEL１-->"}, markers)));
    EXPECT_NE(PatternKey(one),
              PatternKey(CompilePattern({u"お名前：<--氏名１-->", u"TEL：<--TEL１-->"}, markers)));
}

TEST(BatchHistoryTest, RemembersTheLastShareOfEachPattern)
{
    ScratchFolder folder;
    const auto file = folder / "zetra-batch.sys";
    // Before anything has been remembered, the file does not exist yet and LastShare returns an
    // empty result.
    EXPECT_FALSE(LastShare(file, 1, codec));

    ASSERT_TRUE(RememberShare(file, 1, {300, 12}, codec));
    ASSERT_TRUE(RememberShare(file, 0xfedcba9876543210, {20, 3}, codec));
    // Remembering key 1 again replaces 300/12 with 310/40 and moves the key to the front. The file
    // lists the newest key first.
    ASSERT_TRUE(RememberShare(file, 1, {310, 40}, codec));

    const auto first = LastShare(file, 1, codec);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->read, 310);
    EXPECT_EQ(first->notOk, 40);
    const auto second = LastShare(file, 0xfedcba9876543210, codec);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->read, 20);
    EXPECT_FALSE(LastShare(file, 2, codec));
    // Each line is "::>", the key as 16 lowercase hex digits padded with zeros, then read and
    // notOk in decimal, ending with CRLF.
    EXPECT_EQ(ReadBytes(file), "::>0000000000000001 310 40\r\n::>fedcba9876543210 20 3\r\n");
}

TEST(BatchHistoryTest, KeepsTheTwentyNewestPatterns)
{
    ScratchFolder folder;
    const auto file = folder / "zetra-batch.sys";
    for (std::uint64_t key = 1; key <= 25; ++key) {
        ASSERT_TRUE(RememberShare(file, key, {10, 1}, codec));
    }
    // Keys 1 to 25 were stored in turn, and only the newest twenty (6 to 25) remain, so the oldest
    // are dropped.
    EXPECT_FALSE(LastShare(file, 5, codec));
    EXPECT_TRUE(LastShare(file, 6, codec));
    EXPECT_TRUE(LastShare(file, 25, codec));
}

TEST(BatchHistoryTest, DamagedLinesAreNoHistory)
{
    ScratchFolder folder;
    const auto file = folder / "zetra-batch.sys";
    // The line for key 1 lacks a count, key 2 has notOk above read, the third key is not hex
    // digits and key 3 has a read that is not a number; only key 4's line is whole.
    WriteBytes(file, "::>0000000000000001 10\r\n::>0000000000000002 10 11\r\n::>\x82\xa0 1 1\r\n"
                     "::>0000000000000003 x 1\r\n::>0000000000000004 10 2\r\n");
    for (std::uint64_t key = 1; key <= 3; ++key) {
        EXPECT_FALSE(LastShare(file, key, codec)) << key;
    }
    ASSERT_TRUE(LastShare(file, 4, codec));
    ASSERT_TRUE(RememberShare(file, 5, {1, 0}, codec));
    // Rewriting the file drops the damaged lines instead of carrying them over.
    EXPECT_EQ(ReadBytes(file), "::>0000000000000005 1 0\r\n::>0000000000000004 10 2\r\n");
}

} // namespace
} // namespace quilla
