#pragma once

#include "core/FieldExtraction.h"
#include "core/PatternLoading.h"

#include <string>
#include <string_view>

namespace quilla {

// One CSV cell. The row is opened in the spreadsheet program at once and its
// values come from outside mail, so:
//  - a value starting with =, +, -, @, TAB or CR gets a leading apostrophe and
//    is shown as text rather than run as a formula;
//  - a value holding a comma, a double quotation mark, CR or LF is quoted,
//    inner quotes doubled, so it stays one column.
// Any other value goes out exactly as extracted.
std::u16string CsvCell(std::u16string_view value);

// A CSV cell quoted as CsvCell quotes, without the formula guard: for files
// that another program imports rather than a spreadsheet opens (the carriers'
// label files), where an apostrophe would be printed on the label.
std::u16string QuotedCsvCell(std::u16string_view value);

// The cells of the defined fields' values in field order, each followed by a
// comma; undefined fields add nothing. A row of the single export and every
// row of a batch begins with these.
std::u16string CsvFieldCells(const FieldValues& values, const PatternState& pattern);

inline constexpr std::u16string_view kCsvLineEnd = u"\r\n";

// The single export's row: CsvFieldCells, then CR LF.
std::u16string BuildCsvRow(const FieldValues& values, const PatternState& pattern);

} // namespace quilla
