/*
 * Builds one label-file row from a mail's field values. BuildLabelRow makes a RowBuilder, whose
 * Build fills the layout's cells fill by fill and then checks every column. For each piece,
 * PieceValue derives a NormalizedValue from the fields, the shop constants, the output day or the
 * postal code list. ForKind then converts its width, and CheckCodePage adds problems. Changes and
 * problems are noted under the caption of the column the piece starts in. Place spreads the text
 * over the fill's columns, and a column whose value carried a problem is marked so that Check
 * skips its limit and kind checks.
 */
#include "shipping/LabelRow.h"

#include "core/TextLines.h"
#include "core/Utf8Text.h"
#include "shipping/Characters.h"
#include "shipping/CodePageCheck.h"
#include "shipping/Honorific.h"
#include "shipping/JapaneseAddress.h"
#include "shipping/LabelTexts.h"
#include "shipping/LineSplit.h"
#include "shipping/PostalAddressCheck.h"
#include "shipping/PostalCode.h"
#include "shipping/ShippingTexts.h"
#include "shipping/Width.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iterator>
#include <string>

namespace quilla {

namespace {

std::u16string NumberText(std::size_t number)
{
    return FromUtf8(std::to_string(number));
}

// A width in half units as 全角: 33 is "16.5".
std::u16string FullWidthText(std::size_t units)
{
    return NumberText(units / 2) + (units % 2 == 0 ? u"" : u".5");
}

// tm_year counts from 1900 and tm_mon from 0, hence the offsets; 48 characters leave room even
// where a field prints wider than its minimum width.
std::u16string DateText(const std::tm& day, bool digitsOnly)
{
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), digitsOnly ? "%04d%02d%02d" : "%04d/%02d/%02d",
                  day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return FromUtf8(text.data());
}

// A 数字 column takes the postal code's digits alone, a 半角 one NNN-NNNN.
PostalCodeForm PostalFormOf(const ColumnLayout& column)
{
    return column.limitUnit == LimitUnit::Digits ? PostalCodeForm::Digits : PostalCodeForm::Hyphenated;
}

// The blank between two parts of a value, of the width the column takes.
std::u16string_view BlankFor(ColumnKind kind)
{
    // U+3000 is the ideographic space, the full-width blank.
    return kind == ColumnKind::FullWidth ? u"\u3000" : u" ";
}

// A value with no changes or problems recorded.
NormalizedValue Unchanged(std::u16string value)
{
    NormalizedValue unchanged;
    unchanged.value = std::move(value);
    return unchanged;
}

// Takes the converted text from `from` and appends its changes and problems after those already
// gathered, so a value's notes run in the order its steps ran.
void Absorb(NormalizedValue& into, const NormalizedValue& from)
{
    into.value = from.value;
    into.changes.insert(into.changes.end(), from.changes.begin(), from.changes.end());
    into.problems.insert(into.problems.end(), from.problems.begin(), from.problems.end());
}

// The value in the width the column's kind takes.
NormalizedValue ForKind(NormalizedValue value, ColumnKind kind)
{
    // Date, Code and Any columns keep the value's characters as they are.
    switch (kind) {
    case ColumnKind::FullWidth:
        Absorb(value, ToFullWidth(value.value));
        break;
    case ColumnKind::HalfWidth:
    case ColumnKind::HalfWidthKana:
    case ColumnKind::Digits:
        Absorb(value, ToHalfWidth(value.value));
        break;
    case ColumnKind::Date:
    case ColumnKind::Code:
    case ColumnKind::Any:
        break;
    }
    return value;
}

// The name a note uses when a piece is joined after a blank; every source not listed counts as
// part of the address.
std::u16string_view PieceName(const LabelPiece& piece)
{
    switch (piece.source) {
    case LabelSource::Building:
        return kPieceBuilding;
    case LabelSource::Company:
        return kPieceCompany;
    case LabelSource::Name:
        return kPieceName;
    case LabelSource::Constant:
        return kShopConstantNames[static_cast<std::size_t>(piece.constant)];
    default:
        return kPieceAddress;
    }
}

// Holds references to all of its inputs, so it must not outlive them; BuildLabelRow uses it only
// as a temporary.
class RowBuilder
{
public:
    RowBuilder(const FieldValues& fields, const LabelMapping& mapping, const ShopConstants& constants,
               const std::tm& outputDay, const AnsiCodec& codec, const PostalCodeList* postalCodes)
        : fields_(fields), mapping_(mapping), constants_(constants), outputDay_(outputDay), codec_(codec),
          postalCodes_(postalCodes), layout_(LayoutOf(mapping.preset)),
          flagged_(layout_.columns.size(), false)
    {
        // One cell per layout column, so column number n lives at index n-1, here, in Cell and in
        // flagged_.
        row_.cells.resize(layout_.columns.size());
    }

