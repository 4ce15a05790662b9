// The batch window's table keeps its rows compact: what it gives back (a row,
// the CSV) must be what the batch read, whatever the row holds.

#include "ui/BatchTableModel.h"

#include "batch/BatchCsv.h"
#include "core/FieldTable.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

// The markers are built once and shared by the pattern's compilation and by both CSV writers in
// the CSV test, so each writer sees the same markers.
const MarkerSet markers = BuildMarkers();
// Defines 郵便番号, 氏名１ and データ２; メモ１ stays undefined.
const PatternState pattern =
    CompilePattern({u"お名前：<--氏名１-->", u"〒<--郵便番号-->", u"品番：<--データ２-->"}, markers);

// Each row starts with the same postal code and item in both readings, so its two readings differ
// only where MixedRows changes them; `numberInFile` tells apart the mails of one mbox file.
BatchRow RowOf(RowStatus status, std::u16string name, std::filesystem::path file, std::size_t numberInFile)
{
    BatchRow row;
    row.status = status;
    row.landmarks[Field::PostalCode] = u"123-4567";
    row.landmarks[Field::Name1] = std::move(name);
    row.landmarks[Field::Data2] = u"緑茶";
    row.positions = row.landmarks;
    // The subject holds a comma and the last header is empty, so the CSV has to keep both as they
    // are.
    row.headers = {u"山田 <t@x.example>", u"ご注文, 2件", u"2026-01-02 09:05", {}};
    row.source = {std::move(file), numberInFile};
    return row;
}

// Rows of every kind the table meets: values that differ in one, two or no
// defined fields (and in one the pattern does not define), empty ones, one
// longer than a length of 16 bits, reasons, several mails of one mbox file
// between single files.
std::vector<BatchRow> MixedRows()
{
    std::vector<BatchRow> rows{
        RowOf(RowStatus::Ok, u"山田 太郎", "mails/a.eml", 0),
        RowOf(RowStatus::NeedsLook, u"佐藤", "mails/inbox", 1),
        RowOf(RowStatus::NeedsLook, u"", "mails/inbox", 2),
        RowOf(RowStatus::Unreadable, u"", "mails/b.eml", 0),
        RowOf(RowStatus::Duplicate, u"山田 太郎", "mails/inbox", 3),
        RowOf(RowStatus::Ok, std::u16string(70000, u'長'), "mails/c.eml", 0),
        RowOf(RowStatus::FieldsMissing, u"a,b", "mails/inbox", 4),
    };
    // Positions number the rows 0 to 6 in the order given; ExpectSameRow checks that the model
    // keeps them.
    for (std::size_t at = 0; at < rows.size(); ++at) {
        rows[at].position = at;
    }
    // Row 1 differs in one defined field and has its postal code marked out of shape.
    rows[1].positions[Field::Name1] = u"佐藤 花子";
    rows[1].differing.set(Field::Name1);
    rows[1].outOfShape.set(Field::PostalCode);
    rows[2].positions[Field::PostalCode] = u"〒";
    rows[2].positions[Field::Data2] = u"=HYPERLINK(\"x\")";
    // Row 2 differs in two defined fields and also in メモ１, which the pattern leaves undefined.
    rows[2].differing.set(Field::PostalCode).set(Field::Data2).set(Field::Memo1);
    rows[3].reason = u"メールではありません";
    rows[3].headers = {};
    rows[4].reason = u"1通目と同じメールです";
    return rows;
}

// Compares every part of a row, but landmark and position values only for fields the pattern
// defines; for example, row 2's メモ１ bit is checked in `differing`, while no value of its own is
// compared.
void ExpectSameRow(const BatchRow& kept, const BatchRow& read)
{
    EXPECT_EQ(kept.position, read.position);
    EXPECT_EQ(kept.source.file, read.source.file);
    EXPECT_EQ(kept.source.numberInFile, read.source.numberInFile);
    EXPECT_EQ(kept.status, read.status);
    EXPECT_EQ(kept.reason, read.reason);
    EXPECT_EQ(kept.headers.from, read.headers.from);
    EXPECT_EQ(kept.headers.subject, read.headers.subject);
    EXPECT_EQ(kept.headers.date, read.headers.date);
    EXPECT_EQ(kept.differing, read.differing);
    EXPECT_EQ(kept.outOfShape, read.outOfShape);
    EXPECT_EQ(kept.chosen, read.chosen);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (pattern.IsDefined(field)) {
            EXPECT_EQ(kept.landmarks[field], read.landmarks[field]) << field;
            EXPECT_EQ(kept.positions[field], read.positions[field]) << field;
        }
    }
}

TEST(BatchTableModelTest, GivesBackEachRowAsRead)
{
    // The model gets one call's rows and is checked against a second, separate call's rows, so
    // both sides start from equal but distinct data.
    BatchTableModel model(pattern);
    model.Append(MixedRows());
    const std::vector<BatchRow> read = MixedRows();
    ASSERT_EQ(model.rowCount(), static_cast<int>(read.size()));
    for (std::size_t at = 0; at < read.size(); ++at) {
        SCOPED_TRACE(at);
        ExpectSameRow(model.Row(static_cast<int>(at)), read[at]);
    }
}

TEST(BatchTableModelTest, CsvIsTheBatchCsvOfTheRowsWithTheChosenReadings)
{
    BatchTableModel model(pattern);
    model.Append(MixedRows());
    std::vector<BatchRow> read = MixedRows();
    // Rows 1 and 2 switch to their positional reading in the model, and the plain rows get the
    // same choice by hand; the two CSV texts must then match.
    model.Choose({1, 2}, RowReading::Positions);
    read[1].chosen = RowReading::Positions;
    read[2].chosen = RowReading::Positions;
    // Runs all four combinations of the two CSV options.
    for (const bool includeAllRows : {false, true}) {
        for (const bool statusColumns : {false, true}) {
            const BatchCsvOptions options{includeAllRows, statusColumns};
            EXPECT_EQ(model.CsvText(pattern, markers, options), BatchCsvText(read, pattern, markers, options))
                << includeAllRows << statusColumns;
        }
    }
}

TEST(BatchTableModelTest, RowsAppendedInParts)
{
    BatchTableModel model(pattern);
    std::vector<BatchRow> read = MixedRows();
    // Splitting after three rows puts the cut between the mbox mails numbered 2 and 3, with b.eml
    // between them. The appended parts must still come back as rows 0 to 6 in order.
    std::vector<BatchRow> first(read.begin(), read.begin() + 3);
    std::vector<BatchRow> rest(read.begin() + 3, read.end());
    model.Append(std::move(first));
    model.Append(std::move(rest));
    for (std::size_t at = 0; at < read.size(); ++at) {
        SCOPED_TRACE(at);
        ExpectSameRow(model.Row(static_cast<int>(at)), read[at]);
    }
}

} // namespace
} // namespace quilla
