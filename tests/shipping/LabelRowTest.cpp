/*
 * Parameterized tests check BuildLabelRow against each preset's layout, using the preset's default
 * mapping, the test shop and day, and a code page 932 codec. Each RowCase gives a mail's fields
 * and expects some cells by 1-based column, changes that must appear among the row's changes, and
 * the row's full problem list in order. CitySplitTest builds each address twice, with and without
 * the built postal code list. It checks that the list only moves where the address breaks between
 * columns, never what the columns hold once blanks are dropped. A last test checks that shop
 * constants are judged like a customer's values.
 */
#include "shipping/LabelRow.h"

#include "core/TextLines.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/shipping/BuiltPostalCodes.h"
#include "tests/shipping/LabelTestData.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>

namespace quilla {
namespace {

using ::testing::ElementsAreArray;
using testing::Fields;
using ::testing::IsSupersetOf;

// One row to build: cells not listed are left unchecked, changes are matched as a subset, and
// problems are matched exactly.
struct RowCase
{
    const char* name;
    Preset preset;
    FieldValues fields;
    std::vector<std::pair<int, std::u16string>> cells; // by column number; the others are not looked at
    std::vector<std::u16string> changes;               // among the row's changes
    std::vector<std::u16string> problems;              // the row's problems, all of them
    std::optional<Field> reading = std::nullopt;
};

// Found by gtest through argument-dependent lookup, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const RowCase& rowCase, std::ostream* out)
{
    *out << rowCase.name;
}

// Longer than any single address column. The expectations show B2's column 12 taking its first 32
// UTF-16 units and ClickPost's column 4 its first 20, with the rest flowing into the next column.
// Every character here is one unit, so substr cuts between characters.
const std::u16string kLongStreet = u"北海道上川郡東川町西五号北四十八番地大雪山旭岳温泉郷勇駒別湯元通り";

// Per preset, cases where values are normalized or flow over columns, and "refusals" cases. In the
// refusals cases the value is still written as given (b2_refusals keeps "12345" in column 11 and
// "03-1234" in column 9) while the problem is reported.
const RowCase kCases[] = {
    {"b2_each_value_made_ready",
     Preset::B2,
     Fields({{Field::PostalCode, u"〒１００－０００１"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Address2, u"サンハイツ101"},
             {Field::Address3, u"クイラ株式会社"},
             {Field::Name1, u"山田"},
             {Field::Name2, u"太郎様"},
             {Field::Phone1, u"０３（１２３４）５６７８"},
             {Field::Data1, u"ヤマダ　タロウ"}}),
     {{2, u"0"},
      {5, u"2026/12/14"},
      {9, u"03-1234-5678"},
      {11, u"1000001"},
      {12, u"東京都千代田区千代田1-1"},
      {13, u"サンハイツ101"},
      {14, u"クイラ株式会社"},
      {16, u"山田 太郎"},
      {17, u"ﾔﾏﾀﾞ ﾀﾛｳ"},
      {18, u"様"},
      {20, u"052-123-4567"},
      {22, u"4600008"},
      {23, u"愛知県名古屋市中区栄1-2-3"},
      {25, u"クイラ商店"},
      {28, u"雑貨"},
      {40, u"052123456701"},
      {42, u"01"}},
     {u"お届け先郵便番号：〒を外しました", u"お届け先郵便番号：全角数字を半角にしました",
      u"お届け先電話番号：全角数字を半角にしました", u"お届け先住所：建物名「サンハイツ101」を分けました",
      u"お届け先名：敬称「様」を敬称欄に移しました", u"お届け先名(ｶﾅ)：カタカナを半角カナにしました",
      u"ご依頼主郵便番号：ハイフンを外しました"},
     {},
     Field::Data1},
    {"b2_postal_code_before_the_address",
     Preset::B2,
     Fields({{Field::Address1, u"〒100-0001 東京都千代田区千代田1-1"},
             {Field::Name1, u"山田太郎さま"},
             {Field::Phone1, u"03-1234-5678"}}),
     {{11, u"1000001"}, {12, u"東京都千代田区千代田1-1"}, {16, u"山田太郎"}, {17, u""}, {18, u"様"}},
     {u"お届け先郵便番号：郵便番号の欄が空のため、住所の前の郵便番号を使いました",
      u"お届け先住所：住所の前の郵便番号「〒100-0001」を分けました", u"敬称：敬称「さま」を「様」にしました"},
     {}},
    {"b2_long_address_goes_on_with_the_building",
     Preset::B2,
     Fields({{Field::PostalCode, u"0711400"},
             {Field::Address1, kLongStreet + u"1-2"},
             {Field::Address2, u"コーポ旭201"},
             {Field::Name1, u"山田太郎"},
             {Field::Phone1, u"0166-12-3456"}}),
     {{12, kLongStreet.substr(0, 32)}, {13, kLongStreet.substr(32) + u"1-2 コーポ旭201"}},
     {u"お届け先住所：入りきらない分を「お届け先アパートマンション名」に続けました",
      u"お届け先アパートマンション名：建物名を空白を挟んで続けました"},
     {}},
    {"b2_refusals",
     Preset::B2,
     Fields({{Field::PostalCode, u"12345"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Name1, u"寿限無寿限無五劫の擦り切れ海砂利水"},
             {Field::Phone1, u"03-1234"}}),
     {{11, u"12345"}, {16, u"寿限無寿限無五劫の擦り切れ海砂利水"}, {9, u"03-1234"}},
     {},
     {u"お届け先電話番号：電話番号が10〜11桁ではありません", u"お届け先郵便番号：郵便番号が7桁ではありません",
      u"お届け先名：全角16文字に収まりません（全角17文字）"}},
    {"ehiden_full_width_and_the_company_first",
     Preset::Ehiden,
     Fields({{Field::PostalCode, u"１００－０００１"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Address2, u"サンハイツ101"},
             {Field::Address3, u"クイラ株式会社"},
             {Field::Name1, u"山田 太郎 様"},
             {Field::Phone1, u"03 1234 5678"},
             {Field::Phone2, u"090-1234-5678"}}),
     {{1, u"0"},
      {3, u"03-1234-5678"},
      {4, u"100-0001"},
      {5, u"東京都千代田区千代田１－１"},
      {6, u""},
      {7, u"サンハイツ１０１"},
      {8, u"クイラ株式会社"},
      {9, u"山田　太郎"},
      {19, u"460-0008"},
      {20, u"愛知県名古屋市中区栄１－２－３"},
      {22, u"クイラ商店"},
      {42, u"1"},
      {60, u"090-1234-5678"}},
     {u"お届け先郵便番号：全角数字を半角にしました", u"お届け先住所１：半角の英数字・記号を全角にしました",
      u"お届け先名称２：敬称「様」を外しました（この形式に敬称の欄はありません）"},
     {}},
    {"ehiden_lines_flow_on",
     Preset::Ehiden,
     Fields({{Field::PostalCode, u"0711400"},
             {Field::Address1, kLongStreet + u"1-2 コーポ旭201"},
             {Field::Name1, u"ウルフェシュレーゲルシュタインハウゼンベルガー"},
             {Field::Phone1, u"0166-12-3456"}}),
     {{5, u"北海道上川郡東川町西五号"},
      {6, u"北四十八番地大雪山旭岳温泉郷勇駒"},
      {7, u"別湯元通り１－２　コーポ旭２０１"},
      {8, u"ウルフェシュレーゲルシュタインハ"},
      {9, u"ウゼンベルガー"}},
     {u"お届け先住所１：入りきらない分を「お届け先住所２」「お届け先住所３」に続けました",
      u"お届け先住所３：建物名を空白を挟んで続けました",
      u"お届け先名称１：入りきらない分を「お届け先名称２」に続けました"},
     {}},
    {"ehiden_refusals",
     Preset::Ehiden,
     Fields({{Field::PostalCode, u"1000001"},
             {Field::Address1, u"千代田区千代田1-1"},
             {Field::Name1, u"𠮷田花子"},
             {Field::Phone1, u"090-1234-567"}}),
     {{5, u"千代田区千代田１－１"}, {8, u"𠮷田花子"}},
     {},
     {u"お届け先電話番号：電話番号の桁数が番号の種類（携帯・固定・フリーダイヤルなど）と合いません",
      u"お届け先住所１：住所が都道府県名で始まっていません",
      u"お届け先名称１：「𠮷」はシフトJIS（コードページ932）にない文字です"}},
    {"yupri_digits_and_dates",
     Preset::Yupri,
     Fields({{Field::PostalCode, u"1000001"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Name1, u"山田 太郎 殿"},
             {Field::Phone1, u"03-1234-5678"}}),
     {{2, u"20261214"},
      {6, u"0"},
      {11, u"1100780"},
      {13, u"100-0001"},
      {14, u"東京都千代田区千代田1-1"},
      {17, u"山田 太郎"},
      {19, u"0"},
      {20, u"0312345678"},
      {30, u"460-0008"},
      {37, u"0521234567"},
      {67, u"00"},
      {74, u"雑貨"},
      {104, u"雑貨"}},
     {u"お届け先 電話番号：ハイフンを外しました",
      u"お届け先 名称１：敬称「殿」を外しました（この形式に敬称の欄はありません）"},
     {}},
    {"yupri_refusals",
     Preset::Yupri,
     Fields({{Field::PostalCode, u"100-0001"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Phone1, u"+1 212 555 0100"}}),
     {{17, u""}},
     {},
     {u"お届け先 電話番号：電話番号の国番号が日本の+81ではありません",
      u"お届け先 名称１：必ず入れる欄が空です"}},
    {"clickpost_lines_and_honorific",
     Preset::ClickPost,
     Fields({{Field::PostalCode, u"100-0001"},
             {Field::Address1, u"東京都千代田区千代田1-1"},
             {Field::Address2, u"サンハイツ101"},
             {Field::Address3, u"クイラ株式会社"},
             {Field::Name1, u"山田商事 御中"},
             {Field::Phone1, u"123"}}),
     {{1, u"1000001"},
      {2, u"山田商事"},
      {3, u"御中"},
      {4, u"東京都千代田区千代田１－１"},
      {5, u"サンハイツ１０１"},
      {6, u"クイラ株式会社"},
      {7, u""},
      {8, u"雑貨"}},
     {u"お届け先郵便番号：ハイフンを外しました", u"お届け先氏名：敬称「御中」を敬称欄に移しました"},
     {}},
    {"clickpost_four_lines_in_order",
     Preset::ClickPost,
     Fields({{Field::PostalCode, u"0711400"},
             {Field::Address1, kLongStreet + u"1-2"},
             {Field::Address2, u"コーポ旭201"},
             {Field::Address3, u"旭岳ロープウェイ株式会社"},
             {Field::Name1, u"山田太郎"}}),
     {{3, u"様"},
      {4, kLongStreet.substr(0, 20)},
      {5, kLongStreet.substr(20) + u"１－２"},
      {6, u"コーポ旭２０１"},
      {7, u"旭岳ロープウェイ株式会社"}},
     {},
     {}},
    {"clickpost_more_than_four_lines",
     Preset::ClickPost,
     Fields({{Field::PostalCode, u"0711400"},
             {Field::Address1, kLongStreet + u"字勇駒別温泉郷1-2"},
             {Field::Address2, u"コーポ旭201"},
             {Field::Address3, u"大雪山旭岳ロープウェイ株式会社"},
             {Field::Name1, u"山田太郎"}}),
     {{6, u"１－２"}, {7, u"コーポ旭２０１　大雪山旭岳ロープウェイ株式会社"}},
     {u"お届け先住所4行目：会社名を空白を挟んで続けました"},
     {u"お届け先住所4行目：全角20文字に収まりません（全角23文字）"}},
};

class LabelRowTest : public ::testing::TestWithParam<RowCase>
{
protected:
    // One codec per test. It is what lets BuildLabelRow report characters outside code page 932,
    // as ehiden_refusals expects for "𠮷".
    IconvAnsiCodec codec_;
};

TEST_P(LabelRowTest, CellsChangesAndProblems)
{
    const RowCase& c = GetParam();
    // Taken by value, unlike the const reference at 377, because the case's reading is written
    // into it.
    LabelMapping mapping = DefaultMapping(c.preset);
    mapping.reading = c.reading;
    const LabelRow row = BuildLabelRow(c.fields, mapping, testing::TestShop(), testing::TestDay(), codec_);
    // ASSERT rather than EXPECT, because the loop below indexes cells by number - 1 without a
    // bounds check; a short row must end the test before that read.
    ASSERT_EQ(row.cells.size(), LayoutOf(c.preset).columns.size());
    for (const auto& [number, expected] : c.cells) {
        EXPECT_EQ(row.cells[static_cast<std::size_t>(number - 1)], expected) << "column " << number;
    }
    // The row may report more changes than listed. clickpost_four_lines_in_order lists none, so
    // any changes pass there.
    EXPECT_THAT(row.changes, IsSupersetOf(c.changes));
    // The order counts. b2_refusals expects the phone problem before the postal code problem, so
    // the order in which the row checks its fields is part of what is tested.
    EXPECT_THAT(row.problems, ElementsAreArray(c.problems));
    // NeedsLook must be true exactly when some problem is expected, so a row without problems
    // never asks for a look.
    EXPECT_EQ(row.NeedsLook(), !c.problems.empty());
}

// Test names come from each case's name. The names must be unique and use only letters, digits and
// underscores, which every name above does.
INSTANTIATE_TEST_SUITE_P(Presets, LabelRowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RowCase>& rowCase) { return rowCase.param.name; });

// With the postal code list, an address is split after the city the list
// gives for its code, where the layout has a column for 町・番地.
struct CityCase
{
    const char* name;
    Preset preset;
    std::u16string postalCode;
    std::u16string address;
    std::vector<std::pair<int, std::u16string>> cells; // with the list, by column number
    // Empty means the list must not split this address at all.
    std::u16string split;                              // the change that says so, or none
    std::vector<std::u16string> problems = {};         // with the list
};

void PrintTo(const CityCase& cityCase, std::ostream* out)
{
    *out << cityCase.name;
}

// Cases where the list should split, including an address missing its county, a ward without its
// city, and a city without a prefecture (split, but still reported). Cases where it should not:
// the city not at the start (reported as a code and address mismatch), a city with nothing after
// it, and B2, whose fill has one address column plus a building column.
const CityCase kCityCases[] = {
    {"designated_city_with_ward",
     Preset::Ehiden,
     u"2310001",
     u"神奈川県横浜市中区新港1-1-1 サンハイツ101",
     {{5, u"神奈川県横浜市中区"}, {6, u"新港１－１－１"}, {7, u"サンハイツ１０１"}},
     u"お届け先住所１：市区郡町村「横浜市中区」と町・番地を分けました"},
    {"county_and_its_town",
     Preset::ClickPost,
     u"0711400",
     u"北海道上川郡東川町北町1丁目2-3",
     {{4, u"北海道上川郡東川町"}, {5, u"北町１丁目２－３"}, {6, u""}},
     u"お届け先住所1行目：市区郡町村「上川郡東川町」と町・番地を分けました"},
    {"county_left_out",
     Preset::Yupri,
     u"0711400",
     u"北海道東川町北町1丁目",
     {{14, u"北海道東川町"}, {15, u"北町1丁目"}, {16, u""}},
     u"お届け先 住所１：市区郡町村「東川町」と町・番地を分けました"},
    {"ward_without_its_city",
     Preset::Yupri,
     u"0010010",
     u"北海道北区北十条西4丁目1",
     {{14, u"北海道北区"}, {15, u"北十条西4丁目1"}},
     u"お届け先 住所１：市区郡町村「北区」と町・番地を分けました"},
    {"city_without_prefecture",
     Preset::Yupri,
     u"4600008",
     u"名古屋市中区栄1-2-3",
     {{14, u"名古屋市中区"}, {15, u"栄1-2-3"}},
     u"お届け先 住所１：市区郡町村「名古屋市中区」と町・番地を分けました",
     {u"お届け先 住所１：住所が都道府県名で始まっていません"}},
    {"small_ke_and_blanks_as_written",
     Preset::ClickPost,
     u"2730101",
     u"千葉県 鎌ヶ谷市　富岡1-1 ハイツ富岡201",
     {{4, u"千葉県鎌ヶ谷市"}, {5, u"富岡１－１"}, {6, u"ハイツ富岡２０１"}},
     u"お届け先住所1行目：市区郡町村「鎌ヶ谷市」と町・番地を分けました"},
    {"long_town_goes_on_in_the_next_line",
     Preset::Ehiden,
     u"0711400",
     u"北海道上川郡東川町西五号北四十八番地大雪山旭岳温泉郷勇駒別1-2 コーポ旭201",
     {{5, u"北海道上川郡東川町"},
      {6, u"西五号北四十八番地大雪山旭岳温泉"},
      {7, u"郷勇駒別１－２　コーポ旭２０１"}},
     u"お届け先住所１：市区郡町村「上川郡東川町」と町・番地を分けました"},
    {"city_not_at_the_start",
     Preset::Ehiden,
     u"1000001",
     u"東京都丸の内千代田区1-1",
     {{5, u"東京都丸の内千代田区１－１"}, {6, u""}},
     u"",
     {u"お届け先郵便番号：郵便番号と住所が一致しません（郵便番号「1000001」は東京都千代田区、"
      u"住所は「東京都丸の内千代田区1-1」）"}},
    {"city_alone", Preset::Ehiden, u"1000001", u"東京都千代田区", {{5, u"東京都千代田区"}, {6, u""}}, u""},
    {"one_address_column",
     Preset::B2,
     u"2310001",
     u"神奈川県横浜市中区新港1-1-1 サンハイツ101",
     {{12, u"神奈川県横浜市中区新港1-1-1"}, {13, u"サンハイツ101"}},
     u""},
};

// The address's columns: those of the fill the street starts.
std::vector<int> AddressColumns(Preset preset)
{
    // The first fill whose first piece is the street or the city is taken as the address's fill.
    // Calling front() relies on every default fill having at least one piece.
    for (const LabelFill& fill : DefaultMapping(preset).fills) {
        const LabelSource first = fill.pieces.front().source;
        if (first == LabelSource::Street || first == LabelSource::City) {
            std::vector<int> numbers;
            for (const LabelColumnRef& column : fill.columns) {
                numbers.push_back(column.number);
            }
            return numbers;
        }
    }
    // No address fill leaves both joins empty, which the ASSERT_FALSE in the test rejects.
    return {};
}

// The address's columns run together, without blanks (a column's break takes them).
std::u16string AddressJoined(const LabelRow& row, Preset preset)
{
    std::u16string joined;
    for (const int number : AddressColumns(preset)) {
        for (const char16_t unit : row.cells[static_cast<std::size_t>(number - 1)]) {
            // Blanks are dropped because a split may remove or add them at a break. For example,
            // small_ke_and_blanks_as_written writes "千葉県鎌ヶ谷市" without the blanks the input had, so
            // comparing raw text would fail on blanks alone.
            if (!IsBlank(unit)) {
                joined += unit;
            }
        }
    }
    return joined;
}

class CitySplitTest : public ::testing::TestWithParam<CityCase>
{
protected:
    IconvAnsiCodec codec_;
};

// Each address is built with and without the list, and the two rows are compared cell by cell and
// by the address text joined.
TEST_P(CitySplitTest, SplitAfterTheCodesCityNothingLost)
{
    const CityCase& c = GetParam();
    const FieldValues fields = testing::Fields({{Field::PostalCode, c.postalCode},
                                                {Field::Address1, c.address},
                                                {Field::Name1, u"山田太郎"},
                                                {Field::Phone1, u"03-1234-5678"}});
    const LabelMapping& mapping = DefaultMapping(c.preset);
    // The list is passed as the optional pointer after the codec; the build at 380 omits it.
    const LabelRow withList = BuildLabelRow(fields, mapping, testing::TestShop(), testing::TestDay(), codec_,
                                            &testing::BuiltPostalCodes());
    const LabelRow without = BuildLabelRow(fields, mapping, testing::TestShop(), testing::TestDay(), codec_);
    for (const auto& [number, expected] : c.cells) {
        EXPECT_EQ(withList.cells[static_cast<std::size_t>(number - 1)], expected) << "column " << number;
    }
    // The suffix alone is matched because each preset names its address column differently
    // ("お届け先住所１", "お届け先 住所１", "お届け先住所1行目").
    const auto splits = [](const LabelRow& row) {
        return std::count_if(row.changes.begin(), row.changes.end(), [](const std::u16string& change) {
            return change.ends_with(u"と町・番地を分けました");
        });
    };
    // When no split is expected, the list must change no cell at all, not only the address
    // columns.
    if (c.split.empty()) {
        EXPECT_EQ(splits(withList), 0);
        EXPECT_EQ(withList.cells, without.cells);
    } else {
        EXPECT_THAT(withList.changes, ::testing::Contains(c.split));
        EXPECT_EQ(splits(withList), 1);
        // A reported split must really move text between columns.
        EXPECT_NE(withList.cells, without.cells);
    }
    // Without the list, nothing is ever split after a city.
    EXPECT_EQ(splits(without), 0);
    // Only the problems of the build with the list are checked; the mismatch problem in
    // city_not_at_the_start is expected there.
    EXPECT_THAT(withList.problems, ElementsAreArray(c.problems));
    // The columns joined hold the address in its order, as without the list.
    ASSERT_FALSE(AddressJoined(without, c.preset).empty());
    EXPECT_EQ(AddressJoined(withList, c.preset), AddressJoined(without, c.preset));
}

INSTANTIATE_TEST_SUITE_P(Cities, CitySplitTest, ::testing::ValuesIn(kCityCases),
                         [](const ::testing::TestParamInfo<CityCase>& cityCase) {
                             return cityCase.param.name;
                         });

// The shop's constants are checked as the customer's values are: an empty
// required one makes every row 要確認 until it is set.
TEST(LabelRow, EmptyRequiredConstantsNeedALook)
{
    IconvAnsiCodec codec;
    ShopConstants shop = testing::TestShop();
    // An empty sender name gives the required-empty problem, even though the value comes from the
    // shop and not the mail.
    shop[ShopConstant::SenderName] = u"";
    // Fourteen full-width digits. The cell at 424 shows them written half-width and whole, while
    // the problem counts 14 digits against a limit of 12.
    shop[ShopConstant::BillingCustomerCode] = u"０５２１２３４５６７０１２３";
    const LabelRow row = BuildLabelRow(Fields({{Field::PostalCode, u"1000001"},
                                               {Field::Address1, u"東京都千代田区千代田1-1"},
                                               {Field::Name1, u"山田太郎"},
                                               {Field::Phone1, u"03-1234-5678"}}),
                                       DefaultMapping(Preset::B2), shop, testing::TestDay(), codec);
    // Both problems, in this order: the sender name before the billing customer code.
    EXPECT_THAT(row.problems, ElementsAreArray({u"ご依頼主名：必ず入れる欄が空です",
                                                u"請求先顧客コード：12桁に収まりません（14桁）"}));
    // Index 39 is column 40, which b2_each_value_made_ready fills from the shop's billing customer
    // code.
    EXPECT_EQ(row.cells[39], u"05212345670123");
}

} // namespace
} // namespace quilla
