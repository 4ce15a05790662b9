/*
 * Checks the batch CSV path from rows to file: BatchCsvText turns rows into UTF-16 CSV text whose
 * columns follow the compiled pattern's field order, and WriteBatchCsv encodes that text with the
 * iconv codec and replaces the target file. The codec, markers and pattern are built once at
 * namespace scope and shared by the tests, and MixedRows supplies one row of each status. The
 * write tests also cover CsvTargetExists, a read-only folder and a file-size limit, checking what
 * is left in the folder after a failed write.
 */
#include "batch/BatchCsv.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

const IconvAnsiCodec codec;
// This must be defined before pattern: constants at namespace scope in one file are initialised in
// order, and CompilePattern reads the markers.
const MarkerSet markers = BuildMarkers();
// Written in field order, whatever the pattern's line order: 郵便番号, 氏名１, データ２.
const PatternState pattern =
    CompilePattern({u"お名前：<--氏名１-->", u"〒<--郵便番号-->", u"品番：<--データ２-->"}, markers);

// Both readings get the same postal code and the same source file, so in a written row only the
// 氏名１ cell shows which reading was chosen, and only when positionalName is non-empty.
BatchRow RowOf(RowStatus status, std::u16string name, std::u16string positionalName = {})
{
    BatchRow row;
    row.status = status;
    row.reason = u"理由";
    row.landmarks[Field::Name1] = std::move(name);
    row.landmarks[Field::PostalCode] = u"123-4567";
    row.positions = row.landmarks;
    if (!positionalName.empty()) {
        row.positions[Field::Name1] = std::move(positionalName);
    }
    row.source.file = "mails/orders";
    return row;
}

std::vector<BatchRow> MixedRows()
{
    // The rows come in status order Ok, NeedsLook, Duplicate, Unreadable, FieldsMissing. The
    // NeedsLook name looks like a formula, the Unreadable name is empty and the FieldsMissing name
    // holds a comma, to test the guard and the quoting.
    std::vector<BatchRow> rows{RowOf(RowStatus::Ok, u"山田"),
                               RowOf(RowStatus::NeedsLook, u"=HYPERLINK(\"x\")", u"佐藤"),
                               RowOf(RowStatus::Duplicate, u"山田"), RowOf(RowStatus::Unreadable, u""),
                               RowOf(RowStatus::FieldsMissing, u"a,b")};
    rows[1].chosen = RowReading::Positions;
    rows[1].headers = {u"佐藤 <s@x.example>", u"ご注文, 2件", u"2026-01-02 09:05", "id@x"};
    // Only this row has a mail number, so its file column reads mails/orders#12 while the others
    // show the bare path.
    rows[1].source.numberInFile = 12;
    return rows;
}

TEST(BatchCsvTest, WritesOkAndNeedsLookRowsWithTheChosenReading)
{
    // Default options keep only the Ok and NeedsLook rows, and the second row shows 佐藤 because it
    // chose Positions. Every line, the header included, ends with a comma before CRLF.
    EXPECT_EQ(BatchCsvText(MixedRows(), pattern, markers, {}), u"郵便番号,氏名１,データ２,\r\n"
                                                               u"123-4567,山田,,\r\n"
                                                               u"123-4567,佐藤,,\r\n");
}

TEST(BatchCsvTest, IncludesTheOtherRowsWhenAsked)
{
    // Rows stay in input order; the empty name leaves an empty cell, and "a,b" is quoted.
    EXPECT_EQ(BatchCsvText(MixedRows(), pattern, markers, {.includeAllRows = true}),
              u"郵便番号,氏名１,データ２,\r\n"
              u"123-4567,山田,,\r\n"
              u"123-4567,佐藤,,\r\n"
              u"123-4567,山田,,\r\n"
              u"123-4567,,,\r\n"
              u"123-4567,\"a,b\",,\r\n");
}

// The status columns go through the same quoting and formula guard as the values.
TEST(BatchCsvTest, StatusColumnsFollowTheFields)
{
    std::vector<BatchRow> rows = MixedRows();
    // With Landmarks chosen, the formula text is written: it gains a leading apostrophe, and
    // because it holds quotes, the cell is quoted with each inner quote doubled.
    rows[1].chosen = RowReading::Landmarks;
    EXPECT_EQ(BatchCsvText(rows, pattern, markers, {.statusColumns = true}),
              u"郵便番号,氏名１,データ２,状態,理由,差出人,件名,日付,ファイル,\r\n"
              u"123-4567,山田,,OK,理由,,,,mails/orders,\r\n"
              u"123-4567,\"'=HYPERLINK(\"\"x\"\")\",,要確認,理由,佐藤 <s@x.example>,\"ご注文, 2件\","
              u"2026-01-02 09:05,mails/orders#12,\r\n");
}

