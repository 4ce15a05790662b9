/*
 * Builds the default mapping from each preset's columns to what fills them, and answers questions
 * about a mapping. A fill lists one or more numbered columns with captions and the pieces that go
 * in them. Each piece names its source (fixed text, a customer field or a part derived from one,
 * the output date, a shop constant) and the column index it starts at. The four defaults are built
 * once into a function-local static. The other functions read a mapping together with the preset's
 * layout from LayoutOf.
 */
#include "shipping/LabelMapping.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace quilla {

namespace {

LabelPiece Value(std::u16string_view text)
{
    return {LabelSource::Fixed, text};
}

// firstLine is the index, within the fill's columns, of the column the piece starts in; 0 is the
// first.
LabelPiece From(LabelSource source, std::size_t firstLine = 0)
{
    return {source, {}, {}, firstLine};
}

LabelPiece Shop(ShopConstant constant, std::size_t firstLine = 0)
{
    return {LabelSource::Constant, {}, constant, firstLine};
}

LabelFill One(int number, std::u16string_view caption, LabelPiece piece)
{
    return {{{number, caption}}, {piece}};
}

// The 内容 column of each table in docs/carriers.md, as data.
std::array<LabelMapping, kPresetCount> DefaultMappings()
{
    using enum LabelSource;
    using enum ShopConstant;
    // Each mapping's fills are listed in ascending order of their first column, the order
    // PutFieldInColumn keeps when it inserts.
    LabelMapping b2{Preset::B2};
    b2.fills = {
        One(2, u"送り状種類", Value(u"0")),
        One(5, u"出荷予定日", From(OutputDate)),
        One(9, u"お届け先電話番号", From(Phone)),
        One(11, u"お届け先郵便番号", From(PostalCode)),
        {{{12, u"お届け先住所"}, {13, u"お届け先アパートマンション名"}}, {From(Street), From(Building, 1)}},
        One(14, u"お届け先会社・部門１", From(Company)),
        One(16, u"お届け先名", From(Name)),
        One(17, u"お届け先名(ｶﾅ)", From(Reading)),
        One(18, u"敬称", From(Honorific)),
        One(20, u"ご依頼主電話番号", Shop(SenderPhone)),
        One(22, u"ご依頼主郵便番号", Shop(SenderPostalCode)),
        One(23, u"ご依頼主住所", Shop(SenderAddress)),
        One(24, u"ご依頼主アパートマンション", Shop(SenderBuilding)),
        One(25, u"ご依頼主名", Shop(SenderName)),
        One(28, u"品名１", Shop(ItemName)),
        One(40, u"請求先顧客コード", Shop(BillingCustomerCode)),
        One(41, u"請求先分類コード", Shop(BillingClassCode)),
        One(42, u"運賃管理番号", Shop(FreightNumber)),
    };

    LabelMapping ehiden{Preset::Ehiden};
    ehiden.fills = {
        One(1, u"お届け先コード取得区分", Value(u"0")),
        One(3, u"お届け先電話番号", From(Phone)),
        One(4, u"お届け先郵便番号", From(PostalCode)),
        {{{5, u"お届け先住所１"}, {6, u"お届け先住所２"}, {7, u"お届け先住所３"}},
         {From(City), From(Town, 1), From(Building, 2)}},
        {{{8, u"お届け先名称１"}, {9, u"お届け先名称２"}}, {From(Company), From(Name)}},
        One(18, u"ご依頼主電話番号", Shop(SenderPhone)),
        One(19, u"ご依頼主郵便番号", Shop(SenderPostalCode)),
        {{{20, u"ご依頼主住所１"}, {21, u"ご依頼主住所２"}}, {Shop(SenderAddress), Shop(SenderBuilding, 1)}},
        One(22, u"ご依頼主名称１", Shop(SenderName)),
        One(25, u"品名１", Shop(ItemName)),
        One(42, u"出荷個数", Value(u"1")),
        One(60, u"ご不在時連絡先", From(OtherPhone)),
    };

    // Only this default passes PhoneHyphens::Remove; the other three take LabelMapping's default
    // for it.
    LabelMapping yupri{Preset::Yupri, PhoneHyphens::Remove};
    yupri.fills = {
        One(2, u"発送予定日", From(OutputDate)),
        One(6, u"郵便種別", Value(u"0")),
        One(7, u"保冷種別", Value(u"0")),
        One(8, u"元／着払／代引", Value(u"0")),
        One(9, u"書留／セキュリティ／特定記録種別", Value(u"0")),
        One(11, u"送り状種別", Shop(SlipKind)),
        One(13, u"お届け先 郵便番号", From(PostalCode)),
        {{{14, u"お届け先 住所１"}, {15, u"お届け先 住所２"}, {16, u"お届け先 住所３"}},
         {From(City), From(Town, 1), From(Building, 2)}},
        {{{17, u"お届け先 名称１"}, {18, u"お届け先 名称２"}}, {From(Company), From(Name)}},
        One(19, u"お届け先 敬称区分", Value(u"0")),
        One(20, u"お届け先 電話番号", From(Phone)),
        One(30, u"ご依頼主 郵便番号", Shop(SenderPostalCode)),
        {{{31, u"ご依頼主 住所１"}, {32, u"ご依頼主 住所２"}, {33, u"ご依頼主 住所３"}},
         {Shop(SenderAddress), Shop(SenderBuilding, 2)}},
        One(34, u"ご依頼主 名称１", Shop(SenderName)),
        One(37, u"ご依頼主 電話番号", Shop(SenderPhone)),
        One(67, u"配達時間帯区分", Value(u"00")),
        One(74, u"記事名１", Shop(ItemName)),
        One(104, u"品名", Shop(ItemName)),
    };

    // The Honorific piece of column 3 also carries the text 様; it is the only default piece with
    // both a non-Fixed source and text.
    LabelMapping clickPost{Preset::ClickPost};
    clickPost.fills = {
        One(1, u"お届け先郵便番号", From(PostalCode)),
        One(2, u"お届け先氏名", From(Name)),
        One(3, u"お届け先敬称", {Honorific, u"様"}),
        {{{4, u"お届け先住所1行目"},
          {5, u"お届け先住所2行目"},
          {6, u"お届け先住所3行目"},
          {7, u"お届け先住所4行目"}},
         {From(City), From(Town, 1), From(Building), From(Company)}},
        One(8, u"内容品", Shop(ItemName)),
    };
    // The array's order must follow Preset's enum values, since DefaultMapping indexes it by them.
    return {b2, ehiden, yupri, clickPost};
}

} // namespace

