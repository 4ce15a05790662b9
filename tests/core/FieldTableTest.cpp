/*
 * Checks the marker texts built from the field table: their exact spelling, their lengths, and
 * that no marker appears inside another, so a search for one marker cannot hit part of a different
 * one. It also checks the table's layout: the ten data fields share one caption and carry item
 * numbers, and the memo fields and everything after them belong to the second hand-off block.
 */
#include "core/FieldTable.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct MarkerCase
{
    Field field;
    std::u16string marker;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(MarkerTest, IsBuiltFromCaptionAndItemNumber)
{
    EXPECT_EQ(BuildMarkers()[GetParam().field], GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(Fields, MarkerTest,
                         ::testing::Values(MarkerCase{Field::PostalCode, u"<--郵便番号-->"},
                                           MarkerCase{Field::Address3, u"<--住所３行目（会社名など）-->"},
                                           MarkerCase{Field::Name1, u"<--氏名１-->"},
                                           MarkerCase{Field::Phone1, u"<--TEL１-->"},
                                           MarkerCase{Field::Url, u"<--URL-->"},
                                           MarkerCase{Field::Data1, u"<--データ１-->"},
                                           MarkerCase{Field::Data9, u"<--データ９-->"},
                                           MarkerCase{Field::Data10, u"<--データ１０-->"},
                                           MarkerCase{Field::Memo1, u"<--メモ１行目（金額）-->"},
                                           MarkerCase{Field::Memo5, u"<--メモ５行目-->"}));

// Lengths are counted in UTF-16 code units, and each full-width character is one unit. "<--氏名１-->"
// is 3 + 2 + 1 + 3 = 9 units, "<--データ１-->" is 10, and "<--データ１０-->" is 11.
TEST(MarkerTest, LengthsCountUtf16CodeUnits)
{
    const MarkerSet markers = BuildMarkers();
    EXPECT_EQ(markers[Field::Name1].size(), 9u);
    EXPECT_EQ(markers[Field::Url].size(), 9u);
    EXPECT_EQ(markers[Field::Data1].size(), 10u);
    EXPECT_EQ(markers[Field::Data10].size(), 11u);
}

// The closing "-->" is what keeps "<--データ１-->" from being found inside "<--データ１０-->".
TEST(MarkerTest, NoMarkerStandsInsideAnother)
{
    const MarkerSet markers = BuildMarkers();
    for (std::size_t a = 0; a < markers.size(); ++a) {
        EXPECT_TRUE(markers[a].starts_with(kMarkerStart));
        for (std::size_t b = 0; b < markers.size(); ++b) {
            if (a != b) {
                EXPECT_EQ(markers[a].find(markers[b]), std::u16string::npos) << a << " holds " << b;
            }
        }
    }
}

TEST(FieldTableTest, DataButtonsShareOneCaptionAndMemosFormTheSecondBlock)
{
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const FieldInfo& info = FieldTable()[field];
        // Data1 to Data10 are taken as a contiguous run of indices. Data1 should get item number 1
        // and Data10 should get 10, while every other field gets 0.
        const bool isData = field >= Field::Data1 && field <= Field::Data10;
        EXPECT_EQ(info.caption == u"データ", isData) << field;
        EXPECT_EQ(info.itemNumber, isData ? static_cast<int>(field - Field::Data1) + 1 : 0) << field;
        EXPECT_EQ(info.block == HandOffBlock::Second, field >= Field::Memo1) << field;
    }
}

} // namespace
} // namespace quilla
