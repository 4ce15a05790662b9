#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// Line ends and blanks, as every layer counts them. The core, the files and
// every position count CR LF, as on the system the program was made for; the
// text boxes hold "\n"; files from other systems end their lines as they do.

inline constexpr std::u16string_view kLineEnd = u"\r\n";

// "\n" (and any CR LF already present) becomes CR LF; a lone CR stays as it
// is: a text box's text as the core takes it.
std::u16string ToCrLf(std::u16string_view text);

// Every CR LF becomes "\n": the core's text as a text box shows it.
std::u16string FromCrLf(std::u16string_view text);

// CR LF, LF and CR alone all end a line; each becomes CR LF: text from a file
// of any system as the core takes it.
std::u16string NormalizeLineEnds(std::u16string_view text);

// The lines joined by CR LF, with none after the last.
std::u16string JoinLines(std::initializer_list<std::u16string_view> lines);
std::u16string JoinLines(const std::vector<std::u16string>& lines);

// Half- and full-width spaces and tabs: what mails pad and align with.
constexpr bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\u3000';
}

// The dashes and long marks that stand for a hyphen in what customers type,
// of either width.
constexpr bool IsHyphen(char16_t unit)
{
    return unit == u'-' || (unit >= u'\u2010' && unit <= u'\u2015') || unit == u'\u2212' || unit == u'ー' ||
           unit == u'\uFF0D' || unit == u'\uFF70';
}

// Whether `text` holds anything but blanks.
bool HasInk(std::u16string_view text);

// `text` without the blanks at its end.
std::u16string_view TrimEnd(std::u16string_view text);

// `text` without the blanks at either end.
std::u16string_view Trimmed(std::u16string_view text);

} // namespace quilla
