#pragma once

#include "output/OutputContext.h"
#include "shipping/LabelSettings.h"
#include "shipping/PostalCodeList.h"

#include <vector>

namespace quilla {

// The shop's label settings from the data folder's zetra-label.sys. No file
// gives the defaults without a word; a file that cannot be read as settings
// gives them too, after a warning that says why.
LabelSettings ShopLabelSettings(OutputContext& context);

// The constants `preset` requires that the settings leave empty, in the
// order of kShopConstantNames.
std::vector<ShopConstant> MissingConstants(const LabelSettings& settings, Preset preset);

// The postal code list installed beside the program, read at the first call
// (at the first label export, not at start-up); null when there is none.
const PostalCodeList* InstalledPostalCodes(const OutputContext& context);

// Stores the settings in the data folder; a failure is said in a warning,
// and the file keeps what it held. Returns whether they were stored.
bool SaveShopLabelSettings(OutputContext& context, const LabelSettings& settings);

} // namespace quilla
