#pragma once

#include "core/LineFile.h"
#include "core/TextReplace.h"

#include <string>
#include <string_view>
#include <vector>

// The escaped line format as it is described step by step: each replacement
// over the whole text in turn. The line file does the same work in one pass;
// the fuzzers hold it to this description.
namespace quilla::fuzz {

inline std::u16string EscapeStepByStep(std::u16string_view text)
{
    std::u16string stored = ReplaceAll(text, u",", u"#$%&");
    stored = ReplaceAll(stored, u"\uFF0C", u"##$$%%&&");
    stored = ReplaceAll(stored, u"\r\n", u"\r\n::>");
    return u"::>" + stored + u"\r\n";
}

inline std::u16string UnescapeStepByStep(std::u16string_view item)
{
    std::u16string line = ReplaceAll(item, u"#$%&", u",");
    line = ReplaceAll(line, u"##$$%%&&", u"\uFF0C");
    return ReplaceAll(line, u"::>", u"");
}

// The lines of a decoded file: split at CR LF, a last line without one kept,
// nothing after a final CR LF.
inline std::vector<std::u16string> SplitStepByStep(std::u16string_view decoded)
{
    std::vector<std::u16string> lines;
    while (!decoded.empty()) {
        const std::size_t end = decoded.find(u"\r\n");
        lines.push_back(UnescapeStepByStep(decoded.substr(0, end)));
        decoded.remove_prefix(end == std::u16string_view::npos ? decoded.size() : end + 2);
    }
    return lines;
}

} // namespace quilla::fuzz
