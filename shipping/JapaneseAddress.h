#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// An address in the parts the carriers' columns take.
struct AddressParts
{
    std::u16string postalCode; // a postal code written before the prefecture, as written
    std::u16string prefecture; // one of the 47 (core/Prefectures.h), or empty
    std::u16string street;     // after the prefecture: the city, the town and the street number
    std::u16string building;   // the building and the room, or empty
    std::vector<std::u16string> changes;
    std::vector<std::u16string> problems;
};

// Splits an address: a 7-digit postal code at its start (〒 460-0008), the
// prefecture it starts with, and a building after the street number. The
// street number is the first run of digits (of either width, or kanji
// numerals before 丁目) joined by hyphens, 丁目, 番地, 番, 号, の, 条 (北1条西2丁目)
// and the like. What follows it is the building when it names one (マンション,
// ハイツ, ビル, コーポ, レジデンス, 荘, 号室, 号棟 ...) or is a room number
// ("201", "201号室"); a fourth number of three digits or more is a room too
// ("1-2-3-405"). Anything else after the street number (a 様方, a landmark), or
// a building's word without a street number before it, leaves the address
// whole, with a problem that says the building could not be told apart. An
// address that does not start with a prefecture gets a problem.
AddressParts SplitAddress(std::u16string_view address);

} // namespace quilla