// True when any piece of any fill reads the honorific. Of the defaults, B2 (column 18) and
// ClickPost (column 3) do, while Yupri's 敬称区分 column is a fixed 0.
bool LabelMapping::HasHonorificColumn() const
{
    return std::any_of(fills.begin(), fills.end(), [](const LabelFill& fill) {
        return std::any_of(fill.pieces.begin(), fill.pieces.end(),
                           [](const LabelPiece& piece) { return piece.source == LabelSource::Honorific; });
    });
}

const LabelMapping& DefaultMapping(Preset preset)
{
    // Built on the first call only, so the returned references stay valid for the rest of the
    // program.
    static const std::array<LabelMapping, kPresetCount> mappings = DefaultMappings();
    return mappings[static_cast<std::size_t>(preset)];
}

// Rejects numbers outside 1 to the layout's column count. It also rejects columns the default
// mapping fills together with others, such as B2's 12 and 13. It checks the default mapping, not
// the one being edited.
bool MayTakeField(Preset preset, int number)
{
    const PresetLayout& layout = LayoutOf(preset);
    if (number < 1 || static_cast<std::size_t>(number) > layout.columns.size()) {
        return false;
    }
    const std::vector<LabelFill>& fills = DefaultMapping(preset).fills;
    return std::none_of(fills.begin(), fills.end(), [number](const LabelFill& fill) {
        return fill.columns.size() > 1 &&
               std::any_of(fill.columns.begin(), fill.columns.end(),
                           [number](const LabelColumnRef& column) { return column.number == number; });
    });
}

