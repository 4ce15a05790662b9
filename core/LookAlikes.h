#pragma once

#include <string>
#include <string_view>

namespace quilla {

// Characters that code page 932 holds only as a look-alike, each with the
// character of the code page that is written in its place.
//
// Mac and Unix mailers write the JIS-style wave dash, minus, double vertical
// line, em dash and cent, pound and not signs where Windows text has the code
// page's own forms, and prices carry the yen sign, which code page 932 keeps at
// the backslash's byte 5C (as it keeps the overline at the tilde's 7E). Written
// as "?" these would lose the data ("¥1,000" as "?1,000"), so they are written
// as their look-alikes, and this table alone decides which: both systems write
// the same bytes for them. Exactly these nine, one character for one character,
// so that no position in a line moves; every other character the code page
// cannot hold is still one "?" per code unit. Reading back gives the code
// page's own character (5C reads as the backslash, 81 60 as U+FF5E).
struct LookAlike
{
    char16_t character;
    char16_t codePageCharacter;
};

inline constexpr LookAlike kCodePageLookAlikes[] = {
    {u'\u00A2', u'\uFFE0'}, // CENT SIGN as FULLWIDTH CENT SIGN, 81 91
    {u'\u00A3', u'\uFFE1'}, // POUND SIGN as FULLWIDTH POUND SIGN, 81 92
    {u'\u00A5', u'\u005C'}, // YEN SIGN as the byte 5C
    {u'\u00AC', u'\uFFE2'}, // NOT SIGN as FULLWIDTH NOT SIGN, 81 CA
    {u'\u2014', u'\u2015'}, // EM DASH as HORIZONTAL BAR, 81 5C
    {u'\u2016', u'\u2225'}, // DOUBLE VERTICAL LINE as PARALLEL TO, 81 61
    {u'\u203E', u'\u007E'}, // OVERLINE as the byte 7E
    {u'\u2212', u'\uFF0D'}, // MINUS SIGN as FULLWIDTH HYPHEN-MINUS, 81 7C
    {u'\u301C', u'\uFF5E'}, // WAVE DASH as FULLWIDTH TILDE, 81 60
};

// `text` with each character of the table replaced by its look-alike. Text
// without any of them, nearly every mail, is returned as it is and not copied;
// otherwise the result is built in `storage` and refers to it.
std::u16string_view WithCodePageLookAlikes(std::u16string_view text, std::u16string& storage);

} // namespace quilla
