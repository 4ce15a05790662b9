#pragma once

#include "core/FieldTable.h"
#include "shipping/LabelLayout.h"
#include "shipping/PhoneNumber.h"
#include "shipping/ShopConstants.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace quilla {

// What a piece of a label's cell is made of.
enum class LabelSource
{
    Fixed,      // the piece's `text`
    OutputDate, // the day the file is written: YYYYMMDD in a 数字 column, else YYYY/MM/DD
    PostalCode, // 郵便番号, in the form the column's limit gives (数字7: 4600008, 半角8: 460-0008)
    Phone,      // TEL１, or TEL２ when TEL１ is empty
    OtherPhone, // TEL２ when TEL１ is set (TEL１ went to the phone column)
    Street, // 住所 (住所１行目 + 住所２行目) without the building: prefecture, city, street number
    City, // 都道府県＋市区郡町村 of 住所, where the postal code list gives the city; else Street
    Town, // 町・番地 of 住所 (Street after the city) where City gives the city, else nothing
    Building,  // the building split off 住所
    Company,   // 住所３行目（会社名など）
    Name,      // 氏名１, a space and 氏名２, without a trailing 様, 殿 or 御中
    Honorific, // the honorific taken off the name, else the piece's `text`
    Reading,   // the data field the mapping names as the reading, else nothing
    Constant,  // the shop constant `constant`
    Field,     // the field `field` as it stands (the shop's own choice for a column)
};

struct LabelPiece
{
    LabelSource source;
    std::u16string_view text = {}; // Fixed: the value; Honorific: the value without one
    ShopConstant constant = {};    // Constant
    std::size_t firstLine = 0;     // the first of the fill's columns the piece may start in
    Field field = {};              // Field
};

// A column, or a run of columns that a text flows over (住所１ → ２ → ３,
// 名称１ → ２), with what fills it. Each piece starts in the first column
// after the pieces before it, and not before its `firstLine`; what does not
// fit in a column goes on in the next, cut at a character boundary; a piece
// that finds no free column goes on in the last after a blank. The caption is
// the layout's, held here so that a test can hold the mapping against it.
struct LabelColumnRef
{
    int number;
    std::u16string_view caption;
};

struct LabelFill
{
    std::vector<LabelColumnRef> columns;
    std::vector<LabelPiece> pieces;
};

// Which Quilla field or shop constant goes where in a preset's file. Every
// column no fill names stays empty.
struct LabelMapping
{
    Preset preset;
    PhoneHyphens phoneHyphens = PhoneHyphens::Keep;
    std::optional<Field> reading =
        std::nullopt; // the data field that holds the customer's reading, when the shop names one
    std::vector<LabelFill> fills = {};

    // Whether the layout has a column for the honorific taken off the name.
    bool HasHonorificColumn() const;
};

// The mapping docs/carriers.md describes in each table's 内容 column.
const LabelMapping& DefaultMapping(Preset preset);

// Whether the shop may give column `number` of the preset a field of its
// own: a column of the layout that no text flows over (住所１ → ２ → ３ stay
// as they are).
bool MayTakeField(Preset preset, int number);

// The mapping with column `number` filled from `field` in place of what
// filled it; the column must be one MayTakeField allows.
void PutFieldInColumn(LabelMapping& mapping, int number, Field field);

// The shop constants that the mapping puts into a column the carrier
// requires, each once, in the order of kShopConstantNames: a label without
// one of them is 要確認.
std::vector<ShopConstant> RequiredConstants(const LabelMapping& mapping);

// The fields `mapping` fills its columns from, in the field table's order:
// the ones a user can mend for a label row.
std::vector<Field> FieldsReadBy(const LabelMapping& mapping);

} // namespace quilla
