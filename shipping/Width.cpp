/*
 * Converts text between full-width and half-width forms using one table of the full-width
 * counterparts of U+FF61 to U+FF9F, indexed by each unit's offset from U+FF61. Going to
 * half-width, a voiced katakana is split into its base letter and a mark by stepping back one or
 * two code points. Going to full-width, a base letter and a following mark are joined again. Each
 * conversion records which kinds of change happened and reports each kind once.
 */
#include "shipping/Width.h"

#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"

namespace quilla {

namespace {

// The half-width katakana U+FF61 to U+FF9F, and the full-width character each stands for.
constexpr std::u16string_view kFullKana =
    u"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
    u"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜";
constexpr char16_t kFirstHalfKana = u'\uFF61';
// This guarantees a table entry for each of the 63 code points, so indexing by unit −
// kFirstHalfKana stays in range.
static_assert(kFullKana.size() == 0xFF9F - 0xFF61 + 1);

constexpr char16_t kVoicedMark = u'ﾞ';
constexpr char16_t kSemiVoicedMark = u'ﾟ';

// The katakana that take a voiced mark (ガ is カ + 1), and those that take
// the semi-voiced one (パ is ハ + 2).
constexpr std::u16string_view kVoicing = u"カキクケコサシスセソタチツテトハヒフヘホ";
constexpr std::u16string_view kSemiVoicing = u"ハヒフヘホ";

bool Holds(std::u16string_view set, char16_t unit)
{
    return set.find(unit) != std::u16string_view::npos;
}

bool IsHiragana(char16_t unit)
{
    return unit >= u'\u3041' && unit <= u'\u3096';
}

// A katakana letter or mark as half-width: its own half-width form, or its
// base's and a mark; empty where there is none.
std::u16string HalfWidthKana(char16_t unit)
{
    // These combining marks are mapped to the spacing ゛ and ゜, which are in the table and so
    // become ﾞ and ﾟ.
    if (unit == u'\u3099') { // the combining marks, as a decomposed text has them
        unit = u'゛';
    } else if (unit == u'\u309A') {
        unit = u'゜';
    }
    const auto half = [](char16_t full) {
        const std::size_t at = kFullKana.find(full);
        // '\0' serves as "not found", because kFirstHalfKana plus any offset is never zero.
        return at == std::u16string_view::npos ? u'\0' : static_cast<char16_t>(kFirstHalfKana + at);
    };
    if (const char16_t own = half(unit)) {
        return {own};
    }
    // ヴ is handled on its own, because ウ is not in kVoicing and the step-back rule would not reach
    // it.
    if (unit == u'ヴ') {
        return {half(u'ウ'), kVoicedMark};
    }
    // The voiced mark is tried first. バ (U+30D0) − 1 is ハ, giving ﾊﾞ. パ (U+30D1) − 1 is バ, which
    // is not in kVoicing, so パ falls to the next check: − 2 is ハ, giving ﾊﾟ.
    if (Holds(kVoicing, static_cast<char16_t>(unit - 1))) {
        return {half(static_cast<char16_t>(unit - 1)), kVoicedMark};
    }
    if (Holds(kSemiVoicing, static_cast<char16_t>(unit - 2))) {
        return {half(static_cast<char16_t>(unit - 2)), kSemiVoicedMark};
    }
    return {};
}

// Adds a change text only when its kind of change occurred, so each kind is reported once per
// value.
void Say(NormalizedValue& result, bool happened, std::u16string_view change)
{
    if (happened) {
        result.changes.emplace_back(change);
    }
}

} // namespace

std::size_t WidthUnits(std::u16string_view text)
{
    std::size_t units = 0;
    for (const char16_t unit : text) {
        // The second half of a pair adds nothing: its character was counted with the first.
        units += IsHalfWidth(unit) ? 1 : IsLowSurrogate(unit) ? 0 : 2;
    }
    return units;
}

NormalizedValue ToHalfWidth(std::u16string_view text)
{
    NormalizedValue result;
    bool ascii = false;
    bool katakana = false;
    bool hiragana = false;
    std::u16string refused;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHalfWidth(unit)) {
            result.value.push_back(unit);
        } else if (IsFullWidthAscii(unit)) {
            result.value.push_back(AsHalfWidthAscii(unit));
            ascii = true;
        } else if (const std::u16string kana =
                       HalfWidthKana(IsHiragana(unit) ? static_cast<char16_t>(unit + 0x60) : unit);
                   !kana.empty()) {
            result.value += kana;
            (IsHiragana(unit) ? hiragana : katakana) = true;
        } else {
            // The whole character is copied unchanged and collected for the one problem text, and
            // i skips its remaining units.
            const std::u16string_view character = CharacterAt(text, i);
            result.value += character;
            AddOnce(refused, character);
            i += character.size() - 1;
        }
    }
    Say(result, ascii, kAsciiMadeHalfWidth);
    Say(result, katakana, kKatakanaMadeHalfWidth);
    Say(result, hiragana, kHiraganaMadeHalfWidth);
    if (!refused.empty()) {
        result.problems.push_back(Filled(kNoHalfWidthForm, {refused}));
    }
    return result;
}

NormalizedValue ToFullWidth(std::u16string_view text)
{
    NormalizedValue result;
    bool ascii = false;
    bool kana = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A space has its own full-width form, U+3000, because 0x20 + 0xFEE0 would give U+FF00,
        // which is not a space.
        if (unit == u' ') {
            result.value.push_back(u'\u3000');
            ascii = true;
        } else if (unit > 0x20 && unit < 0x7F) {
            // The units 0x21 to 0x7E shift onto U+FF01 to U+FF5E; for example, 'A' (0x41) becomes
            // U+FF21.
            result.value.push_back(static_cast<char16_t>(unit + 0xFEE0));
            ascii = true;
        } else if (unit >= kFirstHalfKana && unit <= u'\uFF9F') {
            char16_t full = kFullKana[unit - kFirstHalfKana];
            // The lookahead peeks at the next unit only. When it is a mark that joins, ++i
            // consumes it; otherwise the mark later converts on its own, ﾞ to ゛.
            const char16_t mark = i + 1 < text.size() ? text[i + 1] : u'\0';
            if (mark == kVoicedMark && (Holds(kVoicing, full) || full == u'ウ')) {
                // ｳﾞ becomes ヴ, and any other voicing base moves up one code point, so ｶﾞ becomes
                // カ + 1 = ガ.
                full = full == u'ウ' ? u'ヴ' : static_cast<char16_t>(full + 1);
                ++i;
            } else if (mark == kSemiVoicedMark && Holds(kSemiVoicing, full)) {
                full = static_cast<char16_t>(full + 2);
                ++i;
            }
            result.value.push_back(full);
            kana = true;
        } else {
            result.value.push_back(unit);
        }
    }
    Say(result, ascii, kAsciiMadeFullWidth);
    Say(result, kana, kHalfWidthKanaMadeFullWidth);
    return result;
}

} // namespace quilla
