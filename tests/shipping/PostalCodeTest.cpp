/*
 * Checks NormalizePostalCode against a table of cases. Each case gives a raw code and the wanted
 * form, and expects the value, the change texts in order and the problem texts. A result of seven
 * digits is written as plain digits or as three, a hyphen, then four. Anything else comes back
 * exactly as typed with kPostalCodeNotSevenDigits and no changes, even when a mark or hyphen could
 * have been removed.
 */
#include "shipping/PostalCode.h"

#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

using enum PostalCodeForm;

// Changes and problems are views of the ShippingTexts constants. They are widened to owned strings
// for the comparison.
struct PostalCase
{
    std::u16string value;
    PostalCodeForm form;
    std::u16string expected;
    std::vector<std::u16string_view> changes;
    std::vector<std::u16string_view> problems;
};

// The case by its input, in failure messages.
void PrintTo(const PostalCase& c, std::ostream* out)
{
    *out << ToUtf8(c.value);
}

class PostalCodeTest : public ::testing::TestWithParam<PostalCase>
{
};

// The order of changes is checked too. "〒 460-0008 " with Digits must list blanks, then the mark,
// then hyphens.
TEST_P(PostalCodeTest, GivesSevenDigitsAndSaysWhatItDid)
{
    const PostalCase& c = GetParam();
    const NormalizedValue result = NormalizePostalCode(c.value, c.form);
    EXPECT_EQ(result.value, c.expected);
    EXPECT_EQ(result.changes, std::vector<std::u16string>(c.changes.begin(), c.changes.end()));
    EXPECT_EQ(result.problems, std::vector<std::u16string>(c.problems.begin(), c.problems.end()));
}

// A hyphen in the wrong place is moved rather than kept. "4600-008" with Hyphenated gives
// "460-0008" and reports only kPostalCodeHyphenated. A mark that is not at the front, as in
// "46〒00008", is not removed. Such input is refused as not seven digits.
INSTANTIATE_TEST_SUITE_P(
    Values, PostalCodeTest,
    ::testing::Values(
        // Already as the column wants it: nothing to say.
        PostalCase{u"4600008", Digits, u"4600008", {}, {}},
        PostalCase{u"460-0008", Hyphenated, u"460-0008", {}, {}},
        // The 〒, blanks, full-width digits and every kind of hyphen.
        PostalCase{u"460-0008", Digits, u"4600008", {kHyphensRemoved}, {}},
        PostalCase{
            u"〒 460-0008 ", Digits, u"4600008", {kBlanksRemoved, kPostalMarkRemoved, kHyphensRemoved}, {}},
        PostalCase{u"〒４６０－０００８",
                   Digits,
                   u"4600008",
                   {kPostalMarkRemoved, kDigitsMadeHalfWidth, kHyphensRemoved},
                   {}},
        PostalCase{
            u"４６０ー０００８", Hyphenated, u"460-0008", {kDigitsMadeHalfWidth, kPostalCodeHyphenated}, {}},
        PostalCase{u"460‐0008", Hyphenated, u"460-0008", {kPostalCodeHyphenated}, {}},
        PostalCase{u"460−0008", Hyphenated, u"460-0008", {kPostalCodeHyphenated}, {}},
        PostalCase{u"460―0008", Digits, u"4600008", {kHyphensRemoved}, {}},
        PostalCase{u"4600008", Hyphenated, u"460-0008", {kPostalCodeHyphenated}, {}},
        PostalCase{u"4600-008", Hyphenated, u"460-0008", {kPostalCodeHyphenated}, {}},
        PostalCase{u"460 0008", Hyphenated, u"460-0008", {kBlanksRemoved, kPostalCodeHyphenated}, {}},
        // Empty stays empty; blanks alone are taken off.
        PostalCase{u"", Digits, u"", {}, {}}, PostalCase{u"　 ", Hyphenated, u"", {kBlanksRemoved}, {}},
        // Not 7 digits: as it was, with the problem.
        PostalCase{u"460-008", Digits, u"460-008", {}, {kPostalCodeNotSevenDigits}},
        PostalCase{u"46000080", Hyphenated, u"46000080", {}, {kPostalCodeNotSevenDigits}},
        PostalCase{u"〒", Digits, u"〒", {}, {kPostalCodeNotSevenDigits}},
        PostalCase{u"460-0008 名古屋市", Digits, u"460-0008 名古屋市", {}, {kPostalCodeNotSevenDigits}},
        PostalCase{u"46〒00008", Digits, u"46〒00008", {}, {kPostalCodeNotSevenDigits}},
        PostalCase{u"ABC-DEFG", Digits, u"ABC-DEFG", {}, {kPostalCodeNotSevenDigits}}));

} // namespace
} // namespace quilla
