#pragma once

#include "output/OutputContext.h"
#include "shipping/LabelLayout.h"
#include "shipping/ShopConstants.h"

#include <QPoint>
#include <optional>
#include <string_view>
#include <vector>

class QWidget;

namespace quilla {

// The single export's formats: Quilla's own CSV and the carriers' label
// files, chosen on the export picture Image1(8) of `window`.

// The label settings dialog over `window`, saying which of `preset`'s
// required constants are empty when some are; whether the settings were saved.
bool OpenLabelSettings(OutputContext& output, QWidget& window, std::optional<Preset> preset,
                       const std::vector<ShopConstant>& missing);

// A left click: the format the shop's label settings name for it, else
// Quilla's CSV (ExportCsv, exactly as without the settings).
void ExportInClickFormat(OutputContext& output, std::u16string_view mailText, QWidget& window);

// A right click at `at` (global): a menu of the formats to write now, of the
// one a left click writes (stored in the label settings), and the label
// settings dialog.
void ChooseExportFormat(OutputContext& output, std::u16string_view mailText, QWidget& window,
                        const QPoint& at);

} // namespace quilla
