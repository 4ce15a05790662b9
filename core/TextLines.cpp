/*
 * Moves text between the core's CR LF line ends and the "\n" of text boxes or the mixed ends of
 * files. It also joins lines with CR LF and trims blanks. Every function returns a new string,
 * except the two trims, which return views into their argument.
 */
#include "core/TextLines.h"

#include "core/TextReplace.h"

#include <algorithm>

namespace quilla {

namespace {

// The separator goes before every line but the first: no lines give an empty string, and one line
// gives that line alone.
template <typename Lines> std::u16string Joined(const Lines& lines)
{
    std::u16string text;
    bool first = true;
    for (const auto& line : lines) {
        if (!first) {
            text += kLineEnd;
        }
        text += line;
        first = false;
    }
    return text;
}

} // namespace

std::u16string ToCrLf(std::u16string_view text)
{
    // FromCrLf runs first so that an existing CR LF is not turned into CR CR LF: "a\r\nb" becomes
    // "a\nb", then "a\r\nb" again.
    return ReplaceAll(FromCrLf(text), u"\n", kLineEnd);
}

std::u16string FromCrLf(std::u16string_view text)
{
    return ReplaceAll(text, kLineEnd, u"\n");
}

std::u16string NormalizeLineEnds(std::u16string_view text)
{
    std::u16string result;
    // The extra sixteenth is room for lone CRs and LFs, each of which grows to two units.
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit == u'\r' || unit == u'\n') {
            result += kLineEnd;
            // A CR followed by LF is one end, so its LF is skipped; "\n\r" is still two ends.
            if (unit == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') {
                ++at;
            }
        } else {
            result.push_back(unit);
        }
    }
    return result;
}

std::u16string JoinLines(std::initializer_list<std::u16string_view> lines)
{
    return Joined(lines);
}

std::u16string JoinLines(const std::vector<std::u16string>& lines)
{
    return Joined(lines);
}

bool HasInk(std::u16string_view text)
{
    // An empty text has no ink, because all_of over an empty range is true.
    return !std::all_of(text.begin(), text.end(), IsBlank);
}

std::u16string_view TrimEnd(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    // A text of blanks only comes back as an empty view.
    return TrimEnd(text);
}

} // namespace quilla