TEST(BatchCsvTest, DefaultNameCarriesTheMinute)
{
    std::tm time{};
    // tm_year counts from 1900 and tm_mon from zero, so 2 is March; with zero padding this gives
    // 20260307-0905.
    time.tm_year = 2026 - 1900;
    time.tm_mon = 2;
    time.tm_mday = 7;
    time.tm_hour = 9;
    time.tm_min = 5;
    EXPECT_EQ(BatchCsvFileName(time), u"抽出データ_20260307-0905.csv");
}

TEST(BatchCsvTest, WritesCodePage932WithCrLf)
{
    ScratchFolder folder;
    const auto file = folder / "抽出データ_20260307-0905.csv";
    EXPECT_FALSE(CsvTargetExists(file));
    ASSERT_TRUE(WriteBatchCsv(file, BatchCsvText(MixedRows(), pattern, markers, {}), codec));
    EXPECT_TRUE(CsvTargetExists(file));
    EXPECT_EQ(ReadBytes(file),
              codec.Encode(u"郵便番号,氏名１,データ２,\r\n123-4567,山田,,\r\n123-4567,佐藤,,\r\n"));
    EXPECT_EQ(ReadBytes(file).substr(0, 8), "\x97\x58\x95\xd6\x94\xd4\x8d\x86"); // 郵便番号 in code page 932
}

// A link to nowhere is still a name the write would replace.
TEST(BatchCsvTest, DanglingLinkCountsAsAnExistingTarget)
{
    ScratchFolder folder;
    std::filesystem::create_symlink(folder / "gone.csv", folder / "link.csv");
    EXPECT_TRUE(CsvTargetExists(folder / "link.csv"));
}

TEST(BatchCsvTest, ExistingTargetIsReplacedWhole)
{
    ScratchFolder folder;
    const auto file = folder / "out.csv";
    // A 10000-byte file replaced by 4 bytes must hold only those 4 bytes, with no tail of the old
    // content left behind.
    WriteBytes(file, std::string(10000, 'x'));
    ASSERT_TRUE(CsvTargetExists(file));
    ASSERT_TRUE(WriteBatchCsv(file, u"a,\r\n", codec));
    EXPECT_EQ(ReadBytes(file), "a,\r\n");
}

TEST(BatchCsvTest, ReadOnlyFolderFailsAndWritesNothing)
{
    ScratchFolder folder;
    const auto target = folder / "locked";
    std::filesystem::create_directory(target);
    {
        const testing::ReadOnlyFolder locked(target);
        const IoStatus status = WriteBatchCsv(target / "out.csv", u"a,\r\n", codec);
        EXPECT_FALSE(status);
        EXPECT_FALSE(status.reason.empty());
    }
    // This check runs after the guard's scope has ended; an empty folder means no temporary or
    // partial file was left.
    EXPECT_TRUE(std::filesystem::is_empty(target));
}

TEST(BatchCsvTest, FullDiskKeepsTheOldFileAndLeavesNoPiece)
{
    ScratchFolder folder;
    const auto file = folder / "out.csv";
    WriteBytes(file, "old\r\n");
    // Each row is 22 bytes in code page 932 (8 for the code, 9 for the name, 2 commas, CRLF), so
    // the text is about 4,400 bytes, well over the 1024 given to FileSizeLimit.
    std::vector<BatchRow> rows(200, RowOf(RowStatus::Ok, u"山田 太郎"));
    const std::u16string text = BatchCsvText(rows, pattern, markers, {});
    IoStatus status;
    {
        const testing::FileSizeLimit fullDisk(1024);
        status = WriteBatchCsv(file, text, codec);
    }
    EXPECT_FALSE(status);
    EXPECT_EQ(ReadBytes(file), "old\r\n");
    // The target must be the only entry, so any piece left behind by the failed write fails the
    // test.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.path(), file) << "left behind";
    }
}

} // namespace
} // namespace quilla
