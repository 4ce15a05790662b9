/*
 * Exports one mail text either as Quilla's CSV or as a carrier's label file, and lets the user
 * pick which. Export sends an empty format to ExportCsv and a preset to ExportLabel, with the
 * local time and a callback that opens the label settings dialog for missing constants. A left
 * click uses the click format stored in the shop's label settings. The right-click menu lists
 * every format twice: once to write now, and once as an exclusive checkable group that sets the
 * click format.
 */
#include "ui/ExportFormats.h"

#include "app/LocalTime.h"
#include "app/UserTexts.h"
#include "output/ExportCsv.h"
#include "output/ExportLabel.h"
#include "output/ShopLabelSettings.h"
#include "shipping/LabelTexts.h"
#include "ui/LabelSettingsDialog.h"
#include "ui/QtText.h"

#include <QActionGroup>
#include <QMenu>
#include <array>
#include <optional>
#include <vector>

namespace quilla {

namespace {

// Quilla's CSV (no preset) and the presets, in the menu's order.
constexpr std::array<std::optional<Preset>, kPresetCount + 1> kFormats = {
    std::nullopt, Preset::B2, Preset::Ehiden, Preset::Yupri, Preset::ClickPost};

QString FormatName(std::optional<Preset> format)
{
    // No preset names Quilla's own CSV; a preset indexes kPresetNames by its enum value.
    return ToQString(format ? kPresetNames[static_cast<std::size_t>(*format)] : kQuillaCsvAction);
}

void Export(OutputContext& output, std::u16string_view mailText, QWidget& window,
            std::optional<Preset> format)
{
    if (!format) {
        ExportCsv(output, mailText);
        return;
    }
    // ExportLabel may call back with the preset's empty required constants; the callback's result
    // tells it whether the user saved new settings.
    ExportLabel(output, mailText, *format, LocalTimeNow(),
                [&output, &window](Preset preset, const std::vector<ShopConstant>& missing) {
                    return OpenLabelSettings(output, window, preset, missing);
                });
}

} // namespace

bool OpenLabelSettings(OutputContext& output, QWidget& window, std::optional<Preset> preset,
                       const std::vector<ShopConstant>& missing)
{
    // The dialog starts from the settings as stored now and saves through SaveShopLabelSettings.
    LabelSettingsDialog dialog(
        ShopLabelSettings(output),
        [&output](const LabelSettings& settings) { return SaveShopLabelSettings(output, settings); },
        &window);
    if (preset) {
        dialog.ShowMissing(*preset, missing);
    }
    return dialog.exec() == QDialog::Accepted;
}

void ExportInClickFormat(OutputContext& output, std::u16string_view mailText, QWidget& window)
{
    // With no stored click format this writes Quilla's CSV.
    Export(output, mailText, window, ShopLabelSettings(output).clickFormat);
}

void ChooseExportFormat(OutputContext& output, std::u16string_view mailText, QWidget& window,
                        const QPoint& at)
{
    LabelSettings settings = ShopLabelSettings(output);
    QMenu menu(&window);
    menu.setObjectName(QStringLiteral("exportFormats"));
    std::array<QAction*, kFormats.size()> writeNow{};
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        writeNow[i] = menu.addAction(FormatName(kFormats[i]));
        // The separator after the first item sets Quilla's CSV apart from the presets.
        if (i == 0) {
            menu.addSeparator();
        }
    }
    menu.addSeparator();
    QMenu* clickFormats = menu.addMenu(ToQString(kClickFormatMenu));
    clickFormats->setObjectName(QStringLiteral("clickFormats"));
    auto* group = new QActionGroup(clickFormats);
    std::array<QAction*, kFormats.size()> makeDefault{};
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        makeDefault[i] = clickFormats->addAction(FormatName(kFormats[i]));
        makeDefault[i]->setCheckable(true);
        makeDefault[i]->setChecked(kFormats[i] == settings.clickFormat);
        group->addAction(makeDefault[i]);
    }
    QAction* openSettings = menu.addAction(ToQString(kLabelSettingsAction));

    // A dismissed menu returns null, which matches no action, so nothing happens.
    const QAction* chosen = menu.exec(at);
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        if (chosen == writeNow[i]) {
            Export(output, mailText, window, kFormats[i]);
        } else if (chosen == makeDefault[i] && kFormats[i] != settings.clickFormat) {
            settings.clickFormat = kFormats[i];
            SaveShopLabelSettings(output, settings);
        }
    }
    if (chosen == openSettings) {
        OpenLabelSettings(output, window, std::nullopt, {});
    }
}

} // namespace quilla