    LabelRow Build()
    {
        // Fills run in the mapping's order; Place assigns cells, so a later fill naming the same
        // column replaces its text, while the blank-join appends.
        for (const LabelFill& fill : mapping_.fills) {
            Fill(fill);
        }
        // Checks run only after every fill, so each sees its column's final text.
        for (const ColumnLayout& column : layout_.columns) {
            Check(column);
        }
        return std::move(row_);
    }

private:
    std::u16string_view Value(Field field) const { return Trimmed(fields_[field]); }
    std::u16string& Cell(int number) { return row_.cells[static_cast<std::size_t>(number - 1)]; }

    // Name1 and Name2 are joined by the column's blank, which is added only when Name1 has text;
    // the honorific is still on the end, for SplitHonorific.
    std::u16string NameWithHonorific(ColumnKind kind) const
    {
        std::u16string name(Value(Field::Name1));
        if (HasInk(Value(Field::Name2))) {
            name += name.empty() ? u"" : BlankFor(kind);
            name += Value(Field::Name2);
        }
        return name;
    }

    // Address1 and Address2 are joined the same way; Address3 (the company) is kept apart.
    std::u16string AddressText(ColumnKind kind) const
    {
        std::u16string address(Value(Field::Address1));
        if (HasInk(Value(Field::Address2))) {
            address += address.empty() ? u"" : BlankFor(kind);
            address += Value(Field::Address2);
        }
        return address;
    }

    // The address is split again on every call; nothing is cached between pieces.
    AddressParts Address(ColumnKind kind) const { return SplitAddress(AddressText(kind)); }

    // The postal code as the mail gives it: its field's, else the one
    // written before the address.
    std::u16string WrittenPostalCode(ColumnKind kind) const
    {
        return HasInk(Value(Field::PostalCode)) ? std::u16string(Value(Field::PostalCode))
                                                : Address(kind).postalCode;
    }

    // The row's postal code as seven digits, or empty where it is not seven digits.
    std::u16string PostalDigits() const
    {
        // The blank used to join the address lines does not matter here; since seven digits are
        // asked for, any problem means the code cannot be looked up.
        NormalizedValue code =
            NormalizePostalCode(WrittenPostalCode(ColumnKind::Any), PostalCodeForm::Digits);
        return code.problems.empty() ? std::move(code.value) : std::u16string();
    }

    // How much of the street the city the list gives for the row's postal
    // code takes at its start, where the street goes on after it; else 0.
    std::size_t CityEnd(const AddressParts& parts) const
    {
        // Without a list no city is found, and City then gives the same value as Street.
        if (postalCodes_ == nullptr) {
            return 0;
        }
        const std::size_t length =
            CityLength(postalCodes_->Find(PostalDigits()), parts.prefecture, parts.street);
        // The city is split off only when text remains after it, so a street that is the city
        // alone stays whole and Town stays empty.
        return HasInk(std::u16string_view(parts.street).substr(length)) ? length : 0;
    }

    // The prefecture and the street without the building; with `cutAtCity`,
    // only up to the end of the city where CityEnd finds it.
    NormalizedValue StreetValue(ColumnKind kind, bool cutAtCity) const
    {
        AddressParts parts = Address(kind);
        const std::size_t cityEnd = cutAtCity ? CityEnd(parts) : 0;
        // A cityEnd of 0 means no cut: the whole street is kept.
        const std::u16string_view street =
            std::u16string_view(parts.street).substr(0, cityEnd > 0 ? cityEnd : parts.street.size());
        NormalizedValue value = Unchanged(parts.prefecture + std::u16string(street));
        // The address split's own changes and problems travel with the value.
        value.changes = std::move(parts.changes);
        value.problems = std::move(parts.problems);
        if (cityEnd > 0) {
            value.changes.push_back(Filled(kCitySplitOff, {street}));
        }
        return value;
    }

