/*
 * Builds CSV cells and rows. CsvCell adds the formula guard and then quotes like QuotedCsvCell.
 * The row builders join the defined fields' cells.
 */
#include "core/CsvRow.h"

namespace quilla {

std::u16string CsvCell(std::u16string_view value)
{
    // For example, "-5" becomes "'-5", and "=A1,B" becomes "\"'=A1,B\"", because the guarded value
    // is quoted as well.
    if (!value.empty() && std::u16string_view(u"=+-@\t\r").find(value.front()) != std::u16string_view::npos) {
        std::u16string guarded = u"'";
        guarded += value;
        return QuotedCsvCell(guarded);
    }
    return QuotedCsvCell(value);
}

std::u16string QuotedCsvCell(std::u16string_view value)
{
    // Without a comma, quotation mark, CR or LF, the value is returned unchanged.
    if (value.find_first_of(u",\"\r\n") == std::u16string_view::npos) {
        return std::u16string(value);
    }
    std::u16string quoted = u"\"";
    for (char16_t c : value) {
        if (c == u'"') {
            quoted.push_back(u'"');
        }
        quoted.push_back(c);
    }
    quoted.push_back(u'"');
    return quoted;
}

std::u16string CsvFieldCells(const FieldValues& values, const PatternState& pattern)
{
    std::u16string cells;
    for (std::size_t field = 0; field < values.size(); ++field) {
        if (pattern.IsDefined(field)) {
            cells += CsvCell(values[field]);
            // Every cell, the last included, is followed by a comma, so a row of two fields ends
            // "b,\r\n".
            cells += u',';
        }
    }
    return cells;
}

std::u16string BuildCsvRow(const FieldValues& values, const PatternState& pattern)
{
    std::u16string row = CsvFieldCells(values, pattern);
    row += kCsvLineEnd;
    return row;
}

} // namespace quilla
