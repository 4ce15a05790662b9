#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

inline constexpr int kFieldCount = 25;

// The fields by name, as indexes into the field table and into every array
// with a place per field (markers, values, the pattern's positions, the
// editor's buttons). Unscoped so that it indexes those arrays as it is; always
// written with its name, Field::Name1.
enum Field : std::size_t
{
    PostalCode,  // 郵便番号
    Address1,    // 住所１行目
    Address2,    // 住所２行目
    Address3,    // 住所３行目（会社名など）
    Name1,       // 氏名１
    Name2,       // 氏名２
    Phone1,      // TEL１
    Phone2,      // TEL２
    MailAddress, // メールアドレス
    Url,         // URL
    Data1,       // データ１ to データ１０
    Data2,
    Data3,
    Data4,
    Data5,
    Data6,
    Data7,
    Data8,
    Data9,
    Data10,
    Memo1, // メモ１行目（金額） to メモ５行目
    Memo2,
    Memo3,
    Memo4,
    Memo5,
};
static_assert(Field::Memo5 + 1 == kFieldCount, "one name for each field of the table");

// The hand-off file writes the fields from PostalCode to Data10 in its first
// block and the five memo lines in its second, after an empty separator line.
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
