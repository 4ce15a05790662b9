#pragma once

#include "core/FieldTable.h"
#include "core/PatternLoading.h"

#include <array>
#include <string_view>

namespace quilla {

// What a value must look like when the pattern says what it is: a third
// check beside the two readings, for a value taken from the wrong place.
enum class ValueShape
{
    None, // anything goes: the pattern does not say what the field holds
    PostalCode,
    Phone,
    MailAddress,
    Url,
    Name,
};

using FieldShapes = std::array<ValueShape, kFieldCount>;

// The shape a label names ("〒", "電話番号（日中）：", "【E-mail】", "お名前"),
// or None. Decoration, a colon, a trailing remark in brackets and an item
// number around the label do not count; ASCII words match in either case and
// width, as whole words.
ValueShape ShapeNamedBy(std::u16string_view label);

// Whether `value` looks like its shape; an empty value always does (a missing
// value is told otherwise). Blanks around the value do not count.
//   PostalCode: 7 digits, 3 and 4 with or without a hyphen, after an optional 〒;
//   Phone: 10 or 11 digits by the Japanese numbering (0120, 0800, mobiles), or
//     +81 and the number without its 0, with blanks, hyphens, brackets and a
//     remark in brackets at the end;
//   MailAddress: one @ and a domain with a dot;
//   Url: an http(s) address, or a host name with a dot;
//   Name: neither a label, a heading nor a mail header line.
// Full-width digits, letters and hyphens count as their half-width ones.
bool FitsShape(ValueShape shape, std::u16string_view value);

// Whether a phone number's digits, without hyphens and with the leading 0, are
// a Japanese number of the right length for its kind: mobiles, IP phones and
// 0800 have 11 digits; fixed lines, 0120 and 0570 have 10.
bool IsJapaneseNumber(std::u16string_view digits);

// The shape each defined field is held to, from the pattern alone: the shape
// its label names (the fixed text before its marker on its line, or for a line
// that has none, the line directly above it when that line is a label rather
// than a heading); where the field has no label at all, the shape of the field
// itself (郵便番号, TEL１/２, メールアドレス, URL, 氏名１/２) if nothing else on
// its line names another. A field labelled as anything else is held to none,
// so a user who put other data on it is never asked about it.
FieldShapes HeldShapes(const PatternState& pattern, const MarkerSet& markers);

} // namespace quilla
