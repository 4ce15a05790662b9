#pragma once

#include <cstddef>
#include <string_view>

namespace quilla {

// How many units at the start of `line` are the marks a mail program puts
// before each line it quotes: one or more of ">", "＞" and "|", each followed
// by at most one space ("> ", ">>", "> > ", "＞", "| "). Nested quotes count
// whole. A line that only begins with such a mark and then text without a
// space ("|商品") counts the mark too; 0 when the line begins otherwise.
std::size_t QuotePrefixLength(std::u16string_view line);

} // namespace quilla
