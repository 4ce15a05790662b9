// Bad input for a whole batch, through the way a batch takes: the sources
// listed, the mails read into rows on worker threads, duplicates marked, the
// summary and the CSV. The same mbox read twice, a tree of every kind of mail
// source that must come out of the run as it went in, and inputs without any
// mail.

#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "batch/BatchHistory.h"
#include "batch/BatchRun.h"
#include "batch/Duplicates.h"
#include "batch/MailReading.h"
#include "batch/MailSources.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quilla {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const IconvAnsiCodec codec;
const MarkerSet markers = BuildMarkers();
const PatternState orderPattern = CompilePattern(
    {u"ご注文ありがとうございます。", u"お名前：<--氏名１--> 様", u"郵便番号：<--郵便番号-->"}, markers);

// An order of the pattern's shape, with its Message-ID when it has one.
std::string Order(std::string_view name, std::string_view postalCode, std::string_view messageId)
{
    std::string mail = "From: shop@shop.example\nSubject: order\n";
    if (!messageId.empty()) {
        mail += "Message-ID: <" + std::string(messageId) + ">\n";
    }
    mail += "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\n"
            "Content-Transfer-Encoding: 8bit\n\n";
    mail += "ご注文ありがとうございます。\nお名前：" + std::string(name) + " 様\n郵便番号：" +
            std::string(postalCode) + "\n";
    return mail;
}

// Three orders, the last without a Message-ID.
std::string ThreeOrders()
{
    const std::string separator = "From shop@shop.example Tue Jun 11 09:00:00 2024\n";
    return separator + Order("山田 太郎", "123-4567", "1001@shop.example") + "\n" + separator +
           Order("鈴木 一郎", "812-0011", "1002@shop.example") + "\n" + separator +
           Order("佐藤 花子", "060-0001", "") + "\n";
}

// A batch as the window and the command line read it.
std::vector<BatchRow> ReadBatch(const std::vector<fs::path>& inputs)
{
    const BatchPattern pattern(orderPattern, markers, codec);
    std::vector<BatchRow> rows;
    const BatchEnd end = RunBatch(
        ListMailSources(inputs), [&pattern](const BatchMail& mail) { return ReadBatchMail(mail, pattern); },
        [&rows](BatchRow&& row) { rows.push_back(std::move(row)); }, {}, {});
    EXPECT_EQ(end, BatchEnd::Finished);
    MarkDuplicates(rows);
    return rows;
}

TEST(BatchBadInputTest, SameMboxTwiceInOneBatchMakesTheSecondCopiesDuplicates)
{
    const ScratchFolder folder;
    WriteBytes(folder / "Inbox", ThreeOrders());
    const std::vector<BatchRow> rows = ReadBatch({folder / "Inbox", folder / "Inbox"});
    ASSERT_EQ(rows.size(), 6u);
    for (std::size_t at = 0; at < 3; ++at) {
        EXPECT_EQ(rows[at].status, RowStatus::Ok) << "row " << at + 1;
        EXPECT_EQ(rows[at + 3].status, RowStatus::Duplicate) << "row " << at + 4;
        EXPECT_EQ(rows[at + 3].reason, RowDuplicateText(at + 1)) << "row " << at + 4;
        EXPECT_EQ(rows[at + 3].source.numberInFile, at + 1);
    }
    EXPECT_EQ(SummaryText(CountStatuses(rows)), u"6通: OK 3 / 要確認 0 / 項目なし 0 / 重複 3 / 読めない 0");
    // The copies stay out of the CSV by default: a header and three orders.
    const std::u16string csv = BatchCsvText(rows, orderPattern, markers, {});
    EXPECT_EQ(csv, BatchCsvText({rows[0], rows[1], rows[2]}, orderPattern, markers, {}));
    EXPECT_NE(csv.find(u"佐藤 花子"), std::u16string::npos);
}

// Duplicates are within a batch: reading the same mbox again the next day
// gives the same rows, none a copy, and the history sees no change of layout.
TEST(BatchBadInputTest, TwoBatchesOfTheSameMboxGiveTheSameRowsAndNoAlarm)
{
    const ScratchFolder folder;
    WriteBytes(folder / "Inbox",
               ThreeOrders() + "From x Tue Jun 11 09:00:00 2024\nSubject: news\n\nお知らせ\n");
    const fs::path history = folder / "zetra-batch.sys";
    const std::uint64_t key = PatternKey(orderPattern);

    const std::vector<BatchRow> first = ReadBatch({folder / "Inbox"});
    const StatusCounts firstCounts = CountStatuses(first);
    ASSERT_TRUE(RememberShare(history, key, ShareOf(firstCounts), codec));
    const std::vector<BatchRow> second = ReadBatch({folder / "Inbox"});

    const StatusCounts secondCounts = CountStatuses(second);
    EXPECT_EQ(SummaryText(secondCounts), u"4通: OK 3 / 要確認 0 / 項目なし 1 / 重複 0 / 読めない 0");
    EXPECT_EQ(SummaryText(secondCounts), SummaryText(firstCounts));
    const BatchCsvOptions everything{.includeAllRows = true, .statusColumns = true};
    EXPECT_EQ(BatchCsvText(second, orderPattern, markers, everything),
              BatchCsvText(first, orderPattern, markers, everything));
    const std::optional<NotOkShare> last = LastShare(history, key, codec);
    ASSERT_TRUE(last);
    EXPECT_FALSE(FarAboveLast(ShareOf(secondCounts), *last));
}

// What a folder tree holds: each file's bytes and time, each folder's time.
using TreeState = std::map<fs::path, std::pair<std::string, fs::file_time_type>>;

