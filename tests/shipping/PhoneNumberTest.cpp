/*
 * Checks NormalizePhoneNumber against a table of cases. Each case gives a raw number and the
 * hyphen choice, and expects three things: the normalized value, the change texts in order and the
 * problem texts in order. The cases show that hyphens are kept or removed but never added to bare
 * digits. Refused input comes back exactly as written, with one problem and no changes. A
 * blank-only value becomes empty, with one change.
 */
#include "shipping/PhoneNumber.h"

#include "core/Utf8Text.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

using enum PhoneHyphens;

// changes and problems hold views of the ShippingTexts constants. The test widens them to owned
// strings before comparing them with the result.
struct PhoneCase
{
    std::u16string value;
    PhoneHyphens hyphens;
    std::u16string expected;
    std::vector<std::u16string_view> changes;
    std::vector<std::u16string_view> problems;
};

// The case by its input, in failure messages.
void PrintTo(const PhoneCase& c, std::ostream* out)
{
    *out << ToUtf8(c.value);
}

class PhoneNumberTest : public ::testing::TestWithParam<PhoneCase>
{
};

// All three comparisons are needed. A case can give the expected value while naming the wrong
// change, or while naming the right changes in the wrong order.
TEST_P(PhoneNumberTest, GivesTheCarriersFormAndSaysWhatItDid)
{
    const PhoneCase& c = GetParam();
    const NormalizedValue result = NormalizePhoneNumber(c.value, c.hyphens);
    EXPECT_EQ(result.value, c.expected);
    // Vector equality compares element by element, so order counts. "+81-3-1234-5678" with Remove
    // must give kCountryCodeReplaced before kHyphensRemoved, not the reverse.
    EXPECT_EQ(result.changes, std::vector<std::u16string>(c.changes.begin(), c.changes.end()));
    EXPECT_EQ(result.problems, std::vector<std::u16string>(c.problems.begin(), c.problems.end()));
}

// Brackets depend on the hyphen choice. "052(123)4567" with Keep reports only
// kSeparatorsMadeHyphens and gives "052-123-4567". With Remove it reports only kBracketsRemoved.
// "(052)123-4567" with Keep reports both changes, since its leading bracket has no hyphen to
// become. For length, "090-1234-567" has ten digits, which is a fixed-line length but not a mobile
// one. It is kept unchanged with kPhoneLengthOfOtherKind. Nine or twelve digits give
// kPhoneNotTenOrElevenDigits instead.
INSTANTIATE_TEST_SUITE_P(
    Values, PhoneNumberTest,
    ::testing::Values(
        // As the column wants it already.
        PhoneCase{u"0312345678", Remove, u"0312345678", {}, {}},
        PhoneCase{u"03-1234-5678", Keep, u"03-1234-5678", {}, {}},
        // Hyphens off, or kept where the customer put them, never added.
        PhoneCase{u"03-1234-5678", Remove, u"0312345678", {kHyphensRemoved}, {}},
        PhoneCase{u"0312345678", Keep, u"0312345678", {}, {}},
        PhoneCase{u"0120-12-3456", Keep, u"0120-12-3456", {}, {}},
        PhoneCase{u"052(123)4567", Keep, u"052-123-4567", {kSeparatorsMadeHyphens}, {}},
        PhoneCase{u"052(123)4567", Remove, u"0521234567", {kBracketsRemoved}, {}},
        PhoneCase{u"(052)123-4567", Keep, u"052-123-4567", {kSeparatorsMadeHyphens, kBracketsRemoved}, {}},
        PhoneCase{u"050 1234 5678", Keep, u"050-1234-5678", {kSeparatorsMadeHyphens}, {}},
        PhoneCase{u" 090-1234-5678　", Keep, u"090-1234-5678", {kBlanksRemoved}, {}},
        PhoneCase{u" 090 1234 5678", Remove, u"09012345678", {kBlanksRemoved}, {}},
        PhoneCase{u"090ー1234ー5678", Keep, u"090-1234-5678", {kHyphensMadeHalfWidth}, {}},
        PhoneCase{u"090--1234-5678", Keep, u"090-1234-5678", {kHyphensMadeHalfWidth}, {}},
        // Full-width digits and marks.
        PhoneCase{u"０９０－１２３４－５６７８",
                  Keep,
                  u"090-1234-5678",
                  {kDigitsMadeHalfWidth, kHyphensMadeHalfWidth},
                  {}},
        PhoneCase{
            u"０３（１２３４）５６７８", Remove, u"0312345678", {kDigitsMadeHalfWidth, kBracketsRemoved}, {}},
        // +81 in its forms becomes the leading 0.
        PhoneCase{u"+81 90-1234-5678", Keep, u"090-1234-5678", {kCountryCodeReplaced}, {}},
        PhoneCase{u"+81-3-1234-5678", Remove, u"0312345678", {kCountryCodeReplaced, kHyphensRemoved}, {}},
        PhoneCase{u"(+81)90-1234-5678", Keep, u"090-1234-5678", {kCountryCodeReplaced}, {}},
        PhoneCase{u"＋81 (0)3 1234 5678",
                  Keep,
                  u"03-1234-5678",
                  {kCountryCodeReplaced, kSeparatorsMadeHyphens},
                  {}},
        PhoneCase{u"+819012345678", Remove, u"09012345678", {kCountryCodeReplaced}, {}},
        // The lengths by kind: 0120 and fixed lines 10, mobiles, IP phones and 0800 11.
        PhoneCase{u"0120123456", Remove, u"0120123456", {}, {}},
        PhoneCase{u"08001234567", Remove, u"08001234567", {}, {}},
        PhoneCase{u"05012345678", Remove, u"05012345678", {}, {}},
        PhoneCase{u"090-1234-567", Keep, u"090-1234-567", {}, {kPhoneLengthOfOtherKind}},
        PhoneCase{u"03-1234-56789", Keep, u"03-1234-56789", {}, {kPhoneLengthOfOtherKind}},
        PhoneCase{u"0800-123-456", Remove, u"0800-123-456", {}, {kPhoneLengthOfOtherKind}},
        // Refused, as written: too short or long, no leading 0, another country, other characters.
        PhoneCase{u"03-1234-567", Remove, u"03-1234-567", {}, {kPhoneNotTenOrElevenDigits}},
        PhoneCase{u"090-1234-56789", Remove, u"090-1234-56789", {}, {kPhoneNotTenOrElevenDigits}},
        PhoneCase{u"1234-567-890", Remove, u"1234-567-890", {}, {kPhoneNoLeadingZero}},
        PhoneCase{u"+1 212 555 0100", Remove, u"+1 212 555 0100", {}, {kPhoneForeign}},
        PhoneCase{u"03-1234-5678（内線12）", Remove, u"03-1234-5678（内線12）", {}, {kPhoneOddCharacters}},
        PhoneCase{u"TEL 03-1234-5678", Keep, u"TEL 03-1234-5678", {}, {kPhoneOddCharacters}},
        // Empty stays empty.
        PhoneCase{u"", Keep, u"", {}, {}}, PhoneCase{u"  ", Remove, u"", {kBlanksRemoved}, {}}));

} // namespace
} // namespace quilla
