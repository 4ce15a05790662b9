#include "shipping/LineSplit.h"

#include "core/TextLines.h"
#include "shipping/Characters.h"
#include "shipping/ShippingTexts.h"
#include "shipping/Width.h"

#include <string>

namespace quilla {

namespace {

// Marks that belong to the character before them.
bool IsCombining(char16_t unit)
{
    return (unit >= u'\u0300' && unit <= u'\u036F') || unit == u'\u3099' || unit == u'\u309A' ||
           unit == u'ﾞ' || unit == u'ﾟ' || (unit >= u'\uFE00' && unit <= u'\uFE0F') || unit == u'\u200D';
}

// Where each character starts, with its marks, and the text's end.
std::vector<std::size_t> CharacterStarts(std::u16string_view text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size();) {
        starts.push_back(at);
        at += CharacterAt(text, at).size();
        // A variation selector beyond the Basic Multilingual Plane (U+E0100 ...) is a pair of its own.
        while (at < text.size() &&
               (IsCombining(text[at]) || (text[at] == u'\xDB40' && at + 1 < text.size()))) {
            const bool joiner = text[at] == u'\u200D';
            at += CharacterAt(text, at).size();
            if (joiner && at < text.size()) {
                at += CharacterAt(text, at).size(); // a joiner takes the character after it too
            }
        }
    }
    starts.push_back(text.size());
    return starts;
}

// How good a break before `at` is: 2 at a blank; 1 after a hyphen, or after a
// number or 号 that ends there (not inside 12号, 3丁目, 2番地, 201号室); else 0.
int BreakQuality(std::u16string_view text, std::size_t at)
{
    const char16_t before = text[at - 1];
    const char16_t unit = text[at];
    if (IsBlank(unit) || IsBlank(before)) {
        return 2;
    }
    const bool numberGoesOn =
        IsAnyDigit(unit) || IsHyphen(unit) ||
        std::u16string_view(u"丁番号地条の線室棟").find(unit) != std::u16string_view::npos;
    return IsHyphen(before) || ((IsAnyDigit(before) || before == u'号') && !numberGoesOn) ? 1 : 0;
}

std::u16string NumberText(std::size_t number)
{
    const std::string digits = std::to_string(number);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

SplitText SplitOverLines(std::u16string_view text, std::size_t lineCount, std::size_t fullWidthPerLine)
{
    SplitText result;
    result.lines.resize(lineCount);
    const std::size_t limit = FullWidthUnits(fullWidthPerLine);
    const std::vector<std::size_t> starts = CharacterStarts(text);
    std::size_t first = 0; // the index in `starts` of the line's first character
    std::size_t used = 0;
    for (std::size_t line = 0; line < lineCount && first + 1 < starts.size(); ++line) {
        // The last character boundary the line reaches, and the best break near it.
        std::size_t reach = first;
        std::size_t width = 0;
        while (reach + 1 < starts.size()) {
            const std::size_t next =
                width + WidthUnits(text.substr(starts[reach], starts[reach + 1] - starts[reach]));
            if (next > limit) {
                break;
            }
            width = next;
            ++reach;
        }
        std::size_t end = reach;
        if (reach + 1 < starts.size() && line + 1 < lineCount) {
            int best = 0;
            std::size_t nearWidth = width;
            for (std::size_t at = reach; at > first && nearWidth + limit / 4 >= width; --at) {
                const int quality = BreakQuality(text, starts[at]);
                if (quality > best) {
                    best = quality;
                    end = at;
                }
                nearWidth -= WidthUnits(text.substr(starts[at - 1], starts[at] - starts[at - 1]));
            }
        } else if (reach + 1 < starts.size()) {
            end = starts.size() - 1; // the last line keeps the rest
        }
        if (end == first) {
            end = first + 1; // a character wider than the line still goes somewhere
        }
        const std::u16string_view taken = text.substr(starts[first], starts[end] - starts[first]);
        const bool broken = end + 1 < starts.size();
        result.lines[line] = broken ? TrimEnd(taken) : taken;
        used = line + 1;
        first = end;
        while (broken && first + 1 < starts.size() && IsBlank(text[starts[first]])) {
            ++first;
        }
    }
    if (used > 1) {
        result.changes.push_back(Filled(kSplitOverLines, {NumberText(used)}));
    }
    if (lineCount > 0 && WidthUnits(result.lines.back()) > limit) {
        result.problems.push_back(
            Filled(kDoesNotFitLines, {NumberText(lineCount), NumberText(fullWidthPerLine)}));
    }
    return result;
}

} // namespace quilla
