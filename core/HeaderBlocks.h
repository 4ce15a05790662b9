#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quilla {

// Lines [first, end) of a mail.
struct LineRange
{
    std::size_t first;
    std::size_t end;
};

// The blocks of header lines that mail programs write above a mail they
// forward or quote, and that a person copies with a mail, in English and in
// Japanese: a forwarding line ("---------- Forwarded message ---------",
// "-------- Original Message --------", "-----Original Message-----",
// "-------- 転送メッセージ --------", a line of underscores over Outlook's
// block) with the header lines under it, or two or more header lines in a row
// ("From:", "Sent:", "To:", "Subject:", "差出人:", "送信日時:", "宛先:", "件名:"
// ...; a line that continues one, indented, belongs to it). A single header
// line alone is no block: forms print lines such as "件名：" of their own.
// In the order of the lines; one look at the start of each line.
std::vector<LineRange> FindHeaderBlocks(const std::vector<std::u16string_view>& lines);

} // namespace quilla
