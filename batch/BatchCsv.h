#pragma once

#include "batch/BatchRow.h"
#include "core/AnsiCodec.h"
#include "core/FieldTable.h"
#include "core/IoStatus.h"
#include "core/PatternLoading.h"

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

struct BatchCsvOptions
{
    // Also the rows marked 重複, 読めない and 項目なし (by default only OK and 要確認).
    bool includeAllRows = false;
    // The columns 状態, 理由, 差出人, 件名, 日付, ファイル after the fields.
    bool statusColumns = false;
};

// The text of the batch's CSV file: a header row of the defined fields'
// names (as their markers name them) in the single export's column order,
// then a row for each mail in the rows' order, each written as the single
// export writes its row (CsvFieldCells: the same cells, quoting and formula
// guard) with the reading the row chose, then the status columns when asked
// for, then CR LF. The file column names the source file, and for a mail of an
// mbox file its number there after "#": "inbox#12".
std::u16string BatchCsvText(const std::vector<BatchRow>& rows, const PatternState& pattern,
                            const MarkerSet& markers, const BatchCsvOptions& options);

// Whether the CSV has a line for `row`: OK and 要確認, or every row with
// includeAllRows.
bool GoesIntoCsv(const BatchRow& row, const BatchCsvOptions& options);

// The CSV's header row, CR LF included, and a row appended to the text (none
// for a row the options leave out): BatchCsvText in parts, for rows held
// otherwise than as BatchRows.
std::u16string BatchCsvHeader(const PatternState& pattern, const MarkerSet& markers,
                              const BatchCsvOptions& options);
void AppendBatchCsvRow(std::u16string& text, const BatchRow& row, const PatternState& pattern,
                       const BatchCsvOptions& options);

// The file column of a row's source.
std::u16string SourceText(const MailSource& source);

// The batch CSV's default name for a moment of local time:
// "抽出データ_YYYYMMDD-HHMM.csv".
std::u16string BatchCsvFileName(const std::tm& localTime);

// Whether writing to `path` would replace a file there (the caller asks
// before it does).
bool CsvTargetExists(const std::filesystem::path& path);

// Writes the CSV in code page 932 to `path` in one piece: a failed write
// leaves whatever was there, never half a file.
IoStatus WriteBatchCsv(const std::filesystem::path& path, std::u16string_view csvText,
                       const AnsiCodec& codec);

} // namespace quilla
