#include "core/FieldTable.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct MarkerCase
{
    int field;
    std::u16string marker;
};

class MarkerTest : public ::testing::TestWithParam<MarkerCase>
{
};

TEST_P(MarkerTest, IsBuiltFromCaptionAndItemNumber)
{
    EXPECT_EQ(BuildMarkers()[static_cast<std::size_t>(GetParam().field)], GetParam().marker);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MarkerTest,
    ::testing::Values(MarkerCase{0, u"<--郵便番号-->"}, MarkerCase{3, u"<--住所３行目（会社名など）-->"},
                      MarkerCase{4, u"<--氏名１-->"}, MarkerCase{6, u"<--TEL１-->"},
                      MarkerCase{9, u"<--URL-->"}, MarkerCase{10, u"<--データ１-->"},
                      MarkerCase{18, u"<--データ９-->"}, MarkerCase{19, u"<--データ１０-->"},
                      MarkerCase{20, u"<--メモ１行目（金額）-->"}, MarkerCase{24, u"<--メモ５行目-->"}));

TEST(MarkerTest, LengthsCountUtf16CodeUnits)
{
    const MarkerSet markers = BuildMarkers();
    EXPECT_EQ(markers[4].size(), 9u);
    EXPECT_EQ(markers[9].size(), 9u);
    EXPECT_EQ(markers[10].size(), 10u);
    EXPECT_EQ(markers[19].size(), 11u);
}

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
        const bool isData = field >= 10 && field <= 19;
        EXPECT_EQ(info.caption == u"データ", isData) << field;
        EXPECT_EQ(info.itemNumber, isData ? static_cast<int>(field) - 9 : 0) << field;
        EXPECT_EQ(info.block == HandOffBlock::Second, field >= 20) << field;
    }
}

} // namespace
} // namespace quilla
