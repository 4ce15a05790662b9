#pragma once

#include <string_view>

namespace quilla {

// How Quilla's files keep commas apart from the commas that separate: the
// line file (pattern and scratch) stores "," as kCommaEscape and "，" as
// kFullWidthCommaEscape; the hand-off file writes "," as kCommaEscape too.
inline constexpr std::u16string_view kCommaEscape = u"#$%&";
inline constexpr std::u16string_view kFullWidthCommaEscape = u"##$$%%&&";

} // namespace quilla
