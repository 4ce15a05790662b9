#include "shipping/LineSplit.h"

#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

struct SplitCase
{
    std::u16string text;
    std::size_t lineCount;
    std::size_t fullWidthPerLine;
    std::vector<std::u16string> lines;
    std::vector<std::u16string> changes;
    std::vector<std::u16string> problems;
};

// The case by its input, in failure messages.
void PrintTo(const SplitCase& c, std::ostream* out)
{
    *out << ToUtf8(c.text);
}

class LineSplitTest : public ::testing::TestWithParam<SplitCase>
{
};

TEST_P(LineSplitTest, SpreadsTheTextOverTheLinesAtCharacterBoundaries)
{
    const SplitCase& c = GetParam();
    const SplitText result = SplitOverLines(c.text, c.lineCount, c.fullWidthPerLine);
    EXPECT_EQ(result.lines, c.lines);
    EXPECT_EQ(result.changes, c.changes);
    EXPECT_EQ(result.problems, c.problems);
}

const std::u16string kTwoLines = Filled(kSplitOverLines, {u"2"});

INSTANTIATE_TEST_SUITE_P(
    Values, LineSplitTest,
    ::testing::Values(
        // Fits the first line (32 half-width units): as it is, blanks and all.
        SplitCase{u"愛知県名古屋市中区栄3-5-12 ", 3, 16, {u"愛知県名古屋市中区栄3-5-12 ", u"", u""}, {}, {}},
        SplitCase{std::u16string(32, u'a'), 2, 16, {std::u16string(32, u'a'), u""}, {}, {}},
        // A blank near the end of the line is where it breaks, and gives way to the break.
        SplitCase{u"愛知県名古屋市中区栄3-5-12 サンハイツ201号室",
                  3,
                  16,
                  {u"愛知県名古屋市中区栄3-5-12", u"サンハイツ201号室", u""},
                  {kTwoLines},
                  {}},
        // Else after a number that ends there, or a hyphen.
        SplitCase{u"名古屋市中区栄3-5-12サンハイツ201",
                  2,
                  12,
                  {u"名古屋市中区栄3-5-12", u"サンハイツ201"},
                  {kTwoLines},
                  {}},
        SplitCase{u"名古屋市中区栄三丁目5番12号見本荘",
                  2,
                  14,
                  {u"名古屋市中区栄三丁目5番12号", u"見本荘"},
                  {kTwoLines},
                  {}},
        SplitCase{u"名古屋市中区栄3-5-12", 2, 9, {u"名古屋市中区栄3-5-", u"12"}, {kTwoLines}, {}},
        // A voiced mark stays with its letter, a surrogate pair whole.
        SplitCase{u"ｱｲｳｶﾞｷ", 2, 2, {u"ｱｲｳ", u"ｶﾞｷ"}, {kTwoLines}, {}},
        SplitCase{u"あ𠮷い", 2, 2, {u"あ𠮷", u"い"}, {kTwoLines}, {}},
        SplitCase{u"あい𠮷", 2, 2, {u"あい", u"𠮷"}, {kTwoLines}, {}},
        SplitCase{u"かか\u3099き",
                  2,
                  2,
                  {u"か", u"か\u3099き"},
                  {kTwoLines},
                  {Filled(kDoesNotFitLines, {u"2", u"2"})}},
        // With no good break near, at the last character that fits; what does not
        // fit stays in the last line, whole, with the problem.
        SplitCase{u"あいうえおかきくけこ",
                  2,
                  3,
                  {u"あいう", u"えおかきくけこ"},
                  {kTwoLines},
                  {Filled(kDoesNotFitLines, {u"2", u"3"})}},
        SplitCase{u"あいうえ", 1, 3, {u"あいうえ"}, {}, {Filled(kDoesNotFitLines, {u"1", u"3"})}},
        // Three lines used.
        SplitCase{u"あいう えおか きくけ",
                  3,
                  3,
                  {u"あいう", u"えおか", u"きくけ"},
                  {Filled(kSplitOverLines, {u"3"})},
                  {}},
        SplitCase{u"", 3, 16, {u"", u"", u""}, {}, {}}));

} // namespace
} // namespace quilla
