#include "batch/Duplicates.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla {
namespace {

struct Mail
{
    std::string messageId;
    std::uint64_t textHash;
    RowStatus status = RowStatus::Ok;
};

struct DuplicateCase
{
    const char* name;
    std::vector<Mail> mails;
    // Per row: 0 when not a duplicate, else the number (1-based) of the earlier copy.
    std::vector<std::size_t> copyOf;
};

class MarkDuplicatesTest : public ::testing::TestWithParam<DuplicateCase>
{
};

TEST_P(MarkDuplicatesTest, MarksLaterCopiesNamingTheFirst)
{
    std::vector<BatchRow> rows;
    for (const Mail& mail : GetParam().mails) {
        BatchRow row;
        row.position = rows.size();
        row.headers.messageId = mail.messageId;
        row.textHash = mail.textHash;
        row.status = mail.status;
        row.reason = u"before";
        rows.push_back(row);
    }
    MarkDuplicates(rows);
    ASSERT_EQ(rows.size(), GetParam().copyOf.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const std::size_t copyOf = GetParam().copyOf[at];
        if (copyOf == 0) {
            EXPECT_EQ(rows[at].status, GetParam().mails[at].status) << "row " << at + 1;
            EXPECT_EQ(rows[at].reason, u"before") << "row " << at + 1;
        } else {
            EXPECT_EQ(rows[at].status, RowStatus::Duplicate) << "row " << at + 1;
            const std::string number = std::to_string(copyOf);
            EXPECT_EQ(rows[at].reason, std::u16string(number.begin(), number.end()) + u"通目と同じメールです")
                << "row " << at + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Batches, MarkDuplicatesTest,
    ::testing::Values(
        DuplicateCase{"SameMessageIdAndText", {{"a@x", 7}, {"b@x", 8}, {"a@x", 7}}, {0, 0, 1}},
        // Two batches of the same mbox: every mail of the second is a copy.
        DuplicateCase{"MailboxTwice", {{"a@x", 1}, {"b@x", 2}, {"a@x", 1}, {"b@x", 2}}, {0, 0, 1, 2}},
        // A program that gives every mail the same Message-ID: the texts decide.
        DuplicateCase{"SharedMessageIdOtherText", {{"same@x", 1}, {"same@x", 2}, {"same@x", 2}}, {0, 0, 2}},
        // A customer who orders the same again: same text, a mail of its own.
        DuplicateCase{"SameTextOwnMessageIds", {{"a@x", 5}, {"b@x", 5}}, {0, 0}},
        DuplicateCase{"NoMessageIdSameText", {{"", 3}, {"", 4}, {"", 3}}, {0, 0, 1}},
        DuplicateCase{"NoMessageIdCopyOfOneWithIt", {{"a@x", 3}, {"", 3}}, {0, 1}},
        // Unreadable rows have no text to compare; a copy of a 項目なし row is a copy.
        DuplicateCase{"UnreadableRowsTakeNoPart",
                      {{"", 0, RowStatus::Unreadable},
                       {"", 0, RowStatus::Unreadable},
                       {"", 9, RowStatus::FieldsMissing},
                       {"", 9, RowStatus::NeedsLook}},
                      {0, 0, 0, 3}}),
    [](const auto& tested) { return tested.param.name; });

// Far more rows than the tables first hold: each copy at the end still names
// its first, also with a Message-ID that many mails share.
TEST(DuplicateFinderTest, CopiesFarDownABigBatchNameTheirFirst)
{
    constexpr std::size_t kMails = 50000;
    DuplicateFinder finder;
    BatchRow row;
    for (std::size_t at = 0; at < kMails; ++at) {
        row = BatchRow{};
        row.position = at;
        row.headers.messageId = at % 2 == 0 ? "own-" + std::to_string(at) + "@x" : "shared@x";
        row.textHash = 1000 + at;
        finder.Mark(row);
        ASSERT_EQ(row.status, RowStatus::Ok) << "row " << at + 1;
    }
    const struct
    {
        std::size_t copyOf; // 0-based position of the first
        std::string messageId;
    } copies[] = {{0, "own-0@x"}, {1, "shared@x"}, {24999, "shared@x"}, {kMails - 2, "own-49998@x"}};
    for (const auto& copy : copies) {
        row = BatchRow{};
        row.position = kMails + copy.copyOf;
        row.headers.messageId = copy.messageId;
        row.textHash = 1000 + copy.copyOf;
        finder.Mark(row);
        EXPECT_EQ(row.status, RowStatus::Duplicate) << copy.messageId;
        const std::string number = std::to_string(copy.copyOf + 1);
        EXPECT_EQ(row.reason, std::u16string(number.begin(), number.end()) + u"通目と同じメールです");
    }
    row = BatchRow{};
    row.position = 2 * kMails;
    row.headers.messageId = "own-2@x";
    row.textHash = 1000 + 4;
    finder.Mark(row);
    EXPECT_EQ(row.status, RowStatus::Ok) << "a Message-ID with another mail's text";
}

} // namespace
} // namespace quilla
