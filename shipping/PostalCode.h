#pragma once

#include "shipping/NormalizedValue.h"

#include <string_view>

namespace quilla {

// How a carrier's column wants a postal code.
enum class PostalCodeForm
{
    Digits,     // 4600008
    Hyphenated, // 460-0008
};

// A postal code as the column wants it: a 〒, blanks, full-width digits and
// hyphens of any kind (- － ‐ − ― ー) are taken off or made half-width, and a
// hyphen put after the third digit where the form has one. A value that is
// not 7 digits then comes back as it was, with the problem; an empty value
// comes back empty (whether the column may be empty is the layout's to say).
NormalizedValue NormalizePostalCode(std::u16string_view value, PostalCodeForm form);

} // namespace quilla
