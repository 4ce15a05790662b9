#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The two outputs each say in their own words that the mail is missing.
enum class OutputKind
{
    CsvExport,
    HandOff
};

// What both outputs test before they extract: a pattern is loaded, and the
// mail text is not empty. Returns the warning to show, or nothing when the
// output may go on.
std::optional<std::u16string> PreconditionMessage(const std::vector<std::u16string>& patternLines,
                                                  std::u16string_view mailText, OutputKind output);

} // namespace quilla
