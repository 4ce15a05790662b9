/*
 * Makes a phone number ready for a carrier's column by folding its width, taking off a leading
 * +81, and rebuilding it from its digits, either bare or with one "-" between groups. Each digit
 * and separator is read once, and Separators records what the separators were, so that each change
 * can be reported in the user's words afterwards. Refused hands back the original value with one
 * problem whenever the text cannot be a Japanese number.
 */
#include "shipping/PhoneNumber.h"

#include "core/TextLines.h"
#include "core/ValueShapes.h"
#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"

#include <algorithm>

namespace quilla {

namespace {

bool IsBracket(char16_t unit)
{
    return unit == u'(' || unit == u')';
}

bool IsSeparator(char16_t unit)
{
    return IsBlank(unit) || IsHyphen(unit) || IsBracket(unit);
}

// +81 (or (+81)) and what follows it up to the number: separators and a (0).
// Gives the number's rest, or the text as it was without a country code.
std::u16string_view WithoutCountryCode(std::u16string_view folded, bool& replaced)
{
    // "(+81)" is tried before "+81": after it come separators and an optional "(0)" that the loop
    // strips.
    for (const std::u16string_view code : {u"(+81)", u"+81"}) {
        if (folded.starts_with(code)) {
            folded.remove_prefix(code.size());
            // Separators stop at "(0)" so that it goes as a whole; "+81 (0)3-…" leaves "3-…", and
            // the missing 0 is added after the digit loop.
            while (!folded.empty() && IsSeparator(folded.front()) && !folded.starts_with(u"(0)")) {
                folded.remove_prefix(1);
            }
            if (folded.starts_with(u"(0)")) {
                folded.remove_prefix(3);
            }
            replaced = true;
            return folded;
        }
    }
    return folded;
}

// What the separators of a number were, to say what became of them.
struct Separators
{
    bool hyphens = false;       // any hyphen
    bool blanks = false;        // any blank
    bool brackets = false;      // any bracket
    bool otherHyphens = false;  // between two groups: a hyphen other than one "-"
    bool innerOthers = false;   // between two groups: a blank or a bracket
    bool outerHyphens = false;  // before the first digit or after the last: a hyphen
    bool outerBlanks = false;   // ... a blank
    bool outerBrackets = false; // ... a bracket

    // Called with the separators between two digit groups. Example: "03 (1234) 5678" gives " ("
    // and ") ", setting innerOthers; "03ー1234" gives an all-hyphen run other than "-", setting
    // otherHyphens.
    void Inner(std::u16string_view run)
    {
        const bool allHyphens = std::all_of(run.begin(), run.end(), IsHyphen);
        otherHyphens = otherHyphens || (allHyphens && run != u"-");
        innerOthers = innerOthers || !allHyphens;
    }

