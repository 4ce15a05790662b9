/*
 * Builds the label settings dialog around a copy of LabelSettings that its controls edit directly.
 * The first tab has a line edit per shop constant; each preset's tab has an optional reading-field
 * choice, a column with the field to fill it from, and a read-only table of the mapping
 * settings_.MappingFor yields from the current choices. Every combo change writes into settings_
 * and redraws that preset's table through ShowMapping. The constants are read from their edits
 * only on 保存, which hands a copy to save_ and closes only when it returns true.
 */
#include "ui/LabelSettingsDialog.h"

#include "app/UserTexts.h"
#include "shipping/LabelMappingText.h"
#include "shipping/LabelTexts.h"
#include "ui/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quilla {

namespace {

// The layout id makes each preset's widget names distinct.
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
    // Hidden until ShowMissing has something to say.
    note_->hide();
    layout->addWidget(note_);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("labelSettingsTabs"));
    tabs->addTab(MakeConstantsTab(), ToQString(kShopConstantsTab));
    // Preset i becomes tab i + 1, after the constants tab.
    for (std::size_t preset = 0; preset < kPresetCount; ++preset) {
        tabs->addTab(MakeMappingTab(static_cast<Preset>(preset)), ToQString(kPresetNames[preset]));
    }
    layout->addWidget(tabs);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(ToQString(kSaveButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString(kCancelButton));
    // Save goes through SaveAndClose rather than accept, so the dialog stays open when storing
    // fails.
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
        // constants_ is indexed like kShopConstantNames, which SaveAndClose and ShowMissing rely
        // on.
        constants_[constant] = edit;
    }
    return tab;
}

QWidget* LabelSettingsDialog::MakeMappingTab(Preset preset)
{
    auto* tab = new QWidget(this);
    auto* layout = new QVBoxLayout(tab);
    auto* rows = new QFormLayout;
    if (HasReadingColumn(preset)) {
        rows->addRow(ToQString(kReadingFieldLabel), MakeReadingChoice(preset, tab));
    }
    MakeColumnChoice(preset, tab, rows);
    layout->addLayout(rows);
    auto* table = new QTableWidget(tab);
    table->setObjectName(QStringLiteral("mapping(%1)").arg(PresetKey(preset)));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({ToQString(kMappingColumnsHeader), ToQString(kMappingContentHeader)});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    // The table must be in mappings_ before ShowMapping, which finds it there.
    mappings_[static_cast<std::size_t>(preset)] = table;
    ShowMapping(preset);
    // Sized after the rows are filled, so the first column fits its longest text.
    table->resizeColumnToContents(0);
    return tab;
}

QComboBox* LabelSettingsDialog::MakeReadingChoice(Preset preset, QWidget* tab)
{
    const auto index = static_cast<std::size_t>(preset);
    auto* reading = new QComboBox(tab);
    reading->setObjectName(QStringLiteral("reading(%1)").arg(PresetKey(preset)));
    // This first item carries no data; an invalid currentData therefore means no reading field
    // (nullopt below).
    reading->addItem(ToQString(kNoReadingField));
    for (std::size_t field = Field::Data1; field <= Field::Data10; ++field) {
        reading->addItem(ToQString(FieldName(static_cast<Field>(field))), static_cast<int>(field));
    }
    // A stored field outside Data1–Data10 is added as an item of its own, otherwise findData would
    // give -1 and the combo would show no choice.
    if (const std::optional<Field> chosen = settings_.readings[index]) {
        if (reading->findData(static_cast<int>(*chosen)) < 0) {
            reading->addItem(ToQString(FieldName(*chosen)), static_cast<int>(*chosen));
        }
        reading->setCurrentIndex(reading->findData(static_cast<int>(*chosen)));
    }
    // Connected after the initial selection, so setting it does not write back into settings_ or
    // redraw.
    connect(reading, &QComboBox::currentIndexChanged, this, [this, preset, index, reading] {
        const QVariant field = reading->currentData();
        settings_.readings[index] =
            field.isValid() ? std::optional<Field>(static_cast<Field>(field.toInt())) : std::nullopt;
        ShowMapping(preset);
    });
    return reading;
}

