#pragma once

#include "shipping/PostalCodeList.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// Whether `address` lies where the postal code list puts `postalCode` (seven
// digits): `places` are the list's places for it, `listDate` the list's date.
// Gives the problems that make the row 要確認, none when they agree:
// - a code the list lacks (new since the list's date, or mistyped);
// - an address whose prefecture or city is none of the code's, with both
//   spellings.
// A false alarm would hold a good row back, so an address agrees when it
// starts with the code's city after its prefecture or without one, and
// spellings that differ only in blanks, width (全角・半角), ケ/ヶ/が or a few
// old forms of kanji (龍/竜, 﨑/崎 ...) agree. A county's town may be written
// without its county (上川郡東川町 as 東川町), a ward of a designated city
// without its city (北区) or the city without its ward (札幌市). The town is
// not compared: addresses write it in too many ways. An empty address is not
// checked.
std::vector<std::u16string> CheckPostalCodeAgainstAddress(std::u16string_view postalCode,
                                                          const std::vector<PostalPlace>& places,
                                                          std::u16string_view listDate,
                                                          std::u16string_view address);

// How many units of `street` (an address after its prefecture, as
// SplitAddress gives it; `prefecture` the one it starts with, or empty) the
// city of one of `places` takes at its start, counted in `street` as written
// (its widths and blanks), with the tolerances of the check above: the
// first place that agrees gives it. 0 where none of them starts it.
std::size_t CityLength(const std::vector<PostalPlace>& places, std::u16string_view prefecture,
                       std::u16string_view street);

} // namespace quilla
