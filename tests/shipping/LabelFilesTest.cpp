/*
 * Tests the path from field values to label files on disk. BuildLabelRow turns fields into a row's
 * cells under a preset's default mapping, the test shop and the test day. LabelFiles groups rows
 * into named files, splitting them where a preset limits rows per file, and WriteLabelFiles
 * encodes each file with the iconv codec into a scratch folder. Expected files are compared whole,
 * byte for byte, so a changed column, quote or line end fails.
 */
#include "shipping/LabelFiles.h"

#include "core/Utf8Text.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/shipping/LabelTestData.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::Fields;
using testing::Line;

class LabelFilesTest : public ::testing::Test
{
protected:
    // Every test builds rows with the same mapping source, shop, day and codec, so expected cells
    // differ only by the fields given.
    LabelRow Row(Preset preset, const FieldValues& fields) const
    {
        return BuildLabelRow(fields, DefaultMapping(preset), testing::TestShop(), testing::TestDay(), codec_);
    }

    // The file as written to disk.
    std::string WrittenBytes(const LabelFile& file) const
    {
        // Writes this one file alone and reads it back by name. The test fails if the write
        // reports an error or a count other than one.
        const LabelFilesWritten written = WriteLabelFiles(folder_.path(), {file}, codec_);
        EXPECT_TRUE(written.status) << written.status.reason;
        EXPECT_EQ(written.count, 1u);
        return testing::ReadBytes(folder_.path() / file.name);
    }

    IconvAnsiCodec codec_;
    testing::ScratchFolder folder_;
};

TEST_F(LabelFilesTest, ClickPostFileWholeInCodePage932)
{
    const std::vector<LabelRow> rows = {
        Row(Preset::ClickPost, Fields({{Field::PostalCode, u"100-0001"},
                                       {Field::Address1, u"東京都千代田区千代田1-1"},
                                       {Field::Address2, u"サンハイツ101"},
                                       {Field::Address3, u"クイラ株式会社"},
                                       {Field::Name1, u"山田商事 御中"}})),
        Row(Preset::ClickPost, Fields({{Field::PostalCode, u"4600008"},
                                       {Field::Address1, u"愛知県名古屋市中区栄1-2-3"},
                                       {Field::Name1, u"佐藤"},
                                       {Field::Name2, u"花子"}})),
    };
    const std::vector<LabelFile> files = LabelFiles(Preset::ClickPost, rows, testing::TestDay());
    ASSERT_EQ(files.size(), 1u);
    // Prefix, then the test day as 20261214-0905, then _01, since ClickPost numbers its files even
    // when there is only one.
    EXPECT_EQ(files[0].name, u"CLICKPOST_20261214-0905_01.csv");
    const std::string bytes = WrittenBytes(files[0]);
    // The ClickPost row drops the postal code's hyphen and splits "山田商事 御中" into name and
    // honorific, with 様 where none is given. It joins the two name fields with a full-width blank,
    // makes address digits and hyphens full-width, and puts 雑貨 in the item column though no field
    // gives it.
    EXPECT_EQ(
        bytes,
        codec_.Encode(
            u"お届け先郵便番号,お届け先氏名,お届け先敬称,お届け先住所1行目,お届け先住所2行目,"
            u"お届け先住所3行目,お届け先住所4行目,内容品\r\n"
            u"1000001,山田商事,御中,東京都千代田区千代田１－１,サンハイツ１０１,クイラ株式会社,,雑貨\r\n"
            u"4600008,佐藤　花子,様,愛知県名古屋市中区栄１－２－３,,,,雑貨\r\n"));
    // The first bytes are checked on their own, so the test does not rest only on codec_.Encode
    // agreeing with itself.
    EXPECT_EQ(bytes.substr(0, 4), "\x82\xa8\x93\xcd"); // お届 in code page 932
}

// A cell that holds a comma is quoted; one that starts like a formula is
// written as it stands, since the label program prints what it reads.
TEST_F(LabelFilesTest, B2FileWholeWithoutFormulaGuard)
{
    const LabelRow row = Row(Preset::B2, Fields({{Field::PostalCode, u"1000001"},
                                                 {Field::Address1, u"東京都千代田区千代田1-1"},
                                                 {Field::Address3, u"=SUM(A1,B1)"},
                                                 {Field::Name1, u"-山田太郎-"},
                                                 {Field::Phone1, u"03-1234-5678"}}));
    // Asserted first, so a row flagged for a look stops the test before the file is compared.
    ASSERT_FALSE(row.NeedsLook());
    const std::vector<LabelFile> files = LabelFiles(Preset::B2, {row}, testing::TestDay());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, u"B2_20261214-0905.csv");
    std::u16string header;
    // The header is built from the layout's own captions joined by commas, so this test checks the
    // data line, not the captions.
    for (const ColumnLayout& column : LayoutOf(Preset::B2).columns) {
        header += (header.empty() ? u"" : u",") + std::u16string(column.caption);
    }
    // Unlike ClickPost, B2 keeps the address half-width and the phone with hyphens. Only the cell
    // holding a comma is quoted, and "-山田太郎-", though it starts with a minus, is written as it
    // stands.
    const std::u16string expected = header + u"\r\n" +
                                    Line(97, {{2, u"0"},
                                              {5, u"2026/12/14"},
                                              {9, u"03-1234-5678"},
                                              {11, u"1000001"},
                                              {12, u"東京都千代田区千代田1-1"},
                                              {14, u"\"=SUM(A1,B1)\""},
                                              {16, u"-山田太郎-"},
                                              {20, u"052-123-4567"},
                                              {22, u"4600008"},
                                              {23, u"愛知県名古屋市中区栄1-2-3"},
                                              {25, u"クイラ商店"},
                                              {28, u"雑貨"},
                                              {40, u"052123456701"},
                                              {42, u"01"}});
    EXPECT_EQ(WrittenBytes(files[0]), codec_.Encode(expected));
}

