#pragma once

#include "output/OutputContext.h"
#include "shipping/LabelLayout.h"
#include "shipping/ShopConstants.h"

#include <ctime>
#include <functional>
#include <string_view>
#include <vector>

namespace quilla {

// Lets the user fill in the shop's label settings when constants that
// `preset` requires are empty (`missing`); says whether they were saved.
using CompleteLabelSettings = std::function<bool(Preset preset, const std::vector<ShopConstant>& missing)>;

// Writes the fields of `mailText` as a carrier's label file of `preset` to
// the desktop, named by the preset's rule for the moment `writtenAt` (local
// time), and says so, with the changes made to the row's values. Unlike the
// CSV export's file it is not opened: it goes to the carrier's program.
// Before it, as the CSV export: the preconditions and the readings' question.
// Then the shop's settings: when a constant the preset requires is empty,
// `complete` is asked once, and nothing is written if it was not saved. A row
// that needs a look (要確認) shows its reasons and its changes and is written
// only when the user answers Yes. The postal code is held against the
// address where the postal code list lies beside the program. An existing file of the same name is
// replaced only after asking; a file that cannot be written is reported.
void ExportLabel(OutputContext& context, std::u16string_view mailText, Preset preset,
                 const std::tm& writtenAt, const CompleteLabelSettings& complete);

} // namespace quilla