    // The street after the city, where CityEnd finds one; else nothing (the
    // street then stays whole in City's value).
    std::u16string TownText(ColumnKind kind) const
    {
        const AddressParts parts = Address(kind);
        const std::size_t cityEnd = CityEnd(parts);
        // The rest after the city is trimmed, so a blank between city and town does not lead the
        // cell.
        return cityEnd > 0 ? std::u16string(Trimmed(std::u16string_view(parts.street).substr(cityEnd)))
                           : std::u16string();
    }

    // A postal code of 7 digits held against the address, where there is a list.
    void CheckAgainstAddress(NormalizedValue& value) const
    {
        // Only a code that normalised without problems and is not empty is held against the
        // address, so a bad code is reported once.
        if (postalCodes_ == nullptr || !value.problems.empty() || value.value.empty()) {
            return;
        }
        std::u16string digits;
        // Keeps only the digits, so the hyphenated form 460-0008 is looked up as 4600008.
        std::copy_if(value.value.begin(), value.value.end(), std::back_inserter(digits), IsDigit);
        const std::vector<std::u16string> problems = CheckPostalCodeAgainstAddress(
            digits, postalCodes_->Find(digits), postalCodes_->Date(), AddressText(ColumnKind::Any));
        value.problems.insert(value.problems.end(), problems.begin(), problems.end());
    }

    NormalizedValue PostalCodeValue(const ColumnLayout& column) const
    {
        const std::u16string written = WrittenPostalCode(column.kind);
        NormalizedValue value = NormalizePostalCode(written, PostalFormOf(column));
        // The note that the code came from the address is added only when the field was empty and
        // the address gave a code; it goes first so it reads before the normaliser's own notes.
        if (!HasInk(Value(Field::PostalCode)) && !written.empty()) {
            value.changes.insert(value.changes.begin(), std::u16string(kPostalCodeFromAddress));
        }
        CheckAgainstAddress(value);
        return value;
    }

    NormalizedValue PhoneValue(std::u16string_view number) const
    {
        return NormalizePhoneNumber(number, mapping_.phoneHyphens);
    }

    NormalizedValue NameValue(ColumnKind kind) const
    {
        NameAndHonorific split = SplitHonorific(NameWithHonorific(kind));
        // Where no column takes the honorific, the note that it moved becomes a note that it was
        // dropped; std::replace matches the whole note text, so it needs SplitHonorific to write
        // kHonorificMoved with this same honorific.
        if (!split.honorific.empty() && !mapping_.HasHonorificColumn()) {
            std::replace(split.name.changes.begin(), split.name.changes.end(),
                         Filled(kHonorificMoved, {split.honorific}),
                         Filled(kHonorificDropped, {split.honorific}));
        }
        return split.name;
    }

    // The honorific taken off the name, in the words the carriers take.
    NormalizedValue HonorificValue(std::u16string_view otherwise) const
    {
        // The blank between the two names does not affect the honorific at the end, so any kind
        // serves.
        const std::u16string honorific = SplitHonorific(NameWithHonorific(ColumnKind::Any)).honorific;
        if (honorific.empty()) {
            return Unchanged(std::u16string(otherwise));
        }
        // The kana forms are written as 様, with a note; any other honorific goes as it was taken
        // off.
        if (honorific == u"さま" || honorific == u"ｻﾏ") {
            NormalizedValue written = Unchanged(u"様");
            written.changes.push_back(Filled(kHonorificWritten, {honorific}));
            return written;
        }
        return Unchanged(honorific);
    }

    NormalizedValue ConstantValue(ShopConstant constant, const ColumnLayout& column) const
    {
        const std::u16string_view value = Trimmed(constants_[constant]);
        // The sender's postal code takes the column's form, like the recipient's, but it is not
        // held against any address.
        if (constant == ShopConstant::SenderPostalCode) {
            return NormalizePostalCode(value, PostalFormOf(column));
        }
        if (constant == ShopConstant::SenderPhone) {
            return PhoneValue(value);
        }
        return Unchanged(std::u16string(value));
    }

