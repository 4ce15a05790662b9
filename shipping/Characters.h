#pragma once

#include <string>
#include <string_view>

namespace quilla {

// The characters the normalisers look at, of either width.

// A full-width form of an ASCII character (！ to ～) or the ideographic space.
constexpr bool IsFullWidthAscii(char16_t unit)
{
    return (unit >= u'\uFF01' && unit <= u'\uFF5E') || unit == u'\u3000';
}

// The ASCII character a full-width form stands for; any other unit as it is.
constexpr char16_t AsHalfWidthAscii(char16_t unit)
{
    if (unit == u'\u3000') {
        return u' ';
    }
    return unit >= u'\uFF01' && unit <= u'\uFF5E' ? static_cast<char16_t>(unit - 0xFEE0) : unit;
}

constexpr bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// A digit of either width.
constexpr bool IsAnyDigit(char16_t unit)
{
    return IsDigit(AsHalfWidthAscii(unit));
}

constexpr bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The character that starts at `at`: a surrogate pair, or one code unit.
constexpr std::u16string_view CharacterAt(std::u16string_view text, std::size_t at)
{
    const bool pair = IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]);
    return text.substr(at, pair ? 2 : 1);
}

// Adds `character` to the characters a problem names, unless it is there.
inline void AddOnce(std::u16string& characters, std::u16string_view character)
{
    if (std::u16string_view(characters).find(character) == std::u16string_view::npos) {
        characters += character;
    }
}

} // namespace quilla
