#include "core/UnitScan.h"

#include <gtest/gtest.h>
#include <string>

namespace quilla {
namespace {

// A text of `length` "a"s with the given unit at `position` (none if past the end).
std::u16string TextWith(std::size_t length, std::size_t position, char16_t unit)
{
    std::u16string text(length, u'a');
    if (position < length) {
        text[position] = unit;
    }
    return text;
}

struct ScanCase
{
    std::size_t length;
    std::size_t hit; // where the wanted unit stands; >= length for none
    std::size_t from;
};

class UnitScanTest : public ::testing::TestWithParam<ScanCase>
{
};

TEST_P(UnitScanTest, FindsTheFirstWantedUnitFromWhereItStarts)
{
    const auto [length, hit, from] = GetParam();
    const std::size_t expected = (hit < length && hit >= from) ? hit : length;
    for (const char16_t unit : {u',', u'\uFF0C', u'\r'}) {
        const std::u16string text = TextWith(length, hit, unit);
        EXPECT_EQ((FindAnyUnit<u',', u'\uFF0C', u'\r'>(text, from)), expected) << "unit " << int(unit);
        EXPECT_EQ(
            FindUnitWhere(text, from, [](char16_t c) { return c == u',' || c == u'\uFF0C' || c == u'\r'; }),
            expected)
            << "unit " << int(unit);
    }
    // Units that only share a byte with the wanted ones are not taken for them.
    const std::u16string lookalikes = TextWith(length, hit, u'\u2C0D');
    EXPECT_EQ((FindAnyUnit<u',', u'\r'>(lookalikes, from)), length);
}

// Hits at the edges of the eight- and thirty-two-unit blocks and in the tail
// that is walked unit by unit, and starts in the middle of a block.
INSTANTIATE_TEST_SUITE_P(Positions, UnitScanTest,
                         ::testing::Values(ScanCase{0, 0, 0}, ScanCase{1, 0, 0}, ScanCase{7, 6, 0},
                                           ScanCase{8, 7, 0}, ScanCase{9, 8, 0}, ScanCase{40, 31, 0},
                                           ScanCase{40, 32, 0}, ScanCase{40, 39, 0}, ScanCase{40, 40, 0},
                                           ScanCase{100, 63, 0}, ScanCase{100, 64, 3}, ScanCase{100, 5, 6},
                                           ScanCase{100, 99, 93}, ScanCase{100, 50, 100}));

TEST(UnitScanTest, FirstOfSeveralHitsWins)
{
    const std::u16string text = u"abc\r\nxyz,12，";
    EXPECT_EQ((FindAnyUnit<u',', u'\uFF0C', u'\r'>(text)), 3U);
    EXPECT_EQ((FindAnyUnit<u',', u'\uFF0C', u'\r'>(text, 4)), 8U);
    EXPECT_EQ((FindAnyUnit<u'\uFF0C'>(text)), 11U);
}

} // namespace
} // namespace quilla