    NormalizedValue PieceValue(const LabelPiece& piece, const ColumnLayout& column) const
    {
        const std::u16string_view phone1 = Value(Field::Phone1);
        switch (piece.source) {
        case LabelSource::Fixed:
            return Unchanged(std::u16string(piece.text));
        case LabelSource::OutputDate:
            return Unchanged(DateText(outputDay_, column.limitUnit == LimitUnit::Digits));
        case LabelSource::PostalCode:
            return PostalCodeValue(column);
        case LabelSource::Phone:
            // Phone takes TEL1 when it has text, else TEL2; OtherPhone gives TEL2 only when TEL1
            // was used, so TEL2 never lands in both columns.
            return PhoneValue(HasInk(phone1) ? phone1 : Value(Field::Phone2));
        case LabelSource::OtherPhone:
            return HasInk(phone1) ? PhoneValue(Value(Field::Phone2)) : NormalizedValue{};
        case LabelSource::Street:
            return StreetValue(column.kind, false);
        case LabelSource::City:
            return StreetValue(column.kind, true);
        case LabelSource::Town:
            return Unchanged(TownText(column.kind));
        case LabelSource::Building:
            return Unchanged(Address(column.kind).building);
        case LabelSource::Company:
            return Unchanged(std::u16string(Value(Field::Address3)));
        case LabelSource::Name:
            return NameValue(column.kind);
        case LabelSource::Honorific:
            return HonorificValue(piece.text);
        case LabelSource::Reading:
            // With no reading named, the piece is empty and takes no column.
            return Unchanged(mapping_.reading ? std::u16string(Value(*mapping_.reading)) : std::u16string());
        case LabelSource::Constant:
            return ConstantValue(piece.constant, column);
        case LabelSource::Field:
            return Unchanged(std::u16string(Value(piece.field)));
        }
        return {};
    }

    // Gives the note as "caption：message" through kAtColumn.
    void Note(std::vector<std::u16string>& list, std::u16string_view caption, std::u16string_view message)
    {
        list.push_back(Filled(kAtColumn, {caption, message}));
    }

    // The pieces one after another in the fill's columns.
    void Fill(const LabelFill& fill)
    {
        // Width conversion uses the kind of the fill's first column for every piece, whichever
        // column the piece starts in.
        const ColumnKind kind = layout_.Column(fill.columns.front().number).kind;
        std::size_t nextFree = 0;
        for (const LabelPiece& piece : fill.pieces) {
            // A piece starts at the later of the first free column and its firstLine; with three
            // columns, if the first piece ended in column 0 and the next has firstLine 2, the next
            // piece starts in column 2.
            const std::size_t line = std::max(nextFree, piece.firstLine);
            // `line` can run past the last column; `start` is then clamped to the last column,
            // which is where the blank-join below writes.
            const LabelColumnRef& start = fill.columns[std::min(line, fill.columns.size() - 1)];
            // PieceValue sees the start column's layout for its limit unit and postal-code form,
            // while ForKind uses the fill's kind.
            NormalizedValue value = ForKind(PieceValue(piece, layout_.Column(start.number)), kind);
            // The code page is checked on the converted text, the form that goes into the file.
            CheckCodePage(value, codec_);
            for (const std::u16string& change : value.changes) {
                Note(row_.changes, start.caption, change);
            }
            for (const std::u16string& problem : value.problems) {
                Note(row_.problems, start.caption, problem);
                // Problems mark the start column, so Check does not report the same value again as
                // over its limit.
                flagged_[static_cast<std::size_t>(start.number - 1)] = true;
            }
            // An empty value takes no column, so nextFree stays where it was and the next piece
            // may use that column.
            if (value.value.empty()) {
                continue;
            }
            // When no free column is left, the value is appended whole to the last column after a
            // blank, without splitting, and a note names the piece.
            if (line >= fill.columns.size()) {
                std::u16string& last = Cell(start.number);
                last += BlankFor(kind);
                last += value.value;
                Note(row_.changes, start.caption, Filled(kJoinedAfterBlank, {PieceName(piece)}));
                continue;
            }
            // The next piece starts after the last column this one used.
            nextFree = Place(fill, line, std::move(value.value)) + 1;
        }
    }

