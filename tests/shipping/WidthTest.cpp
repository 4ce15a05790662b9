#include "shipping/Width.h"

#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

enum class Direction
{
    ToHalf,
    ToFull,
};

struct WidthCase
{
    Direction direction;
    std::u16string text;
    std::u16string expected;
    std::vector<std::u16string> changes;
    std::vector<std::u16string> problems;
};

// The case by its input, in failure messages.
void PrintTo(const WidthCase& c, std::ostream* out)
{
    *out << ToUtf8(c.text);
}

class WidthConversionTest : public ::testing::TestWithParam<WidthCase>
{
};

TEST_P(WidthConversionTest, ConvertsAndSaysWhatItCouldNot)
{
    const WidthCase& c = GetParam();
    const NormalizedValue result =
        c.direction == Direction::ToHalf ? ToHalfWidth(c.text) : ToFullWidth(c.text);
    EXPECT_EQ(result.value, c.expected);
    EXPECT_EQ(result.changes, c.changes);
    EXPECT_EQ(result.problems, c.problems);
}

using enum Direction;
const std::u16string kAsciiHalf(kAsciiMadeHalfWidth);
const std::u16string kKatakanaHalf(kKatakanaMadeHalfWidth);
const std::u16string kHiraganaHalf(kHiraganaMadeHalfWidth);
const std::u16string kAsciiFull(kAsciiMadeFullWidth);
const std::u16string kKanaFull(kHalfWidthKanaMadeFullWidth);

INSTANTIATE_TEST_SUITE_P(
    Values, WidthConversionTest,
    ::testing::Values(
        // Full-width ASCII and the ideographic space.
        WidthCase{ToHalf, u"ＡＢＣ　１２３－ｘ", u"ABC 123-x", {kAsciiHalf}, {}},
        // Katakana and hiragana, voiced ones as base and mark, small ones, the long mark, ヴ.
        WidthCase{ToHalf, u"ヤマダ タロウ", u"ﾔﾏﾀﾞ ﾀﾛｳ", {kKatakanaHalf}, {}},
        WidthCase{ToHalf, u"パピプペポ ヴ ァッー", u"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ｳﾞ ｧｯｰ", {kKatakanaHalf}, {}},
        WidthCase{ToHalf, u"ぎょうざ", u"ｷﾞｮｳｻﾞ", {kHiraganaHalf}, {}},
        WidthCase{ToHalf, u"ｶﾞＫ２ガ", u"ｶﾞK2ｶﾞ", {kAsciiHalf, kKatakanaHalf}, {}},
        // A decomposed voiced letter (カ and the combining mark).
        WidthCase{ToHalf, u"カ\u3099", u"ｶﾞ", {kKatakanaHalf}, {}},
        // No half-width form: kept and named once each, a surrogate pair as one character.
        WidthCase{
            ToHalf, u"山田ヤマダ山", u"山田ﾔﾏﾀﾞ山", {kKatakanaHalf}, {Filled(kNoHalfWidthForm, {u"山田"})}},
        WidthCase{ToHalf, u"ヶ𠮷ゐ", u"ヶ𠮷ゐ", {}, {Filled(kNoHalfWidthForm, {u"ヶ𠮷ゐ"})}},
        WidthCase{ToHalf, u"abc ﾃｽﾄ", u"abc ﾃｽﾄ", {}, {}}, WidthCase{ToHalf, u"", u"", {}, {}},
        // Back to full width: ASCII, the space, half-width katakana with their marks joined.
        WidthCase{ToFull, u"ABC 1-2", u"ＡＢＣ　１－２", {kAsciiFull}, {}},
        WidthCase{ToFull, u"ﾔﾏﾀﾞ ﾀﾛｳ", u"ヤマダ　タロウ", {kAsciiFull, kKanaFull}, {}},
        WidthCase{ToFull, u"ﾊﾟﾋﾞｳﾞｧｯｰ｡", u"パビヴァッー。", {kKanaFull}, {}},
        // A mark where no voiced letter exists stays a mark of its own.
        WidthCase{ToFull, u"ｱﾞﾟ", u"ア゛゜", {kKanaFull}, {}},
        WidthCase{ToFull, u"山田𠮷", u"山田𠮷", {}, {}}, WidthCase{ToFull, u"", u"", {}, {}}));

struct UnitsCase
{
    std::u16string text;
    std::size_t units;
};

class WidthUnitsTest : public ::testing::TestWithParam<UnitsCase>
{
};

TEST_P(WidthUnitsTest, CountsHalfWidthAsOneAndFullWidthAsTwo)
{
    EXPECT_EQ(WidthUnits(GetParam().text), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Values, WidthUnitsTest,
                         ::testing::Values(UnitsCase{u"", 0}, UnitsCase{u"abc 1-2", 7}, UnitsCase{u"ﾔﾏﾀﾞ", 4},
                                           UnitsCase{u"山田　太郎", 10}, UnitsCase{u"ＡＢ", 4},
                                           UnitsCase{u"𠮷田", 4}, UnitsCase{u"1-2-3 ｻﾝﾊｲﾂ201", 14}));

TEST(WidthUnitsTest, AFullWidthLimitTakesTwiceAsManyHalfWidthCharacters)
{
    const std::size_t limit = FullWidthUnits(16);
    EXPECT_EQ(WidthUnits(std::u16string(16, u'あ')), limit);
    EXPECT_EQ(WidthUnits(std::u16string(32, u'a')), limit);
    EXPECT_GT(WidthUnits(std::u16string(33, u'a')), limit);
}

} // namespace
} // namespace quilla
