#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// A text spread over a carrier's line columns (住所1, 住所2, 住所3).
struct SplitText
{
    std::vector<std::u16string> lines; // one per line column, the unused ones empty
    std::vector<std::u16string> changes;
    std::vector<std::u16string> problems;
};

// Splits `text` over `lineCount` (at least one) columns of `fullWidthPerLine`
// 全角 characters each, counted as the carriers count (shipping/Width.h). A
// line breaks between characters only: never inside a surrogate pair, never
// before a combining or voiced mark (ｶﾞ stays whole). Near the end of a full
// line, a break at a blank is preferred, else one after a hyphen or a number
// (栄1-2-3 / サンハイツ); the blanks at a break give way to it. What does not fit
// in the last column stays in it, never cut off, with a problem.
SplitText SplitOverLines(std::u16string_view text, std::size_t lineCount, std::size_t fullWidthPerLine);

} // namespace quilla
