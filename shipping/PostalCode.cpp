/*
 * Normalises a postal code in one pass that keeps each digit as half-width ASCII and notes blanks,
 * a leading 〒, full-width digits and hyphens. The digit count then decides the result: exactly
 * seven digits become the value, with a hyphen after the third in the hyphenated form and a change
 * text for each thing noted. Any other count returns the input as written, with a problem.
 */
#include "shipping/PostalCode.h"

#include "core/TextLines.h"
#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"

namespace quilla {

NormalizedValue NormalizePostalCode(std::u16string_view value, PostalCodeForm form)
{
    NormalizedValue result;
    std::u16string digits;
    bool blanks = false;
    bool mark = false;
    bool fullWidth = false;
    bool hyphens = false;
    std::size_t hyphenAt = std::u16string::npos; // a single half-width hyphen's place, as written
    for (const char16_t unit : value) {
        if (IsBlank(unit)) {
            blanks = true;
        } else if (unit == u'〒' && digits.empty()) {
            mark = true;
        } else if (IsAnyDigit(unit)) {
            fullWidth = fullWidth || !IsDigit(unit);
            digits.push_back(AsHalfWidthAscii(unit));
        } else if (IsHyphen(unit)) {
            hyphenAt = !hyphens && unit == u'-' ? digits.size() : std::u16string::npos;
            hyphens = true;
        } else {
            // Any other character empties digits, so the seven-digit check below fails and the
            // value comes back as written.
            digits.clear();
            break;
        }
    }
    if (!HasInk(value)) {
        if (blanks) {
            result.changes.emplace_back(kBlanksRemoved);
        }
        return result;
    }
    if (digits.size() != 7) {
        result.value = value;
        result.problems.emplace_back(kPostalCodeNotSevenDigits);
        return result;
    }
    result.value = digits;
    if (blanks) {
        result.changes.emplace_back(kBlanksRemoved);
    }
    if (mark) {
        result.changes.emplace_back(kPostalMarkRemoved);
    }
    if (fullWidth) {
        result.changes.emplace_back(kDigitsMadeHalfWidth);
    }
    if (form == PostalCodeForm::Hyphenated) {
        result.value.insert(3, 1, u'-');
        // The change is reported only when the input did not already have one half-width hyphen
        // after its third digit: 460-0008 reports nothing, while 4600008 and 460－0008 report it.
        if (hyphenAt != 3) {
            result.changes.emplace_back(kPostalCodeHyphenated);
        }
    } else if (hyphens) {
        result.changes.emplace_back(kHyphensRemoved);
    }
    return result;
}

} // namespace quilla
