#pragma once

#include "shipping/NormalizedValue.h"

#include <string_view>

namespace quilla {

// Whether a carrier's column wants a phone number with hyphens.
enum class PhoneHyphens
{
    Remove, // 0312345678
    Keep,   // 03-1234-5678, where the customer wrote the groups
};

// A phone number as the column wants it: full-width digits and marks made
// half-width; +81, +81- or (+81), with a (0) after it, made the leading 0;
// hyphens, brackets and blanks taken off, or with Keep each run of them
// between two groups of digits made one "-" (never a hyphen the customer did
// not write a separator for). The number must then have 10 or 11 digits, the
// length its kind has (core/ValueShapes.h, IsJapaneseNumber); otherwise, or
// with any other character in it or another country's code, it comes back as
// it was, with the problem. An empty value comes back empty.
NormalizedValue NormalizePhoneNumber(std::u16string_view value, PhoneHyphens hyphens);

} // namespace quilla
