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

// The values of the defined fields in field order, each followed by a comma,
// then CR LF. Undefined fields add nothing.
std::u16string BuildCsvRow(const FieldValues& values, const PatternState& pattern);

} // namespace quilla