// Replaces the fill that starts at column `number` with one reading `field`, under the layout's
// caption. A multi-column fill that covers `number` but starts earlier stays, and Column(number)
// needs the number in range.
void PutFieldInColumn(LabelMapping& mapping, int number, Field field)
{
    std::erase_if(mapping.fills,
                  [number](const LabelFill& fill) { return fill.columns.front().number == number; });
    // Inserts before the first fill that starts after `number`, keeping the ascending order: on
    // B2, column 10 lands between the fills of 9 and 11.
    const auto after =
        std::find_if(mapping.fills.begin(), mapping.fills.end(),
                     [number](const LabelFill& fill) { return fill.columns.front().number > number; });
    LabelPiece piece{LabelSource::Field};
    piece.field = field;
    mapping.fills.insert(after, One(number, LayoutOf(mapping.preset).Column(number).caption, piece));
}

// Lists each shop constant, once and in ShopConstant order, that some piece places into a column
// the layout marks required.
std::vector<ShopConstant> RequiredConstants(const LabelMapping& mapping)
{
    const PresetLayout& layout = LayoutOf(mapping.preset);
    std::array<bool, kShopConstantCount> required = {};
    for (const LabelFill& fill : mapping.fills) {
        for (const LabelPiece& piece : fill.pieces) {
            // The column a piece starts in; what flows on into the next ones
            // only continues it.
            const LabelColumnRef& start = fill.columns[std::min(piece.firstLine, fill.columns.size() - 1)];
            if (piece.source == LabelSource::Constant && layout.Column(start.number).required) {
                required[static_cast<std::size_t>(piece.constant)] = true;
            }
        }
    }
    std::vector<ShopConstant> constants;
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        if (required[constant]) {
            constants.push_back(static_cast<ShopConstant>(constant));
        }
    }
    return constants;
}

// Lists each field, once and in Field order, that the mapping's pieces read. Derived sources mark
// every field they come from, and Fixed, OutputDate and Constant mark none.
std::vector<Field> FieldsReadBy(const LabelMapping& mapping)
{
    std::array<bool, kFieldCount> read{};
    const auto mark = [&read](std::initializer_list<Field> fields) {
        for (const Field field : fields) {
            read[field] = true;
        }
    };
    for (const LabelFill& fill : mapping.fills) {
        for (const LabelPiece& piece : fill.pieces) {
            switch (piece.source) {
            case LabelSource::PostalCode:
                // An empty postal code is taken from before the address.
                mark({Field::PostalCode, Field::Address1, Field::Address2});
                break;
            case LabelSource::Phone:
            case LabelSource::OtherPhone:
                mark({Field::Phone1, Field::Phone2});
                break;
            case LabelSource::Street:
            case LabelSource::Building:
                mark({Field::Address1, Field::Address2});
                break;
            case LabelSource::City:
            case LabelSource::Town:
                // Where the city ends is the postal code's city.
                mark({Field::PostalCode, Field::Address1, Field::Address2});
                break;
            case LabelSource::Company:
                mark({Field::Address3});
                break;
            case LabelSource::Name:
            case LabelSource::Honorific:
                mark({Field::Name1, Field::Name2});
                break;
            case LabelSource::Reading:
                // A Reading piece reads nothing when the mapping names no reading field.
                if (mapping.reading) {
                    mark({*mapping.reading});
                }
                break;
            case LabelSource::Field:
                mark({piece.field});
                break;
            case LabelSource::Fixed:
            case LabelSource::OutputDate:
            case LabelSource::Constant:
                break;
            }
        }
    }
    std::vector<Field> fields;
    for (std::size_t field = 0; field < read.size(); ++field) {
        if (read[field]) {
            fields.push_back(static_cast<Field>(field));
        }
    }
    return fields;
}

} // namespace quilla