void LabelSettingsDialog::MakeColumnChoice(Preset preset, QWidget* tab, QFormLayout* rows)
{
    const auto index = static_cast<std::size_t>(preset);
    auto* column = new QComboBox(tab);
    column->setObjectName(QStringLiteral("column(%1)").arg(PresetKey(preset)));
    for (const ColumnLayout& candidate : LayoutOf(preset).columns) {
        // Only columns the preset lets take a field are offered; the item data is the column
        // number.
        if (MayTakeField(preset, candidate.number)) {
            column->addItem(QStringLiteral("%1 %2").arg(candidate.number).arg(ToQString(candidate.caption)),
                            candidate.number);
        }
    }
    auto* field = new QComboBox(tab);
    field->setObjectName(QStringLiteral("columnField(%1)").arg(PresetKey(preset)));
    // The default item has no data, and choosing it removes the column's entry so the column keeps
    // its default fill.
    field->addItem(ToQString(kDefaultFill));
    for (std::size_t each = 0; each < static_cast<std::size_t>(kFieldCount); ++each) {
        field->addItem(ToQString(FieldName(static_cast<Field>(each))), static_cast<int>(each));
    }
    // The field shown is the chosen column's; choosing one changes that column.
    const auto showColumnsField = [this, index, column, field] {
        const std::map<int, Field>& chosen = settings_.columnFields[index];
        const auto found = chosen.find(column->currentData().toInt());
        // Without the blocker, showing the column's field would fire the field handler, which
        // writes settings_ and calls ShowMapping; during construction that would happen before
        // this preset's table is stored.
        const QSignalBlocker quiet(field);
        // A column with no chosen field shows the default item, index 0.
        field->setCurrentIndex(found == chosen.end() ? 0 : field->findData(static_cast<int>(found->second)));
    };
    connect(column, &QComboBox::currentIndexChanged, this, showColumnsField);
    connect(field, &QComboBox::currentIndexChanged, this, [this, preset, index, column, field] {
        const int number = column->currentData().toInt();
        if (field->currentData().isValid()) {
            settings_.columnFields[index][number] = static_cast<Field>(field->currentData().toInt());
        } else {
            // erase on a column with no entry does nothing.
            settings_.columnFields[index].erase(number);
        }
        ShowMapping(preset);
    });
    // Called once so the field combo matches the first column before any change.
    showColumnsField();
    auto* choice = new QHBoxLayout;
    choice->addWidget(column, 1);
    choice->addWidget(field);
    rows->addRow(ToQString(kColumnFieldLabel), choice);
}

void LabelSettingsDialog::ShowMapping(Preset preset)
{
    const std::vector<FillText> texts = MappingText(settings_.MappingFor(preset));
    QTableWidget* table = mappings_[static_cast<std::size_t>(preset)];
    // Rows are replaced in place; setItem hands each new item to the table, which deletes the one
    // it replaces.
    table->setRowCount(static_cast<int>(texts.size()));
    for (std::size_t row = 0; row < texts.size(); ++row) {
        table->setItem(static_cast<int>(row), 0, new QTableWidgetItem(ToQString(texts[row].columns)));
        table->setItem(static_cast<int>(row), 1, new QTableWidgetItem(ToQString(texts[row].content)));
    }
}

void LabelSettingsDialog::ShowMissing(Preset preset, const std::vector<ShopConstant>& missing)
{
    if (missing.empty()) {
        // With nothing missing the note keeps whatever it showed before.
        return;
    }
    std::vector<std::u16string> names;
    for (const ShopConstant constant : missing) {
        names.emplace_back(kShopConstantNames[static_cast<std::size_t>(constant)]);
    }
    note_->setText(ToQString(MissingConstantsText(kPresetNames[static_cast<std::size_t>(preset)], names)));
    note_->show();
    // missing.front() picks the constant the cursor goes to, the first one listed.
    constants_[static_cast<std::size_t>(missing.front())]->setFocus();
}

void LabelSettingsDialog::SaveAndClose()
{
    // The edits are copied into a separate LabelSettings, so a failed save leaves settings_ as it
    // was and the dialog open with the user's text.
    LabelSettings settings = settings_;
    for (std::size_t constant = 0; constant < kShopConstantCount; ++constant) {
        settings.constants.values[constant] = constants_[constant]->text().toStdU16String();
    }
    if (save_(settings)) {
        accept();
    }
}

} // namespace quilla
