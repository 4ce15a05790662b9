#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quilla {

inline constexpr int kFieldCount = 25;

// The hand-off file writes fields 0 to 19 in its first block and 20 to 24 in
// its second, after an empty separator line.
enum class HandOffBlock
{
    First,
    Second
};

struct FieldInfo
{
    std::u16string_view caption; // as shown on the editor's field button
    int itemNumber;              // 0 = the marker carries no item number
    HandOffBlock block;
};

// The one home of the 25 fields, indexed by field number.
const std::array<FieldInfo, kFieldCount>& FieldTable();

using MarkerSet = std::array<std::u16string, kFieldCount>;

// "<--" + caption + item number in full-width digits + "-->".
std::u16string MarkerFor(int field, std::u16string_view caption);

// The field's name as its marker shows it: "<--氏名１-->" is "氏名１".
std::u16string_view MarkerName(std::u16string_view marker);

// The markers of all 25 fields, built from the table's captions.
MarkerSet BuildMarkers();

// Every marker begins with this; a text without it holds no marker at all.
inline constexpr std::u16string_view kMarkerStart = u"<--";
inline constexpr std::u16string_view kMarkerEnd = u"-->";

} // namespace quilla
