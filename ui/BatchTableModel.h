#pragma once

#include "batch/BatchCsv.h"
#include "batch/BatchHistory.h"
#include "batch/BatchRow.h"
#include "core/PatternLoading.h"
#include "ui/KeptBatchRow.h"

#include <QAbstractTableModel>
#include <vector>

namespace quilla {

// The batch window's table: a row per mail, as the rows arrive. Columns: 状態,
// 使う値 (which reading a 要確認 row writes), the pattern's defined fields in
// the single export's column order, 差出人, 件名, 日付, ソース and 理由. A
// cell shows the reading the row writes; a value the two readings give
// otherwise is marked violet and one out of its field's shape amber, as the
// main window marks them, with the other reading's value in its tooltip.
// Held as a model so that a table of many thousand rows draws only what is
// on screen, its rows kept compact (KeptBatchRow.h).
class BatchTableModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit BatchTableModel(const PatternState& pattern, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Adds rows read, in the batch's order, in one step.
    void Append(std::vector<BatchRow>&& rows);
    // Makes the rows at `rowNumbers` that need a look write `reading`.
    void Choose(const std::vector<int>& rowNumbers, RowReading reading);

    // The row at `number` as the batch read it.
    BatchRow Row(int number) const;
    RowStatus StatusOf(int number) const { return rows_.at(static_cast<std::size_t>(number)).Status(); }
    const StatusCounts& Counts() const { return counts_; }
    // The batch CSV of the rows (BatchCsvText), built a row at a time.
    std::u16string CsvText(const PatternState& pattern, const MarkerSet& markers,
                           const BatchCsvOptions& options) const;

    // The column of a defined field; -1 for a field the pattern does not define.
    int ColumnOfField(std::size_t field) const;

private:
    enum class Column
    {
        Status,
        Reading,
        Field,
        From,
        Subject,
        Date,
        Source,
        Reason,
    };
    // What a column shows, and for a field column which field, and its place
    // among the defined fields.
    struct ColumnKind
    {
        Column column;
        std::size_t field = 0;
        std::size_t definedIndex = 0;
    };

    QVariant FieldData(const KeptBatchRow& row, const ColumnKind& kind, int role) const;

    std::vector<ColumnKind> columns_;
    std::vector<std::size_t> definedFields_;
    SourceFiles files_;
    std::vector<KeptBatchRow> rows_;
    StatusCounts counts_;
};

} // namespace quilla