    // Puts `text` into the fill's columns from `line` on, going on in the next
    // where a column is full; gives the last column used.
    std::size_t Place(const LabelFill& fill, std::size_t line, std::u16string text)
    {
        const std::size_t first = line;
        for (;;) {
            const ColumnLayout& column = layout_.Column(fill.columns[line].number);
            // The fill's last column and any column not limited in full-width units take the rest
            // whole; only full-width-limited columns are split.
            if (line + 1 == fill.columns.size() || column.limitUnit != LimitUnit::FullWidth) {
                Cell(column.number) = std::move(text);
                break;
            }
            // Splits into at most two lines, the first fitting column.limit; an empty second line
            // means everything fit.
            SplitText split = SplitOverLines(text, 2, column.limit);
            Cell(column.number) = std::move(split.lines[0]);
            if (split.lines[1].empty()) {
                break;
            }
            text = std::move(split.lines[1]);
            ++line;
        }
        // When the text ran on, one note on the first column lists the captions it continued into,
        // joined with 」「.
        if (line > first) {
            std::u16string continued;
            for (std::size_t next = first + 1; next <= line; ++next) {
                continued += continued.empty() ? u"" : u"」「";
                continued += fill.columns[next].caption;
            }
            Note(row_.changes, fill.columns[first].caption, Filled(kContinuedIn, {continued}));
        }
        return line;
    }

    // The column as the carrier takes it: required, within its limit, of its kind.
    void Check(const ColumnLayout& column)
    {
        const std::u16string& cell = row_.cells[static_cast<std::size_t>(column.number - 1)];
        // A required column left empty is reported even when its column is flagged.
        if (column.required && !HasInk(cell)) {
            Note(row_.problems, column.caption, kRequiredEmpty);
        }
        if (flagged_[static_cast<std::size_t>(column.number - 1)]) {
            return; // its value's problem says it already
        }
        // WidthUnits counts in half units, so a full-width limit goes through FullWidthUnits
        // before comparing; 33 units are shown as 16.5 against the limit.
        const std::size_t units = WidthUnits(cell);
        if (column.limitUnit == LimitUnit::FullWidth && units > FullWidthUnits(column.limit)) {
            Note(row_.problems, column.caption,
                 Filled(kOverFullWidth, {NumberText(column.limit), FullWidthText(units)}));
        } else if (column.limitUnit == LimitUnit::HalfWidth && units > column.limit) {
            Note(row_.problems, column.caption,
                 Filled(kOverHalfWidth, {NumberText(column.limit), NumberText(units)}));
        } else if (column.limitUnit == LimitUnit::Digits && cell.size() > column.limit) {
            Note(row_.problems, column.caption,
                 Filled(kOverDigits, {NumberText(column.limit), NumberText(cell.size())}));
        }
        // An empty cell passes this check; emptiness matters only through `required`.
        if (column.kind == ColumnKind::Digits && !std::all_of(cell.begin(), cell.end(), IsDigit)) {
            Note(row_.problems, column.caption, kNotDigits);
        }
    }

    const FieldValues& fields_;
    const LabelMapping& mapping_;
    const ShopConstants& constants_;
    const std::tm& outputDay_;
    const AnsiCodec& codec_;
    // May be null; CityEnd and CheckAgainstAddress both check before use.
    const PostalCodeList* postalCodes_;
    const PresetLayout& layout_;
    std::vector<bool> flagged_; // a column whose value came with a problem
    LabelRow row_;
};

} // namespace

LabelRow BuildLabelRow(const FieldValues& fields, const LabelMapping& mapping, const ShopConstants& constants,
                       const std::tm& outputDay, const AnsiCodec& codec, const PostalCodeList* postalCodes)
{
    // The builder is a temporary, so its references to the arguments last only for this call.
    return RowBuilder(fields, mapping, constants, outputDay, codec, postalCodes).Build();
}

} // namespace quilla
