#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quilla {

// What a piece of a line is, as the pattern proposal compares lines of
// several mails: a value differs from mail to mail by whole tokens, never by
// some of its characters.
enum class TokenKind
{
    Blank,     // a run of blanks
    Word,      // a run of kanji and kana: a label, a name, a place
    Typed,     // a run a customer types as one: digits with their hyphens and
               // brackets, a mail address, a URL, an amount with its commas
    Separator, // what ends a label: a colon, a closing bracket, 〒, "=" , "|", ">"
    Mark,      // any other single character
};

struct Token
{
    std::size_t start;
    std::size_t end;
    TokenKind kind;

    std::size_t Length() const { return end - start; }
};

// The tokens of `line`, in order, covering it whole. Full-width digits and
// letters count as their half-width ones.
std::vector<Token> Tokenize(std::u16string_view line);

inline std::u16string_view TokenText(std::u16string_view line, const Token& token)
{
    return line.substr(token.start, token.Length());
}

} // namespace quilla
