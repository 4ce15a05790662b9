#pragma once

#include "batch/BatchRow.h"

#include <string_view>

namespace quilla {

// The status as the status column shows it: OK, 要確認, 項目なし, 重複, 読めない.
std::u16string_view RowStatusText(RowStatus status);

} // namespace quilla
