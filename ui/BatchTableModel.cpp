/*
 * Backs the batch window's table. The constructor builds the column list once from the pattern:
 * status and reading, then a column per defined field in field order, then the mail's own columns.
 * Append counts each row's status and keeps it as a KeptBatchRow against definedFields_ and
 * files_; Row and CsvText expand kept rows back to BatchRow with their place in the table. data
 * sends field columns to FieldData, which shows the chosen reading and colours cells that are out
 * of shape or differ between readings. Choose switches the reading of rows that need a look and
 * signals those rows changed.
 */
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

// An empty value shows as kBlankValue; any other goes through QuotedValue.
std::u16string ValueForToolTip(std::u16string_view value)
{
    return value.empty() ? std::u16string(kBlankValue) : QuotedValue(std::u16string(value));
}

// The source as the table shows it: the file's name, and a mail's number in
// an mbox file; the whole path goes into the tooltip.
QString SourceName(const MailSource& source)
{
    // SourceText is given a copy whose path is cut to its file name, so the caller's source stays
    // whole.
    MailSource named = source;
    named.file = source.file.filename();
    return ToQString(SourceText(named));
}

// Only NeedsLook rows have a reading to choose: the Reading cell stays blank for others, and
// Choose skips them.
bool Chooses(const KeptBatchRow& row)
{
    return row.Status() == RowStatus::NeedsLook;
}

} // namespace

BatchTableModel::BatchTableModel(const PatternState& pattern, QObject* parent) : QAbstractTableModel(parent)
{
    columns_.push_back({Column::Status});
    columns_.push_back({Column::Reading});
    // definedIndex is the field's place in definedFields_, taken before the push: with fields 2
    // and 5 defined, field 2 gets column 2 and index 0, field 5 gets column 3 and index 1.
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (pattern.IsDefined(field)) {
            columns_.push_back({Column::Field, field, definedFields_.size()});
            definedFields_.push_back(field);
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

// Searches columns_ from the left; each field is pushed at most once, so the first match is the
// only one.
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
        // Row headers count from 1.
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
    const KeptBatchRow& row = rows_.at(static_cast<std::size_t>(index.row()));
    const ColumnKind& kind = columns_.at(static_cast<std::size_t>(index.column()));
    // Field columns answer every role in FieldData; the other columns give only a tooltip and
    // display text.
    if (kind.column == Column::Field) {
        return FieldData(row, kind, role);
    }
    if (role == Qt::ToolTipRole) {
        switch (kind.column) {
        case Column::Status:
        case Column::Reason:
            // Status and Reason both show the reason as tooltip, so hovering a status explains it.
            return ToQString(row.Reason());
        case Column::Source:
            // The tooltip gives the whole source, while the cell shows only its file name.
            return ToQString(SourceText(row.Source(files_)));
        default:
            return {};
        }
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (kind.column) {
    case Column::Status:
        return ToQString(RowStatusText(row.Status()));
    case Column::Reading:
        if (!Chooses(row)) {
            return {};
        }
        return ToQString(row.Chosen() == RowReading::Landmarks ? kReadingLandmarks : kReadingPositions);
    case Column::From:
        return ToQString(row.From());
    case Column::Subject:
        return ToQString(row.Subject());
    case Column::Date:
        return ToQString(row.Date());
    case Column::Source:
        return SourceName(row.Source(files_));
    case Column::Reason:
        return ToQString(row.Reason());
    case Column::Field:
        break;
    }
    return {};
}

QVariant BatchTableModel::FieldData(const KeptBatchRow& row, const ColumnKind& kind, int role) const
{
    // Worked out once, for both the background and the tooltip.
    const bool differs = row.Differs(kind.field);
    switch (role) {
    case Qt::DisplayRole:
        return ToQString(row.Value(kind.definedIndex, kind.field, row.Chosen()));
    case Qt::BackgroundRole:
        // Out of shape comes first: a cell that is also differing is amber, not violet.
        if (row.OutOfShape(kind.field)) {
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
        // The tooltip shows the reading not written: with landmarks chosen it gives the positions'
        // value, and the other way round.
        if (row.Chosen() == RowReading::Landmarks) {
            return ToQString(AtSamplePlaceText(
                ValueForToolTip(row.Value(kind.definedIndex, kind.field, RowReading::Positions))));
        }
        return ToQString(AtLandmarksText(
            ValueForToolTip(row.Value(kind.definedIndex, kind.field, RowReading::Landmarks))));
    default:
        return {};
    }
}

void BatchTableModel::Append(std::vector<BatchRow>&& rows)
{
    // An empty chunk returns early, since beginInsertRows needs its last row at or after its
    // first.
    if (rows.empty()) {
        return;
    }
    // With 10 rows held and 3 arriving, rows 10 to 12 are announced.
    const int first = static_cast<int>(rows_.size());
    beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
    for (BatchRow& row : rows) {
        // The status is counted before the row is moved into its kept form.
        counts_.Add(row.status);
        rows_.emplace_back(std::move(row), definedFields_, files_);
    }
    endInsertRows();
}

BatchRow BatchTableModel::Row(int number) const
{
    const auto at = static_cast<std::size_t>(number);
    // Rebuilt from the compact row with its place in the table and the shared definedFields_ and
    // files_.
    return rows_.at(at).Expanded(at, definedFields_, files_);
}

std::u16string BatchTableModel::CsvText(const PatternState& pattern, const MarkerSet& markers,
                                        const BatchCsvOptions& options) const
{
    std::u16string text = BatchCsvHeader(pattern, markers, options);
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        // Each row is expanded and appended in turn, so only one full BatchRow is held at a time.
        AppendBatchCsvRow(text, rows_[at].Expanded(at, definedFields_, files_), pattern, options);
    }
    return text;
}

void BatchTableModel::Choose(const std::vector<int>& rowNumbers, RowReading reading)
{
    for (const int number : rowNumbers) {
        KeptBatchRow& row = rows_.at(static_cast<std::size_t>(number));
        // Rows that need no look, and those already on `reading`, are skipped and send no
        // dataChanged.
        if (!Chooses(row) || row.Chosen() == reading) {
            continue;
        }
        row.Choose(reading);
        // The whole row is signalled, as the Reading cell and every field cell depend on the
        // chosen reading.
        emit dataChanged(index(number, 0), index(number, columnCount() - 1));
    }
}

} // namespace quilla
