#pragma once

#include "shipping/NormalizedValue.h"

#include <cstddef>
#include <string_view>

namespace quilla {

// 全角 and 半角 as the carriers count them. 半角 is what code page 932 writes
// in one byte: ASCII and the half-width katakana (with the voiced marks ﾞ and
// ﾟ as characters of their own, as the code page has them); everything else
// is 全角.

constexpr bool IsHalfWidth(char16_t unit)
{
    return unit < 0x80 || (unit >= u'\uFF61' && unit <= u'\uFF9F');
}

// The carriers' count in half units: a 半角 character is one, any other
// character two (a surrogate pair is one character). A column of 全角16 thus
// takes 32 units: sixteen 全角 characters, or 32 半角 ones.
std::size_t WidthUnits(std::u16string_view text);

constexpr std::size_t FullWidthUnits(std::size_t fullWidthCharacters)
{
    return 2 * fullWidthCharacters;
}

// 全角 as 半角: the full-width forms of ASCII and the ideographic space as
// ASCII; katakana and hiragana as half-width katakana, a voiced one as its
// base and ﾞ or ﾟ (ガ → ｶﾞ, ぱ → ﾊﾟ, ヴ → ｳﾞ). What has no half-width form
// (kanji, ヶ, ゐ ...) stays, named in one problem.
NormalizedValue ToHalfWidth(std::u16string_view text);

// 半角 as 全角: ASCII and the space as their full-width forms, half-width
// katakana as katakana, with a following ﾞ or ﾟ joined to it where the
// voiced letter exists (ｶﾞ → ガ).
NormalizedValue ToFullWidth(std::u16string_view text);

} // namespace quilla
