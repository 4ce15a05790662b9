#pragma once

#include "shipping/LabelSettings.h"

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace quilla {

// The shop's label settings: its constants on the first tab, and a tab per
// preset with what fills each of its columns, where the data field that
// holds the customer's reading is chosen, and a field of the shop's choice
// can be put into a column that no text flows over. 保存 hands the settings to `save`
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
    QComboBox* MakeReadingChoice(Preset preset, QWidget* tab);
    // The column to fill and the field to fill it from.
    void MakeColumnChoice(Preset preset, QWidget* tab, QFormLayout* rows);
    // The preset's mapping as it stands with the choices made now.
    void ShowMapping(Preset preset);
    void SaveAndClose();

    LabelSettings settings_;
    Save save_;
    QLabel* note_ = nullptr;
    std::array<QLineEdit*, kShopConstantCount> constants_{};
    std::array<QTableWidget*, kPresetCount> mappings_{};
};

} // namespace quilla
