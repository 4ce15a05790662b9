/*
 * Checks SplitAddress against a table of addresses. Each case gives the input, the postal code,
 * prefecture, street and building expected, and the problems expected in order. The expected
 * changes are not listed in the cases but derived from them: a note for the postal code, then one
 * for the building, each only where that part is non-empty. A second test appends a street to each
 * entry of kPrefectures and expects that prefecture back.
 */
#include "shipping/JapaneseAddress.h"

#include "core/Prefectures.h"
#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

struct AddressCase
{
    std::u16string address;
    std::u16string postalCode;
    std::u16string prefecture;
    std::u16string street;
    std::u16string building;
    // Views of the text constants, turned into strings for the comparison at the end of the test.
    std::vector<std::u16string_view> problems;
};

// The case by its input, in failure messages.
void PrintTo(const AddressCase& c, std::ostream* out)
{
    *out << ToUtf8(c.address);
}

class JapaneseAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(JapaneseAddressTest, SplitsWhereItIsSureAndSaysWhereItIsNot)
{
    const AddressCase& c = GetParam();
    const AddressParts parts = SplitAddress(c.address);
    EXPECT_EQ(parts.postalCode, c.postalCode);
    EXPECT_EQ(parts.prefecture, c.prefecture);
    EXPECT_EQ(parts.street, c.street);
    EXPECT_EQ(parts.building, c.building);
    // Postal code note first, building note second, so a case with neither expects no change at
    // all.
    std::vector<std::u16string> changes;
    if (!c.postalCode.empty()) {
        changes.push_back(Filled(kPostalCodeSplitOff, {c.postalCode}));
    }
    if (!c.building.empty()) {
        changes.push_back(Filled(kBuildingSplitOff, {c.building}));
    }
    EXPECT_EQ(parts.changes, changes);
    // Problems are compared as a whole list, so an extra, missing or reordered problem fails.
    EXPECT_EQ(parts.problems, std::vector<std::u16string>(c.problems.begin(), c.problems.end()));
}

// Where the split is unsure, the street keeps the whole rest and kBuildingUnsure is expected.
// "460-008" has only six digits, so it is not taken as a postal code: the prefecture is then not
// at the start, and both problems are expected in that order.
INSTANTIATE_TEST_SUITE_P(
    Values, JapaneseAddressTest,
    ::testing::Values(
        // A building after the street number, by its word or as a room number, with or without a blank.
        AddressCase{u"愛知県名古屋市中区栄3-5-12 サンハイツ201",
                    u"",
                    u"愛知県",
                    u"名古屋市中区栄3-5-12",
                    u"サンハイツ201",
                    {}},
        AddressCase{u"愛知県名古屋市中区栄3-5-12サンハイツ201",
                    u"",
                    u"愛知県",
                    u"名古屋市中区栄3-5-12",
                    u"サンハイツ201",
                    {}},
        AddressCase{u"東京都新宿区西新宿２丁目８番１号　見本ビル１２Ｆ",
                    u"",
                    u"東京都",
                    u"新宿区西新宿２丁目８番１号",
                    u"見本ビル１２Ｆ",
                    {}},
        AddressCase{u"大阪府大阪市北区梅田1-2-3 405", u"", u"大阪府", u"大阪市北区梅田1-2-3", u"405", {}},
        AddressCase{
            u"大阪府大阪市北区梅田1-2-3 405号室", u"", u"大阪府", u"大阪市北区梅田1-2-3", u"405号室", {}},
        AddressCase{
            u"京都府京都市左京区一乗寺1-2-3-405", u"", u"京都府", u"京都市左京区一乗寺1-2-3", u"405", {}},
        AddressCase{u"兵庫県神戸市中央区港島一丁目2番地の3 コーポ港101",
                    u"",
                    u"兵庫県",
                    u"神戸市中央区港島一丁目2番地の3",
                    u"コーポ港101",
                    {}},
        AddressCase{u"北海道札幌市中央区北1条西2丁目3-4 メゾン札幌 5階",
                    u"",
                    u"北海道",
                    u"札幌市中央区北1条西2丁目3-4",
                    u"メゾン札幌 5階",
                    {}},
        // Kanji numerals of a place name are no street number.
        AddressCase{
            u"三重県四日市市諏訪町1-5 第2コーポ", u"", u"三重県", u"四日市市諏訪町1-5", u"第2コーポ", {}},
        // A postal code before the prefecture.
        AddressCase{u"〒460-0008 愛知県名古屋市中区栄3-5-12",
                    u"〒460-0008",
                    u"愛知県",
                    u"名古屋市中区栄3-5-12",
                    u"",
                    {}},
        AddressCase{u"４６００００８愛知県名古屋市中区栄3-5-12",
                    u"４６００００８",
                    u"愛知県",
                    u"名古屋市中区栄3-5-12",
                    u"",
                    {}},
        // No building: nothing to say; four digits of a lot number are no room.
        AddressCase{u"神奈川県横浜市中区本町1-2", u"", u"神奈川県", u"横浜市中区本町1-2", u"", {}},
        AddressCase{u"鹿児島県大島郡与論町茶花1234", u"", u"鹿児島県", u"大島郡与論町茶花1234", u"", {}},
        AddressCase{u"京都府京都市中京区河原町通四条上る米屋町380",
                    u"",
                    u"京都府",
                    u"京都市中京区河原町通四条上る米屋町380",
                    u"",
                    {}},
        // Unsure: left whole, and said.
        AddressCase{u"東京都千代田区丸の内1-2-3 山田様方",
                    u"",
                    u"東京都",
                    u"千代田区丸の内1-2-3 山田様方",
                    u"",
                    {kBuildingUnsure}},
        AddressCase{u"東京都千代田区丸の内見本ビル",
                    u"",
                    u"東京都",
                    u"千代田区丸の内見本ビル",
                    u"",
                    {kBuildingUnsure}},
        // No prefecture at the start (京都市 is not 京都府).
        AddressCase{
            u"京都市中京区1-2-3 ハイツ京都", u"", u"", u"京都市中京区1-2-3", u"ハイツ京都", {kNoPrefecture}},
        AddressCase{u"460-008 愛知県名古屋市",
                    u"",
                    u"",
                    u"460-008 愛知県名古屋市",
                    u"",
                    {kNoPrefecture, kBuildingUnsure}},
        AddressCase{u"", u"", u"", u"", u"", {}}, AddressCase{u"　", u"", u"", u"", u"", {}}));

// Every prefecture followed by "見本市1-2" must split into exactly that prefecture, with the rest as
// street.
TEST(PrefecturesTest, EveryPrefectureIsRecognisedAtTheStart)
{
    for (const std::u16string_view prefecture : kPrefectures) {
        const AddressParts parts = SplitAddress(std::u16string(prefecture) + u"見本市1-2");
        EXPECT_EQ(parts.prefecture, prefecture);
        EXPECT_EQ(parts.street, u"見本市1-2");
    }
}

} // namespace
} // namespace quilla