// ゆうパックプリントR reads from the first row: no header, the date in digits.
TEST_F(LabelFilesTest, YupriFileWholeWithoutHeader)
{
    const LabelRow row = Row(Preset::Yupri, Fields({{Field::PostalCode, u"1000001"},
                                                    {Field::Address1, u"東京都千代田区千代田1-1"},
                                                    {Field::Name1, u"山田太郎"},
                                                    {Field::Phone1, u"03-1234-5678"}}));
    ASSERT_FALSE(row.NeedsLook());
    const std::vector<LabelFile> files = LabelFiles(Preset::Yupri, {row}, testing::TestDay());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, u"YUPRI_20261214-0905.csv");
    // There is no header line, so the file is the data line alone. The postal code gains a hyphen
    // and the phone loses its hyphens, the opposite of their input.
    EXPECT_EQ(WrittenBytes(files[0]), codec_.Encode(Line(118, {{2, u"20261214"},
                                                               {6, u"0"},
                                                               {7, u"0"},
                                                               {8, u"0"},
                                                               {9, u"0"},
                                                               {11, u"1100780"},
                                                               {13, u"100-0001"},
                                                               {14, u"東京都千代田区千代田1-1"},
                                                               {17, u"山田太郎"},
                                                               {19, u"0"},
                                                               {20, u"0312345678"},
                                                               {30, u"460-0008"},
                                                               {31, u"愛知県名古屋市中区栄1-2-3"},
                                                               {34, u"クイラ商店"},
                                                               {37, u"0521234567"},
                                                               {67, u"00"},
                                                               {74, u"雑貨"},
                                                               {104, u"雑貨"}})));
}

// 43 rows for クリックポスト: a file of 40 and one of 3, each with the header.
TEST_F(LabelFilesTest, ClickPostFilesOfFortyRows)
{
    // Cells are set directly, eight per row as in the ClickPost header, so only the split into
    // files is tested, not BuildLabelRow.
    std::vector<LabelRow> rows(43);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].cells = {u"1000001", u"客" + FromUtf8(std::to_string(i + 1)), u"様", u"東京都", u"", u"", u"",
                         u"雑貨"};
    }
    const std::vector<LabelFile> files = LabelFiles(Preset::ClickPost, rows, testing::TestDay());
    // 43 rows at 40 per file give one full file and one of 3, numbered _01 and _02.
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, u"CLICKPOST_20261214-0905_01.csv");
    EXPECT_EQ(files[1].name, u"CLICKPOST_20261214-0905_02.csv");
    const std::u16string header =
        u"お届け先郵便番号,お届け先氏名,お届け先敬称,お届け先住所1行目,お届け先住所2行目,"
        u"お届け先住所3行目,お届け先住所4行目,内容品\r\n";
    auto line = [](int number) {
        return u"1000001,客" + FromUtf8(std::to_string(number)) + u",様,東京都,,,,雑貨\r\n";
    };
    std::u16string first = header;
    for (int number = 1; number <= 40; ++number) {
        first += line(number);
    }
    EXPECT_EQ(files[0].text, first);
    // The second file repeats the header before rows 41 to 43.
    EXPECT_EQ(files[1].text, header + line(41) + line(42) + line(43));

    // Both files are written: the count is 2, and the second file's bytes are its text encoded.
    const LabelFilesWritten written = WriteLabelFiles(folder_.path(), files, codec_);
    EXPECT_TRUE(written.status);
    EXPECT_EQ(written.count, 2u);
    EXPECT_EQ(testing::ReadBytes(folder_.path() / files[1].name), codec_.Encode(files[1].text));
}

TEST_F(LabelFilesTest, NoRowsNoFiles)
{
    // No rows gives no file, not a header-only one, both for B2, whose file name has no number,
    // and for ClickPost, which splits.
    EXPECT_TRUE(LabelFiles(Preset::B2, {}, testing::TestDay()).empty());
    EXPECT_TRUE(LabelFiles(Preset::ClickPost, {}, testing::TestDay()).empty());
}

// A file that cannot be written stops the writing there: the files before it
// stay written, the one in its place keeps what it was, none after it is made.
TEST_F(LabelFilesTest, WritingStopsAtTheFileThatFails)
{
    const std::vector<LabelFile> files = {{u"a.csv", u"1\r\n"}, {u"b.csv", u"2\r\n"}, {u"c.csv", u"3\r\n"}};
    // A directory where b.csv should go makes that file's write fail.
    std::filesystem::create_directory(folder_.path() / "b.csv");
    const LabelFilesWritten written = WriteLabelFiles(folder_.path(), files, codec_);
    EXPECT_FALSE(written.status);
    // Only a.csv counts as written, and c.csv is never tried.
    EXPECT_EQ(written.count, 1u);
    EXPECT_EQ(testing::ReadBytes(folder_.path() / "a.csv"), "1\r\n");
    EXPECT_TRUE(std::filesystem::is_directory(folder_.path() / "b.csv"));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "c.csv"));
}

} // namespace
} // namespace quilla