    // Called with the run before the first digit or after the last. In Keep mode these are the
    // only separators dropped rather than turned into "-".
    void Outer(std::u16string_view run)
    {
        outerHyphens = outerHyphens || std::any_of(run.begin(), run.end(), IsHyphen);
        outerBlanks = outerBlanks || std::any_of(run.begin(), run.end(), IsBlank);
        outerBrackets = outerBrackets || std::any_of(run.begin(), run.end(), IsBracket);
    }
};

// The value comes back unchanged, so a refused number reaches its row as the customer wrote it.
NormalizedValue Refused(std::u16string_view value, std::u16string_view problem)
{
    return NormalizedValue{std::u16string(value), {}, {std::u16string(problem)}};
}

} // namespace

NormalizedValue NormalizePhoneNumber(std::u16string_view value, PhoneHyphens hyphens)
{
    NormalizedValue result;
    // A value with only blanks becomes empty; the change is reported only if there was something
    // to remove.
    if (!HasInk(value)) {
        if (!value.empty()) {
            result.changes.emplace_back(kBlanksRemoved);
        }
        return result;
    }
    std::u16string folded;
    bool fullWidthDigits = false;
    for (const char16_t unit : value) {
        fullWidthDigits = fullWidthDigits || (IsAnyDigit(unit) && !IsDigit(unit));
        // Full-width hyphens stay themselves here, so that what becomes of them is said.
        const char16_t half = AsHalfWidthAscii(unit);
        // Digits, "+" and brackets are folded so later tests see one form; anything else keeps its
        // width, so a full-width hyphen counts as a hyphen other than "-".
        folded.push_back(IsDigit(half) || half == u'+' || IsBracket(half) ? half : unit);
    }
    std::u16string_view rest = folded;
    Separators seen;
    // Leading blanks go before the country code test, so " +81 3…" is still recognised. They are
    // recorded only as outer.
    const std::size_t leadingBlanks = std::find_if_not(rest.begin(), rest.end(), IsBlank) - rest.begin();
    seen.Outer(rest.substr(0, leadingBlanks));
    rest.remove_prefix(leadingBlanks);
    bool countryCode = false;
    rest = WithoutCountryCode(rest, countryCode);
    // A "+" left here belongs to another country's code.
    if (rest.starts_with(u"+")) {
        return Refused(value, kPhoneForeign);
    }

    std::u16string digits;
    std::u16string written;
    // A digit closes the run of separators since the previous digit: before the first digit it is
    // outer; between digits it becomes one "-" in written.
    std::size_t runStart = 0; // where the separators since the last digit start
    for (std::size_t i = 0; i < rest.size(); ++i) {
        const char16_t unit = rest[i];
        if (IsDigit(unit)) {
            const std::u16string_view run = rest.substr(runStart, i - runStart);
            if (digits.empty()) {
                seen.Outer(run);
            } else if (!run.empty()) {
                seen.Inner(run);
                written.push_back(u'-');
            }
            runStart = i + 1;
            digits.push_back(unit);
            written.push_back(unit);
        } else if (IsSeparator(unit)) {
            seen.hyphens = seen.hyphens || IsHyphen(unit);
            seen.blanks = seen.blanks || IsBlank(unit);
            seen.brackets = seen.brackets || IsBracket(unit);
        } else {
            return Refused(value, kPhoneOddCharacters);
        }
    }
    // Whatever follows the last digit is an outer run.
    seen.Outer(rest.substr(runStart));
    // "+81 3-1234-5678" has digits 312345678; prefixing 0 gives 0312345678 (ten digits). A number
    // already starting with 0 is left as it is.
    if (countryCode && !digits.starts_with(u"0")) {
        digits.insert(0, 1, u'0');
        written.insert(0, 1, u'0');
    }
    if (digits.size() < 10 || digits.size() > 11) {
        return Refused(value, kPhoneNotTenOrElevenDigits);
    }
    if (digits.front() != u'0') {
        return Refused(value, kPhoneNoLeadingZero);
    }
    if (!IsJapaneseNumber(digits)) {
        return Refused(value, kPhoneLengthOfOtherKind);
    }

    if (fullWidthDigits) {
        result.changes.emplace_back(kDigitsMadeHalfWidth);
    }
    if (countryCode) {
        result.changes.emplace_back(kCountryCodeReplaced);
    }
    if (hyphens == PhoneHyphens::Remove) {
        result.value = digits;
        if (seen.hyphens) {
            result.changes.emplace_back(kHyphensRemoved);
        }
        if (seen.brackets) {
            result.changes.emplace_back(kBracketsRemoved);
        }
        // outerBlanks is needed too, because leading blanks were removed before the loop and never
        // set blanks.
        if (seen.blanks || seen.outerBlanks) {
            result.changes.emplace_back(kBlanksRemoved);
        }
        return result;
    }
    result.value = written;
    if (seen.otherHyphens) {
        result.changes.emplace_back(kHyphensMadeHalfWidth);
    }
    if (seen.innerOthers) {
        result.changes.emplace_back(kSeparatorsMadeHyphens);
    }
    if (seen.outerHyphens) {
        result.changes.emplace_back(kHyphensRemoved);
    }
    if (seen.outerBrackets) {
        result.changes.emplace_back(kBracketsRemoved);
    }
    if (seen.outerBlanks) {
        result.changes.emplace_back(kBlanksRemoved);
    }
    return result;
}

} // namespace quilla
