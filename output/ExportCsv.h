#pragma once

#include "output/OutputContext.h"

#include <string_view>

namespace quilla {

inline constexpr std::u16string_view kCsvFileName = u"抽出データ.csv";

// Writes the fields of `mailText` as one CSV row to the desktop file
// "抽出データ.csv" (asking before it replaces one), then opens the file with its
// associated program. A file that cannot be written is reported, and nothing
// is opened then.
void ExportCsv(OutputContext& context, std::u16string_view mailText);

} // namespace quilla
