/*
 * Keeps one entry per mail for the label export table: the mail's field values, the LabelRow built
 * from them by BuildLabelRow with the model's mapping, constants, time, codec and postal list, and
 * whether the row goes into the files. The columns are three fixed ones (含める, 状態, ソース) followed by
 * one per field in fields_. Editing a field rebuilds that row and resets its inclusion from the
 * new status, while ticking 含める changes only inclusion. Both emit CountsChanged so a view can
 * refresh its totals, and IncludedRows gives the writer the included labels.
 */
#include "ui/LabelRowsModel.h"

#include "app/UserTexts.h"
#include "core/FieldTable.h"
#include "ui/QtText.h"

#include <QStringList>
#include <algorithm>

namespace quilla {

namespace {

// With ソース at column 2 the field columns start at 3, so column c shows fields_[c - 3].
constexpr int kFirstFieldColumn = LabelRowsModel::kSourceColumn + 1;

} // namespace

// fields_ is computed from the member mapping_, not the moved-from parameter, which works because
// mapping_ is declared before fields_; codec_ is held by reference, so the codec must outlive the
// model.
LabelRowsModel::LabelRowsModel(std::vector<LabelMail> mails, LabelMapping mapping, ShopConstants constants,
                               const std::tm& writtenAt, const AnsiCodec& codec,
                               const PostalCodeList* postalCodes, QObject* parent)
    : QAbstractTableModel(parent), mapping_(std::move(mapping)), constants_(std::move(constants)),
      writtenAt_(writtenAt), codec_(codec), postalCodes_(postalCodes), fields_(FieldsReadBy(mapping_))
{
    rows_.reserve(mails.size());
    for (LabelMail& mail : mails) {
        Entry entry{std::move(mail), {}, false};
        // Built from entry.mail.fields because `mail` has just been moved into the entry.
        entry.label = Build(entry.mail.fields);
        // A row starts included only when it is OK, so 要確認 rows stay out until the user ticks
        // them.
        entry.included = !entry.label.NeedsLook();
        rows_.push_back(std::move(entry));
    }
}

int LabelRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int LabelRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kFirstFieldColumn + static_cast<int>(fields_.size());
}

QVariant LabelRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    // at() throws for a row outside the entries rather than reading past them.
    const Entry& entry = rows_.at(static_cast<std::size_t>(index.row()));
    switch (index.column()) {
    case kIncludeColumn:
        if (role == Qt::CheckStateRole) {
            // The include column answers only CheckStateRole, so the view shows a bare checkbox.
            return entry.included ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    case kStatusColumn:
        if (role == Qt::DisplayRole) {
            return ToQString(entry.label.NeedsLook() ? kStatusNeedsLook : kStatusOk);
        }
        if (role == Qt::ToolTipRole) {
            return Details(entry.label);
        }
        return {};
    case kSourceColumn:
        return role == Qt::DisplayRole ? QVariant(ToQString(entry.mail.source)) : QVariant();
    default:
        // EditRole gives the same value, so an editor opens on the current text.
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            return ToQString(
                entry.mail.fields[fields_.at(static_cast<std::size_t>(index.column() - kFirstFieldColumn))]);
        }
        return {};
    }
}

bool LabelRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid()) {
        return false;
    }
    Entry& entry = rows_.at(static_cast<std::size_t>(index.row()));
    if (index.column() == kIncludeColumn && role == Qt::CheckStateRole) {
        // Only inclusion changes; the label and its status are kept, which is how a 要確認 row gets
        // included anyway.
        entry.included = value.value<Qt::CheckState>() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        emit CountsChanged();
        return true;
    }
    // 状態 and ソース cannot be edited; flags() does not mark them editable either.
    if (index.column() < kFirstFieldColumn || role != Qt::EditRole) {
        return false;
    }
    const Field field = fields_.at(static_cast<std::size_t>(index.column() - kFirstFieldColumn));
    entry.mail.fields[field] = value.toString().toStdU16String();
    entry.label = Build(entry.mail.fields);
    // Inclusion is reset from the new status, so a 要確認 row ticked in by hand that is still 要確認
    // after an edit is left out again.
    entry.included = !entry.label.NeedsLook();
    // The whole row is reported because the status, the checkbox and the tooltip may all change
    // with one value.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit CountsChanged();
    return true;
}

Qt::ItemFlags LabelRowsModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.column() == kIncludeColumn) {
        return flags | Qt::ItemIsUserCheckable;
    }
    return index.column() >= kFirstFieldColumn ? flags | Qt::ItemIsEditable : flags;
}

QVariant LabelRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
    case kIncludeColumn:
        return ToQString(kLabelIncludeColumn);
    case kStatusColumn:
        return ToQString(kColumnStatus);
    case kSourceColumn:
        return ToQString(kColumnSource);
    default:
        return ToQString(
            FieldTable()[fields_.at(static_cast<std::size_t>(section - kFirstFieldColumn))].caption);
    }
}

std::vector<LabelRow> LabelRowsModel::IncludedRows() const
{
    std::vector<LabelRow> included;
    for (const Entry& entry : rows_) {
        if (entry.included) {
            included.push_back(entry.label);
        }
    }
    return included;
}

// Counts every row needing a look, whether or not it is included.
int LabelRowsModel::NeedsLookCount() const
{
    return static_cast<int>(std::count_if(rows_.begin(), rows_.end(),
                                          [](const Entry& entry) { return entry.label.NeedsLook(); }));
}

int LabelRowsModel::IncludedCount() const
{
    // Counts every included row, OK or 要確認.
    return static_cast<int>(
        std::count_if(rows_.begin(), rows_.end(), [](const Entry& entry) { return entry.included; }));
}

int LabelRowsModel::ColumnOfField(Field field) const
{
    const auto found = std::find(fields_.begin(), fields_.end(), field);
    return found == fields_.end() ? -1 : kFirstFieldColumn + static_cast<int>(found - fields_.begin());
}

LabelRow LabelRowsModel::Build(const FieldValues& fields) const
{
    return BuildLabelRow(fields, mapping_, constants_, writtenAt_, codec_, postalCodes_);
}

QString LabelRowsModel::Details(const LabelRow& label)
{
    QStringList lines;
    for (const std::u16string& problem : label.problems) {
        lines << ToQString(problem);
    }
    for (const std::u16string& change : label.changes) {
        lines << ToQString(change);
    }
    return lines.join(u'\n');
}

} // namespace quilla
