#pragma once

#include "shipping/LabelSettings.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quilla {

// The shop's label settings: its constants on the first tab, and a tab per
// preset with what fills each of its columns, where the data field that
// holds the customer's reading is chosen. 保存 hands the settings to `save`
// and closes the dialog once they are stored; キャンセル keeps nothing.
class LabelSettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    using Save = std::function<bool(const LabelSettings& settings)>;

    LabelSettingsDialog(LabelSettings settings, Save save, QWidget* parent);

    // Says above the tabs that `preset` requires the `missing` constants, and
    // puts the cursor in the first of them.
    void ShowMissing(Preset preset, const std::vector<ShopConstant>& missing);

private:
    QWidget* MakeConstantsTab();
    QWidget* MakeMappingTab(Preset preset);
    // The preset's mapping as it stands with the reading chosen now.
    void ShowMapping(Preset preset);
    void SaveAndClose();

    LabelSettings settings_;
    Save save_;
    QLabel* note_ = nullptr;
    std::array<QLineEdit*, kShopConstantCount> constants_{};
    // Null for a preset without a reading column.
    std::array<QComboBox*, kPresetCount> readings_{};
    std::array<QTableWidget*, kPresetCount> mappings_{};
};

} // namespace quilla
