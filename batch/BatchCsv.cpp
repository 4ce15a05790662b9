/*
 * Builds the batch CSV and writes it. The header takes its field names from the markers, and each
 * row adds its field values. With statusColumns set, both also get the status, reason, from,
 * subject, date and source cells. BatchCsvText joins the header with every row. A caller that
 * streams rows can call BatchCsvHeader once and then AppendBatchCsvRow for each row. GoesIntoCsv
 * decides which rows are written, and the finished text is encoded with the codec before it
 * replaces the target file.
 */
#include "batch/BatchCsv.h"

#include "app/UserTexts.h"
#include "batch/RowStatusText.h"
#include "core/CsvRow.h"
#include "core/Utf8Text.h"
#include "core/WholeFile.h"

#include <array>
#include <cstdio>

namespace quilla {

namespace {

void AppendCells(std::u16string& text, std::initializer_list<std::u16string_view> cells)
{
    // Each cell, the last one too, is followed by a comma, so the appended status cells end with a
    // comma before the line end.
    for (const std::u16string_view cell : cells) {
        text += CsvCell(cell);
        text += u',';
    }
}

} // namespace

std::u16string SourceText(const MailSource& source)
{
    std::u16string text = source.file.u16string();
    // A numberInFile of 0 adds no suffix, while mail 3 of box.mbox shows as box.mbox#3.
    if (source.numberInFile > 0) {
        text += u'#';
        text += DecimalText(static_cast<std::int64_t>(source.numberInFile));
    }
    return text;
}

bool GoesIntoCsv(const BatchRow& row, const BatchCsvOptions& options)
{
    // Ok and NeedsLook rows always go in; every other status goes in only with includeAllRows.
    return options.includeAllRows || row.status == RowStatus::Ok || row.status == RowStatus::NeedsLook;
}

std::u16string BatchCsvHeader(const PatternState& pattern, const MarkerSet& markers,
                              const BatchCsvOptions& options)
{
    // Each slot gets the name of the marker at the same index, and it goes through CsvFieldCells
    // with the same pattern as the rows, so header and rows share one cell layout.
    FieldValues names;
    for (std::size_t field = 0; field < names.size(); ++field) {
        names[field] = MarkerName(markers[field]);
    }
    std::u16string text = CsvFieldCells(names, pattern);
    if (options.statusColumns) {
        AppendCells(text,
                    {kColumnStatus, kColumnReason, kColumnFrom, kColumnSubject, kColumnDate, kColumnFile});
    }
    text += kCsvLineEnd;
    return text;
}

void AppendBatchCsvRow(std::u16string& text, const BatchRow& row, const PatternState& pattern,
                       const BatchCsvOptions& options)
{
    // A row left out adds nothing, not even a line end.
    if (!GoesIntoCsv(row, options)) {
        return;
    }
    text += CsvFieldCells(row.Written(), pattern);
    if (options.statusColumns) {
        AppendCells(text, {RowStatusText(row.status), row.reason, row.headers.from, row.headers.subject,
                           row.headers.date, SourceText(row.source)});
    }
    text += kCsvLineEnd;
}

std::u16string BatchCsvText(const std::vector<BatchRow>& rows, const PatternState& pattern,
                            const MarkerSet& markers, const BatchCsvOptions& options)
{
    std::u16string text = BatchCsvHeader(pattern, markers, options);
    for (const BatchRow& row : rows) {
        AppendBatchCsvRow(text, row, pattern, options);
    }
    return text;
}

std::u16string BatchCsvFileName(const std::tm& localTime)
{
    std::array<char, 32> stamp{};
    // tm_year counts from 1900 and tm_mon from 0, so both are adjusted, and fixed-width
    // zero-padded fields keep the names in time order when sorted.
    std::snprintf(stamp.data(), stamp.size(), "%04d%02d%02d-%02d%02d", localTime.tm_year + 1900,
                  localTime.tm_mon + 1, localTime.tm_mday, localTime.tm_hour, localTime.tm_min);
    return u"抽出データ_" + FromUtf8(stamp.data()) + u".csv";
}

bool CsvTargetExists(const std::filesystem::path& path)
{
    std::error_code ignored;
    // symlink_status makes a dangling symbolic link count as existing; if the status call fails,
    // the ignored error leaves an unknown status, which counts as not existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

IoStatus WriteBatchCsv(const std::filesystem::path& path, std::u16string_view csvText, const AnsiCodec& codec)
{
    // The whole text is encoded first, and the IoStatus from replacing the file is returned as
    // given.
    return ReplaceFileContents(path, codec.Encode(csvText));
}

} // namespace quilla
