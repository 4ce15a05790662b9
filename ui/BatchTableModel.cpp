#include "ui/BatchTableModel.h"

#include "app/UserTexts.h"
#include "batch/BatchCsv.h"
#include "batch/RowStatusText.h"
#include "core/FieldTable.h"
#include "ui/QtText.h"
#include "ui/ValueMarks.h"

#include <QBrush>

namespace quilla {

namespace {

std::u16string ValueForToolTip(const std::u16string& value)
{
    return value.empty() ? std::u16string(kBlankValue) : QuotedValue(value);
}

// The source as the table shows it: the file's name, and a mail's number in
// an mbox file; the whole path goes into the tooltip.
QString SourceName(const MailSource& source)
{
    MailSource named = source;
    named.file = source.file.filename();
    return ToQString(SourceText(named));
}

bool Chooses(const BatchRow& row)
{
    return row.status == RowStatus::NeedsLook;
}

} // namespace

BatchTableModel::BatchTableModel(const PatternState& pattern, QObject* parent) : QAbstractTableModel(parent)
{
    columns_.push_back({Column::Status});
    columns_.push_back({Column::Reading});
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (pattern.IsDefined(field)) {
            columns_.push_back({Column::Field, field});
        }
    }
    for (const Column column :
         {Column::From, Column::Subject, Column::Date, Column::Source, Column::Reason}) {
        columns_.push_back({column});
    }
}

int BatchTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int BatchTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int BatchTableModel::ColumnOfField(std::size_t field) const
{
    for (std::size_t at = 0; at < columns_.size(); ++at) {
        if (columns_[at].column == Column::Field && columns_[at].field == field) {
            return static_cast<int>(at);
        }
    }
    return -1;
}

QVariant BatchTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    const ColumnKind& kind = columns_.at(static_cast<std::size_t>(section));
    switch (kind.column) {
    case Column::Status:
        return ToQString(kColumnStatus);
    case Column::Reading:
        return ToQString(kColumnReading);
    case Column::Field:
        return ToQString(FieldTable()[kind.field].caption);
    case Column::From:
        return ToQString(kColumnFrom);
    case Column::Subject:
        return ToQString(kColumnSubject);
    case Column::Date:
        return ToQString(kColumnDate);
    case Column::Source:
        return ToQString(kColumnSource);
    case Column::Reason:
        return ToQString(kColumnReason);
    }
    return {};
}

QVariant BatchTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) {
        return {};
    }
    const BatchRow& row = rows_.at(static_cast<std::size_t>(index.row()));
    const ColumnKind& kind = columns_.at(static_cast<std::size_t>(index.column()));
    if (kind.column == Column::Field) {
        return FieldData(row, kind.field, role);
    }
    if (role == Qt::ToolTipRole) {
        switch (kind.column) {
        case Column::Status:
        case Column::Reason:
            return ToQString(row.reason);
        case Column::Source:
            return ToQString(SourceText(row.source));
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (kind.column) {
    case Column::Status:
        return ToQString(RowStatusText(row.status));
    case Column::Reading:
        if (!Chooses(row)) {
            return {};
        }
        return ToQString(row.chosen == RowReading::Landmarks ? kReadingLandmarks : kReadingPositions);
    case Column::From:
        return ToQString(row.headers.from);
    case Column::Subject:
        return ToQString(row.headers.subject);
    case Column::Date:
        return ToQString(row.headers.date);
    case Column::Source:
        return SourceName(row.source);
    case Column::Reason:
        return ToQString(row.reason);
    case Column::Field:
        break;
    }
    return {};
}

QVariant BatchTableModel::FieldData(const BatchRow& row, std::size_t field, int role) const
{
    const bool differs = row.differing[field];
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(row.Written()[field]);
    case Qt::BackgroundRole:
        if (row.outOfShape[field]) {
            return MarkFormat(MarkAgreement::Unsure).background();
        }
        if (differs) {
            return MarkFormat(MarkAgreement::FoundElsewhere).background();
        }
        return {};
    case Qt::ToolTipRole:
        if (!differs) {
            return {};
        }
        if (row.chosen == RowReading::Landmarks) {
            return ToQString(AtSamplePlaceText(ValueForToolTip(row.positions[field])));
        }
        return ToQString(AtLandmarksText(ValueForToolTip(row.landmarks[field])));
    default:
        return {};
    }
}

void BatchTableModel::Append(std::vector<BatchRow>&& rows)
{
    if (rows.empty()) {
        return;
    }
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (BatchRow& row : rows) {
        counts_.Add(row.status);
        rows_.push_back(std::move(row));
    }
    endInsertRows();
}

void BatchTableModel::Choose(const std::vector<int>& rowNumbers, RowReading reading)
{
    for (const int number : rowNumbers) {
        BatchRow& row = rows_.at(static_cast<std::size_t>(number));
        if (!Chooses(row) || row.chosen == reading) {
            continue;
        }
        row.chosen = reading;
        emit dataChanged(index(number, 0), index(number, columnCount() - 1));
    }
}

} // namespace quilla
