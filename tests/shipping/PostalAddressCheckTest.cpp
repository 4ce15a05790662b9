// The postal code held against the address, on the list the build writes
// (QUILLA_POSTAL_CODES): real codes and addresses shaped as orders write them.

#include "shipping/PostalAddressCheck.h"

#include "core/Utf8Text.h"
#include "core/WholeFile.h"
#include "tests/shipping/BuiltPostalCodes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace quilla {
namespace {

using testing::BuiltPostalCodes;

// Looks the code up in the built list and passes the places found, the list's date and the address
// to the checker. An empty result means no problem. That covers both agreement and an empty or
// blank address.
std::vector<std::u16string> Check(std::u16string_view code, std::u16string_view address)
{
    const PostalCodeList& list = BuiltPostalCodes();
    return CheckPostalCodeAgainstAddress(code, list.Find(code), list.Date(), address);
}

// Codes are looked up only as seven plain digits. Find returns every place of a code, in the
// list's order. A six-digit or hyphenated form finds nothing.
TEST(PostalCodeListTest, BuiltListHoldsTheCodesAndTheirPlaces)
{
    const PostalCodeList& list = BuiltPostalCodes();
    EXPECT_EQ(list.Date(), u"2022-05-04");
    EXPECT_EQ(list.Find(u"1000001"), (std::vector<PostalPlace>{{u"東京都", u"千代田区"}}));
    EXPECT_EQ(list.Find(u"0711400"), (std::vector<PostalPlace>{{u"北海道", u"上川郡東川町"}}));
    EXPECT_EQ(list.Find(u"2310001"), (std::vector<PostalPlace>{{u"神奈川県", u"横浜市中区"}}));
    // A code of two wards, and a large office's own code.
    EXPECT_EQ(list.Find(u"0040000"),
              (std::vector<PostalPlace>{{u"北海道", u"札幌市厚別区"}, {u"北海道", u"札幌市清田区"}}));
    EXPECT_EQ(list.Find(u"0018501"), (std::vector<PostalPlace>{{u"北海道", u"札幌市北区"}}));
    EXPECT_TRUE(list.Find(u"1009999").empty());
    EXPECT_TRUE(list.Find(u"100001").empty());
    EXPECT_TRUE(list.Find(u"100-0001").empty());
}

// name is also the test's generated name, so each must be unique and use only letters, digits and
// underscores. agrees chooses which expectation the test applies.
struct AddressCase
{
    const char* name;
    std::u16string code;
    std::u16string address;
    bool agrees;
};

void PrintTo(const AddressCase& addressCase, std::ostream* out)
{
    *out << addressCase.name;
}

const AddressCase kAddressCases[] = {
    {"ward_of_tokyo", u"1000001", u"東京都千代田区千代田1-1", true},
    {"without_prefecture", u"1000001", u"千代田区千代田1-1 サンハイツ101", true},
    {"blanks_and_full_width", u"1000001", u"東京都　千代田区 千代田１－１", true},
    {"postal_code_before_it", u"1000001", u"〒100-0001 東京都千代田区千代田1-1", true},
    {"county_written", u"0711400", u"北海道上川郡東川町北町1丁目", true},
    {"county_left_out", u"0711400", u"北海道東川町北町1丁目", true},
    {"county_and_prefecture_left_out", u"0711400", u"東川町北町1-1", true},
    {"designated_city_and_ward", u"2310001", u"神奈川県横浜市中区新港1-1-1", true},
    {"ward_without_its_city", u"0010010", u"北海道北区北十条西4丁目1", true},
    {"city_without_its_ward", u"0010010", u"札幌市北10条西4-1", true},
    {"prefecture_without_ken", u"2310001", u"神奈川横浜市中区新港1-1-1", true},
    {"city_named_as_its_prefecture", u"6048001", u"京都市中京区寺町通1", true},
    {"prefecture_city_without_prefecture", u"7300011", u"広島市中区基町1-1", true},
    {"small_ke_for_ke", u"2730101", u"千葉県鎌ヶ谷市富岡1-1", true},
    {"ke_for_small_ke", u"2530001", u"神奈川県茅ケ崎市赤羽根1-1", true},
    {"ga_and_old_kanji", u"3010001", u"茨城県竜が崎市愛戸町1", true},
    {"either_ward_of_a_shared_code", u"0040000", u"札幌市清田区清田1条1丁目", true},
    {"other_prefecture", u"1000001", u"大阪府大阪市北区梅田1-1", false},
    {"other_city_same_prefecture", u"1000001", u"東京都港区芝公園4-2-8", false},
    {"other_ward_same_city", u"2310001", u"神奈川県横浜市西区みなとみらい2-2-1", false},
    {"other_town_of_the_county", u"0711400", u"北海道上川郡東神楽町南1条西1丁目", false},
    {"other_city_without_prefecture", u"5300001", u"京都市中京区寺町通1", false},
    {"city_left_out", u"1000001", u"東京都千代田1-1", false},
};

class AddressCheckTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(AddressCheckTest, AgreesOrSaysItDoesNot)
{
    const AddressCase& addressCase = GetParam();
    // Asserting the code is listed first keeps a mismatch case honest. For an unknown code the
    // checker gives the "not in the data" message rather than the mismatch one, and the case would
    // test the wrong thing.
    ASSERT_FALSE(BuiltPostalCodes().Find(addressCase.code).empty()) << "a code of the list";
    const std::vector<std::u16string> problems = Check(addressCase.code, addressCase.address);
    if (addressCase.agrees) {
        EXPECT_TRUE(problems.empty());
    } else {
        // A disagreement must produce exactly one problem, and it must start with the mismatch
        // prefix. The rest of the text names both spellings, which MismatchNamesBothSpellings
        // checks.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_TRUE(problems[0].starts_with(u"郵便番号と住所が一致しません"));
    }
}

// The lambda names each instantiation after its case, so a failure reads as, for example,
// Cases/AddressCheckTest.AgreesOrSaysItDoesNot/county_left_out.
INSTANTIATE_TEST_SUITE_P(Cases, AddressCheckTest, ::testing::ValuesIn(kAddressCases),
                         [](const ::testing::TestParamInfo<AddressCase>& addressCase) {
                             return std::string(addressCase.param.name);
                         });

// Every place of the list, written with its prefecture and without, agrees
// with its first code: no city's own name raises a false alarm, and the
// city found is the place's whole city.
TEST(AddressCheckTest, EveryCityOfTheListAgreesWithItsCode)
{
    // Reads the list file itself rather than the parsed list, so every place is checked. The first
    // two lines are the format line and the date, as TextOutOfItsFormIsNoList shows. Each line
    // after them is prefecture, tab, city, tab, then the code and its comma-separated offsets.
    std::string bytes;
    ASSERT_TRUE(ReadFileContents(QUILLA_POSTAL_CODES, bytes));
    std::istringstream lines(bytes);
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    int places = 0;
    while (std::getline(lines, line)) {
        const std::size_t cityStart = line.find('\t') + 1;
        const std::size_t codeStart = line.find('\t', cityStart) + 1;
        const std::u16string prefecture = FromUtf8(line.substr(0, cityStart - 1));
        const std::u16string city = FromUtf8(line.substr(cityStart, codeStart - 1 - cityStart));
        // Only the first code of the line is used, cut at the first comma. The file drops leading
        // zeros, so the code is padded back to seven digits: "711400" becomes "0711400".
        std::string code = line.substr(codeStart, line.find(',', codeStart) - codeStart);
        code.insert(0, 7 - code.size(), '0');
        // Appending "1-1" gives each place a street part. Both forms must give no problem: with
        // the prefecture and without it.
        for (const std::u16string& address : {prefecture + city + u"1-1", city + u"1-1"}) {
            EXPECT_EQ(Check(FromUtf8(code), address), std::vector<std::u16string>{}) << code;
        }
        // The label's split takes the whole city, after the prefecture or without one.
        const std::vector<PostalPlace> ofCode = BuiltPostalCodes().Find(FromUtf8(code));
        // The split must land exactly after the whole city, measured in UTF-16 units. A shorter
        // match, such as a city name that is a prefix of another, would fail here.
        EXPECT_EQ(CityLength(ofCode, prefecture, city + u"1-1"), city.size()) << code;
        EXPECT_EQ(CityLength(ofCode, u"", city + u"1-1"), city.size()) << code;
        ++places;
    }
    // A floor on the count catches a file that was read but yielded almost no places, which would
    // otherwise pass without checking anything.
    EXPECT_GT(places, 1800);
}

TEST(AddressCheckTest, MismatchNamesBothSpellings)
{
    // The message lists every place of the code, joined by "・". It quotes the address with the
    // blanks around it trimmed.
    EXPECT_EQ(Check(u"0040000", u" 札幌市南区真駒内1 "),
              (std::vector<std::u16string>{
                  u"郵便番号と住所が一致しません（郵便番号「0040000」は"
                  u"北海道札幌市厚別区・北海道札幌市清田区、住所は「札幌市南区真駒内1」）"}));
}

TEST(AddressCheckTest, CodeOutsideTheListNamesItsDate)
{
    // An unlisted code is reported with the list's date, written out in the message's own date
    // form.
    EXPECT_EQ(Check(u"1009999", u"東京都千代田区千代田1-1"),
              (std::vector<std::u16string>{
                  u"郵便番号「1009999」が郵便番号データ（2022年5月4日現在）にありません"}));
}

TEST(AddressCheckTest, EmptyAddressIsNotChecked)
{
    // A blank or empty address gives no problem even for an unlisted code, so the code lookup is
    // never reached for it.
    EXPECT_TRUE(Check(u"1000001", u" 　").empty());
    EXPECT_TRUE(Check(u"1009999", u"").empty());
}

TEST(PostalCodeListTest, TextOutOfItsFormIsNoList)
{
    // Each text must be refused. They are: empty; another format number; a date not in
    // year-month-day form; no code column; a letter as an offset; an empty offset between commas;
    // an offset taking the code past seven digits; and a byte that is never valid UTF-8.
    const char* const texts[] = {
        "",
        "quilla-postal-codes 2\n2022-05-04\n東京都\t千代田区\t1000000\n",
        "quilla-postal-codes 1\nMay 2022\n東京都\t千代田区\t1000000\n",
        "quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\n",
        "quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\t1000000,x\n",
        "quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\t1000000,,1\n",
        "quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\t9999999,1\n",
        "quilla-postal-codes 1\n2022-05-04\n\xff\t千代田区\t1000000\n",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(PostalCodeList::Parse(text)) << text;
    }
    // Offsets add up from the code before them. "1000000,1,5" gives 1000000, 1000001 and 1000006,
    // so 1000006 is found and 1000002 is not.
    const std::optional<PostalCodeList> list =
        PostalCodeList::Parse("quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\t1000000,1,5\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Find(u"1000006"), (std::vector<PostalPlace>{{u"東京都", u"千代田区"}}));
    EXPECT_TRUE(list->Find(u"1000002").empty());
}

// Beside the program (the build tree, Windows), or in <prefix>/share/quilla
// for a program in <prefix>/lib/quilla; no list is no check, never an error.
TEST(PostalCodeListTest, FoundBesideTheProgramOrInShare)
{
    // The fixture builds three folders. One holds the list beside the program. One is a program
    // folder under usr/lib/quilla whose list sits in usr/share/quilla. The third holds a list with
    // only its format line.
    const testing::ScratchFolder scratch;
    const std::string text = "quilla-postal-codes 1\n2022-05-04\n東京都\t千代田区\t1000000\n";
    const std::filesystem::path beside = scratch / "beside";
    std::filesystem::create_directories(beside);
    ASSERT_TRUE(ReplaceFileContents(beside / "quilla-postal-codes.txt", text));
    const std::filesystem::path program = scratch / "usr" / "lib" / "quilla";
    std::filesystem::create_directories(program);
    std::filesystem::create_directories(scratch / "usr" / "share" / "quilla");
    ASSERT_TRUE(ReplaceFileContents(scratch / "usr" / "share" / "quilla" / "quilla-postal-codes.txt", text));
    const std::filesystem::path damaged = scratch / "damaged";
    std::filesystem::create_directories(damaged);
    ASSERT_TRUE(ReplaceFileContents(damaged / "quilla-postal-codes.txt", "quilla-postal-codes 1\n"));

    for (const std::filesystem::path& folder : {beside, program}) {
        const PostalCodeList* list = PostalCodesBeside(folder);
        ASSERT_NE(list, nullptr) << folder;
        EXPECT_EQ(list->Find(u"1000000").size(), 1u);
        // A second call for the same folder must return the same pointer. A list is read once per
        // folder and kept.
        EXPECT_EQ(PostalCodesBeside(folder), list) << "read once";
    }
    // A folder with no list and a folder with an unparsable list both give nullptr. No exception
    // is thrown.
    EXPECT_EQ(PostalCodesBeside(scratch / "empty"), nullptr);
    EXPECT_EQ(PostalCodesBeside(damaged), nullptr);
}

} // namespace
} // namespace quilla
