#include "core/CsvRow.h"

namespace quilla {

std::u16string CsvCell(std::u16string_view value)
{
    std::u16string cell;
    if (!value.empty() && std::u16string_view(u"=+-@\t\r").find(value.front()) != std::u16string_view::npos) {
        cell.push_back(u'\'');
    }
    cell += value;
    if (cell.find_first_of(u",\"\r\n") == std::u16string::npos) {
        return cell;
    }
    std::u16string quoted = u"\"";
    for (char16_t c : cell) {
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