TreeState StateOf(const fs::path& root)
{
    TreeState state;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        state[entry.path()] = {entry.is_directory() ? std::string("folder") : ReadBytes(entry.path()),
                               fs::last_write_time(entry.path())};
    }
    return state;
}

TEST(BatchBadInputTest, NothingIsWrittenToTheInputs)
{
    const ScratchFolder scratch;
    const fs::path mails = scratch / "mails";
    const fs::path fixtures = QUILLA_MAIL_FIXTURES;
    for (const fs::path& folder :
         {mails / "2024" / "06", mails / "Maildir" / "cur", mails / "Maildir" / "new",
          mails / "Maildir" / "tmp", mails / "Local Folders"}) {
        fs::create_directories(folder);
    }
    fs::copy_file(fixtures / "iso2022jp-order-confirmation.eml", mails / "2024" / "06" / "order.eml");
    fs::copy_file(fixtures / "shift-jis-base64-new-order.eml", mails / "2024" / "06" / "new-order.eml");
    fs::copy_file(fs::path(QUILLA_FUZZ_CORPUS) / "outlook-message" / "plain-body.msg",
                  mails / "2024" / "order.msg");
    fs::copy_file(fixtures / "outlook.msg", mails / "2024" / "damaged.msg");
    fs::copy_file(fixtures / "picture.png", mails / "2024" / "picture.png");
    fs::copy_file(fixtures / "two-orders.mbox", mails / "Local Folders" / "Inbox");
    WriteBytes(mails / "Local Folders" / "Inbox.msf", "// <!-- <mdb:mork:z v=\"1.4\"/> -->\n");
    WriteBytes(mails / "Local Folders" / "Orders.mbox", ThreeOrders());
    WriteBytes(mails / "Maildir" / "cur" / "1718000000.M1P1.host:2,S", Order("山田 太郎", "123-4567", "1@x"));
    WriteBytes(mails / "Maildir" / "new" / "1718000001.M2P1.host", Order("鈴木 一郎", "812-0011", "2@x"));
    // Long ago, so that a write of any kind would show in the times.
    const fs::file_time_type longAgo = fs::last_write_time(mails) - std::chrono::hours(24 * 365);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(mails)) {
        fs::last_write_time(entry.path(), longAgo);
    }
    fs::last_write_time(mails, longAgo);
    const TreeState before = StateOf(mails);

    std::vector<BatchRow> rows = ReadBatch({mails});
    // Two mail files, two Outlook messages, 2 + 3 mails of mbox files and two of the Maildir:
    // all read but the damaged message.
    ASSERT_EQ(rows.size(), 11u);
    for (const BatchRow& row : rows) {
        EXPECT_EQ(row.status == RowStatus::Unreadable, row.source.file.filename() == "damaged.msg")
            << row.source.file;
    }
    const fs::path csv = scratch / "out" / "batch.csv";
    fs::create_directory(csv.parent_path());
    ASSERT_TRUE(WriteBatchCsv(csv, BatchCsvText(rows, orderPattern, markers, {}), codec));

    EXPECT_EQ(StateOf(mails), before);
    EXPECT_EQ(fs::last_write_time(mails), longAgo);
}

struct EmptyInput
{
    const char* name;
    std::function<fs::path(const fs::path& folder)> make; // makes the input in the folder
};

class NoMailsTest : public ::testing::TestWithParam<EmptyInput>
{
};

TEST_P(NoMailsTest, IsABatchOfNoRowsWithItsSummary)
{
    const ScratchFolder folder;
    const std::vector<BatchRow> rows = ReadBatch({GetParam().make(folder.path())});
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(SummaryText(CountStatuses(rows)), u"0通: OK 0 / 要確認 0 / 項目なし 0 / 重複 0 / 読めない 0");
    const BatchCsvOptions everything{.includeAllRows = true, .statusColumns = true};
    const std::u16string csv = BatchCsvText(rows, orderPattern, markers, everything);
    EXPECT_EQ(csv.find(u"\r\n"), csv.size() - 2) << "a header row alone";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, NoMailsTest,
    ::testing::Values(
        // Thunderbird's and Evolution's mail folders without mails: empty files without an extension.
        EmptyInput{"EmptyMboxWithoutExtension",
                   [](const fs::path& folder) {
                       WriteBytes(folder / "Inbox", "");
                       return folder / "Inbox";
                   }},
        EmptyInput{"EmptyMboxFile",
                   [](const fs::path& folder) {
                       WriteBytes(folder / "orders.mbox", "");
                       return folder / "orders.mbox";
                   }},
        EmptyInput{"FolderOfOtherFiles",
                   [](const fs::path& folder) {
                       WriteBytes(folder / "notes.txt", "発送は月曜\n");
                       WriteBytes(folder / "Inbox.msf", "// <!-- <mdb:mork:z v=\"1.4\"/> -->\n");
                       fs::copy_file(fs::path(QUILLA_MAIL_FIXTURES) / "picture.png", folder / "logo.png");
                       return folder;
                   }},
        EmptyInput{"EmptyFolder", [](const fs::path& folder) { return folder; }},
        EmptyInput{"MaildirWithoutMessages",
                   [](const fs::path& folder) {
                       for (const char* part : {"cur", "new", "tmp"}) {
                           fs::create_directories(folder / "Maildir" / part);
                       }
                       return folder / "Maildir";
                   }},
        EmptyInput{"FolderOfEmptyMboxFiles",
                   [](const fs::path& folder) {
                       fs::create_directory(folder / "Local Folders");
                       for (const char* name : {"Inbox", "Trash", "Unsent Messages"}) {
                           WriteBytes(folder / "Local Folders" / name, "");
                       }
                       return folder / "Local Folders";
                   }}),
    [](const auto& tested) { return tested.param.name; });

} // namespace
} // namespace quilla
