#pragma once

#include <ctime>

namespace quilla {

// The local time now, as the files named after their moment (抽出データ_…,
// B2_…) and the labels' 出荷予定日 take it; the same in the window and on the
// command line.
std::tm LocalTimeNow();

} // namespace quilla
