#pragma once

#include "core/AnsiCodec.h"
#include "core/FieldExtraction.h"
#include "shipping/LabelMapping.h"
#include "shipping/LabelRow.h"
#include "shipping/ShopConstants.h"

#include <QAbstractTableModel>
#include <ctime>
#include <string>
#include <vector>

namespace quilla {

// A mail of a batch on its way to a carrier's label file: where it came from
// and the values it writes.
struct LabelMail
{
    std::u16string source;
    FieldValues fields;
};

// The label export's table: a row per mail with 含める (whether the row goes
// into the files), 状態 (OK, or 要確認 with its problems in the tooltip and
// the changes made to its values after them), ソース, and the fields the
// preset's mapping reads, editable. An edited value builds the row again, so
// a row the user mends is checked exactly as a row read from a mail; a row
// that becomes OK is included, one that becomes 要確認 is left out until the
// user ticks it. Rows start included when they are OK.
class LabelRowsModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    LabelRowsModel(std::vector<LabelMail> mails, LabelMapping mapping, ShopConstants constants,
                   const std::tm& writtenAt, const AnsiCodec& codec, const PostalCodeList* postalCodes,
                   QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const LabelRow& Row(int number) const { return rows_.at(static_cast<std::size_t>(number)).label; }
    bool Included(int number) const { return rows_.at(static_cast<std::size_t>(number)).included; }
    // The label rows that go into the files, in the batch's order.
    std::vector<LabelRow> IncludedRows() const;
    // How many rows need a look, and how many of those are included anyway.
    int NeedsLookCount() const;
    int IncludedCount() const;

    // The column of `field`; -1 when the mapping does not read it.
    int ColumnOfField(Field field) const;

    static constexpr int kIncludeColumn = 0;
    static constexpr int kStatusColumn = 1;
    static constexpr int kSourceColumn = 2;

signals:
    // The rows' statuses or inclusion changed.
    void CountsChanged();

private:
    struct Entry
    {
        LabelMail mail;
        LabelRow label;
        bool included = false;
    };

    LabelRow Build(const FieldValues& fields) const;
    // The row's problems and then its changes, a line each.
    static QString Details(const LabelRow& label);

    LabelMapping mapping_;
    ShopConstants constants_;
    std::tm writtenAt_;
    const AnsiCodec& codec_;
    const PostalCodeList* postalCodes_; // the address check's list, or none
    std::vector<Field> fields_;         // the editable columns after ソース
    std::vector<Entry> rows_;
};

} // namespace quilla
