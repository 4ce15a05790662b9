/*
 * Copies the text between matches and appends `to` at each one. The search resumes after the whole
 * match, so "aaa" with `from` "aa" gives one replacement and keeps the last "a".
 */
#include "core/TextReplace.h"

namespace quilla {

std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to)
{
    if (from.empty()) {
        return std::u16string(text);
    }
    std::u16string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t hit = text.find(from); hit != std::u16string_view::npos; hit = text.find(from, start)) {
        result.append(text.substr(start, hit - start));
        result.append(to);
        start = hit + from.size();
    }
    result.append(text.substr(start));
    return result;
}

} // namespace quilla
