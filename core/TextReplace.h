#pragma once

#include <string>
#include <string_view>

namespace quilla {

// Replaces every occurrence of `from` in `text` by `to`: exact, case-sensitive,
// left to right, non-overlapping. An empty `from` leaves the text unchanged.
std::u16string ReplaceAll(std::u16string_view text, std::u16string_view from, std::u16string_view to);

} // namespace quilla
