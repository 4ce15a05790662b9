/*
 * Checks the texts built from field values: single cells with CsvCell, rows with BuildCsvRow, and
 * the hand-off text with BuildHandOffText. A row takes its columns from the fields a compiled
 * pattern defines, so the row tests first compile marker lines with one shared MarkerSet. The
 * hand-off text has the same number of lines whatever values are given.
 */
#include "core/CsvRow.h"
#include "core/HandOffFile.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const MarkerSet markers = BuildMarkers();

struct CellCase
{
    std::u16string value;
    std::u16string cell;
};

class CsvCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(CsvCellTest, QuotesAndNeutralisesOnlyWhatNeedsIt)
{
    EXPECT_EQ(CsvCell(GetParam().value), GetParam().cell);
}

// A cell is quoted when it holds a comma, a double quote (which is doubled), CR or LF. A leading
// =, +, -, @, tab or CR gets an apostrophe, so "\rx" needs both. Full-width commas and a leading
// digit need neither.
INSTANTIATE_TEST_SUITE_P(
    Values, CsvCellTest,
    ::testing::Values(CellCase{u"山田", u"山田"}, CellCase{u"", u""}, CellCase{u"12,800円", u"\"12,800円\""},
                      CellCase{u"株式会社A, B", u"\"株式会社A, B\""},
                      CellCase{u"say \"hi\"", u"\"say \"\"hi\"\"\""}, CellCase{u"a\rb", u"\"a\rb\""},
                      CellCase{u"a\nb", u"\"a\nb\""}, CellCase{u"=1+2", u"'=1+2"},
                      CellCase{u"+81-3-1234-5678", u"'+81-3-1234-5678"}, CellCase{u"-5", u"'-5"},
                      CellCase{u"@SUM(A1)", u"'@SUM(A1)"}, CellCase{u"\tx", u"'\tx"},
                      CellCase{u"\rx", u"\"'\rx\""}, CellCase{u"=A1,B1", u"\"'=A1,B1\""},
                      CellCase{u"03-1234", u"03-1234"}, CellCase{u"１，２", u"１，２"},
                      CellCase{u"a=b", u"a=b"}));

TEST(CsvRowTest, DefinedFieldsInOrderEachFollowedByAComma)
{
    const PatternState pattern =
        CompilePattern({u"<--氏名１-->", u"<--TEL１-->", u"<--メモ１行目（金額）-->"}, markers);
    FieldValues values;
    values[Field::Name1] = u"山田";
    values[Field::Phone1] = u"03-1234";
    values[Field::Memo1] = u"5000";
    values[Field::PostalCode] = u"ignored: field 0 is not defined";
    // The postal code has no marker, so its value is dropped. Each defined value is followed by a
    // comma, and the row ends with CR LF.
    EXPECT_EQ(BuildCsvRow(values, pattern), u"山田,03-1234,5000,\r\n");
}

TEST(CsvRowTest, PatternWithoutMarkersGivesAnEmptyRow)
{
    const PatternState pattern = CompilePattern({u"plain sample"}, markers);
    EXPECT_EQ(BuildCsvRow(FieldValues{}, pattern), u"\r\n");
}

TEST(CsvRowTest, DefinedFieldWithoutValueStillHasItsColumn)
{
    const PatternState pattern = CompilePattern({u"<--郵便番号-->", u"<--URL-->"}, markers);
    FieldValues values;
    values[Field::Url] = u"https://example.jp/";
    // The postal code is defined but has no value, so the row starts with an empty column.
    EXPECT_EQ(BuildCsvRow(values, pattern), u",https://example.jp/,\r\n");
}

TEST(HandOffTextTest, AlwaysTwentyEightLines)
{
    FieldValues values;
    values[Field::PostalCode] = u"100-0001";
    values[Field::Name1] = u"a,b";
    values[Field::Name2] = u"x，y";
    values[Field::Data10] = u"data10";
    values[Field::Memo1] = u"memo1";
    values[Field::Memo5] = u"memo5";
    // An ASCII comma in a value becomes "#$%&" here, while a full-width comma is kept.
    std::u16string expected = u"[SendData]\r\n100-0001\r\n\r\n\r\n\r\na#$%&b\r\nx，y\r\n";
    for (std::size_t field = Field::Phone1; field < Field::Data10; ++field) {
        expected += u"\r\n";
    }
    // After Data10 come one empty separator line and then the memo lines. Seven lines before the
    // loop, thirteen from it and eight here make twenty-eight.
    expected += u"data10\r\n\r\nmemo1\r\n\r\n\r\n\r\nmemo5\r\n[TextEnd]\r\n";
    EXPECT_EQ(BuildHandOffText(values), expected);
}

TEST(HandOffTextTest, NoValuesGiveHeaderEmptyLinesSeparatorAndTrailer)
{
    std::u16string expected = u"[SendData]\r\n";
    // The 26 lines are the twenty field lines through Data10, the separator and the five memo
    // lines.
    for (int line = 0; line < 26; ++line) {
        expected += u"\r\n";
    }
    expected += u"[TextEnd]\r\n";
    EXPECT_EQ(BuildHandOffText(FieldValues{}), expected);
}

} // namespace
} // namespace quilla
