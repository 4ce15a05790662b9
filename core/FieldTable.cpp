/*
 * Holds the fixed table of the 25 fields (caption, item number, hand-off block) and builds each
 * field's marker text from it. MarkerFor wraps a caption in kMarkerStart and kMarkerEnd, adding
 * the item number in full-width digits when it is above zero. BuildMarkers does this for every
 * table entry, and MarkerName strips the two ends off again.
 */
#include "core/FieldTable.h"

#include <string>

namespace quilla {

namespace {

// Decimal digits as full-width characters (U+FF10 + digit).
std::u16string FullWidthNumber(int number)
{
    std::u16string digits;
    // Each ASCII digit is shifted onto its full-width form, so 10 becomes "１０" (U+FF11, U+FF10).
    for (char digit : std::to_string(number)) {
        digits.push_back(static_cast<char16_t>(u'\uFF10' + (digit - '0')));
    }
    return digits;
}

} // namespace

const std::array<FieldInfo, kFieldCount>& FieldTable()
{
    using enum HandOffBlock;
    // A function-local static, so it is built once, on the first call; entry i belongs to field
    // number i.
    static const std::array<FieldInfo, kFieldCount> table{{
        {u"郵便番号", 0, First},
        {u"住所１行目", 0, First},
        {u"住所２行目", 0, First},
        {u"住所３行目（会社名など）", 0, First},
        {u"氏名１", 0, First},
        {u"氏名２", 0, First},
        {u"TEL１", 0, First},
        {u"TEL２", 0, First},
        {u"メールアドレス", 0, First},
        {u"URL", 0, First},
        {u"データ", 1, First},
        {u"データ", 2, First},
        {u"データ", 3, First},
        {u"データ", 4, First},
        {u"データ", 5, First},
        {u"データ", 6, First},
        {u"データ", 7, First},
        {u"データ", 8, First},
        {u"データ", 9, First},
        {u"データ", 10, First},
        {u"メモ１行目（金額）", 0, Second},
        {u"メモ２行目", 0, Second},
        {u"メモ３行目", 0, Second},
        {u"メモ４行目", 0, Second},
        {u"メモ５行目", 0, Second},
    }};
    return table;
}

std::u16string MarkerFor(int field, std::u16string_view caption)
{
    // For field 12 (caption データ, item 3) this builds "<--データ３-->". For field 4 (item 0) it builds
    // "<--氏名１-->".
    std::u16string marker(kMarkerStart);
    marker += caption;
    // The ten data fields share one caption; only their item number tells them apart.
    const int itemNumber = FieldTable()[static_cast<std::size_t>(field)].itemNumber;
    if (itemNumber > 0) {
        marker += FullWidthNumber(itemNumber);
    }
    marker += kMarkerEnd;
    return marker;
}

std::u16string_view MarkerName(std::u16string_view marker)
{
    // Drops the three units of kMarkerStart and the three of kMarkerEnd, so "<--データ３-->" gives
    // "データ３".
    return marker.substr(kMarkerStart.size(), marker.size() - kMarkerStart.size() - kMarkerEnd.size());
}

MarkerSet BuildMarkers()
{
    MarkerSet markers;
    // Each marker is built from the caption in the same table row that MarkerFor reads the item
    // number from.
    for (int field = 0; field < kFieldCount; ++field) {
        markers[static_cast<std::size_t>(field)] =
            MarkerFor(field, FieldTable()[static_cast<std::size_t>(field)].caption);
    }
    return markers;
}

} // namespace quilla
