#include "ui/LabelSettingsDialog.h"

#include "app/UserTexts.h"
#include "shipping/LabelMappingText.h"
#include "shipping/LabelTexts.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quilla {

namespace {

QString PresetKey(Preset preset)
{
    return ToQString(LayoutOf(preset).id);
}

bool HasReadingColumn(Preset preset)
{
    const std::vector<LabelFill>& fills = DefaultMapping(preset).fills;
    return std::any_of(fills.begin(), fills.end(), [](const LabelFill& fill) {
        return std::any_of(fill.pieces.begin(), fill.pieces.end(),
                           [](const LabelPiece& piece) { return piece.source == LabelSource::Reading; });
    });
}

} // namespace

LabelSettingsDialog::LabelSettingsDialog(LabelSettings settings, Save save, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)), save_(std::move(save))
{
    setObjectName(QStringLiteral("LabelSettingsDialog"));
    setWindowTitle(ToQString(kLabelSettingsCaption));
    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("missingConstants"));
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("labelSettingsTabs"));
    tabs->addTab(MakeConstantsTab(), ToQString(kShopConstantsTab));
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        tabs->addTab(MakeMappingTab(static_cast<Preset>(preset)), ToQString(kPresetNames[preset]));
    }
    layout->addWidget(tabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(ToQString(kSaveButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(kCancelButton));
    connect(buttons, &QDialogButtonBox::accepted, this, &LabelSettingsDialog::SaveAndClose);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

QWidget* LabelSettingsDialog::MakeConstantsTab()
{
    auto* tab = new QWidget(this);
    auto* form = new QFormLayout(tab);
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        auto* edit = new QLineEdit(ToQString(settings_.constants.values[constant]), tab);
        edit->setObjectName(QStringLiteral("constant(%1)").arg(constant));
        form->addRow(ToQString(kShopConstantNames[constant]), edit);
        constants_[constant] = edit;
    }
    return tab;
}

QWidget* LabelSettingsDialog::MakeMappingTab(Preset preset)
{
    const auto index = static_cast<std::size_t>(preset);
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    if (HasReadingColumn(preset)) {
        auto* reading = new QComboBox(tab);
        reading->setObjectName(QStringLiteral("reading(%1)").arg(PresetKey(preset)));
        reading->addItem(ToQString(kNoReadingField));
        for (std::size_t field = Field::Data1; field <= Field::Data10; ++field) {
            reading->addItem(ToQString(FieldName(static_cast<Field>(field))), static_cast<int>(field));
        }
        if (const std::optional<Field> chosen = settings_.readings[index]) {
            if (reading->findData(static_cast<int>(*chosen)) < 0) {
                reading->addItem(ToQString(FieldName(*chosen)), static_cast<int>(*chosen));
            }
            reading->setCurrentIndex(reading->findData(static_cast<int>(*chosen)));
        }
        connect(reading, &QComboBox::currentIndexChanged, this, [this, preset] { ShowMapping(preset); });
        auto* row = new QFormLayout;
        row->addRow(ToQString(kReadingFieldLabel), reading);
        layout->addLayout(row);
        readings_[index] = reading;
    }
    auto* table = new QTableWidget(tab);
    table->setObjectName(QStringLiteral("mapping(%1)").arg(PresetKey(preset)));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({ToQString(kMappingColumnsHeader), ToQString(kMappingContentHeader)});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    mappings_[index] = table;
    ShowMapping(preset);
    table->resizeColumnToContents(0);
    return tab;
}

void LabelSettingsDialog::ShowMapping(Preset preset)
{
    const auto index = static_cast<std::size_t>(preset);
    LabelMapping mapping = DefaultMapping(preset);
    if (readings_[index] != nullptr && readings_[index]->currentData().isValid()) {
        mapping.reading = static_cast<Field>(readings_[index]->currentData().toInt());
    }
    const std::vector<FillText> texts = MappingText(mapping);
    QTableWidget* table = mappings_[index];
    table->setRowCount(static_cast<int>(texts.size()));
    for (std::size_t row = 0; row < texts.size(); ++row) {
        table->setItem(static_cast<int>(row), 0, new QTableWidgetItem(ToQString(texts[row].columns)));
        table->setItem(static_cast<int>(row), 1, new QTableWidgetItem(ToQString(texts[row].content)));
    }
}

void LabelSettingsDialog::ShowMissing(Preset preset, const std::vector<ShopConstant>& missing)
{
    if (missing.empty()) {
        return;
    }
    std::vector<std::u16string> names;
    for (const ShopConstant constant : missing) {
        names.emplace_back(kShopConstantNames[static_cast<std::size_t>(constant)]);
    }
    note_->setText(ToQString(MissingConstantsText(kPresetNames[static_cast<std::size_t>(preset)], names)));
    note_->show();
    constants_[static_cast<std::size_t>(missing.front())]->setFocus();
}

void LabelSettingsDialog::SaveAndClose()
{
    LabelSettings settings = settings_;
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        settings.constants.values[constant] = constants_[constant]->text().toStdU16String();
    }
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        if (readings_[preset] != nullptr) {
            const QVariant field = readings_[preset]->currentData();
            settings.readings[preset] =
                field.isValid() ? std::optional<Field>(static_cast<Field>(field.toInt())) : std::nullopt;
        }
    }
    if (save_(settings)) {
        accept();
    }
}

} // namespace quilla
