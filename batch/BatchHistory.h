#pragma once

#include "batch/BatchRow.h"
#include "core/AnsiCodec.h"
#include "core/IoStatus.h"
#include "core/PatternLoading.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The file in the data folder that remembers, for each pattern, how the last
// batch read with it went.
inline constexpr std::u16string_view kBatchHistoryFileName = u"zetra-batch.sys";

// How many rows of each status a batch gave.
struct StatusCounts
{
    std::int64_t ok = 0;
    std::int64_t needsLook = 0;
    std::int64_t fieldsMissing = 0;
    std::int64_t duplicate = 0;
    std::int64_t unreadable = 0;

    std::int64_t Total() const { return ok + needsLook + fieldsMissing + duplicate + unreadable; }
    // Counts one more row of `status`: the batch window counts its rows as they arrive.
    void Add(RowStatus status);
};

StatusCounts CountStatuses(const std::vector<BatchRow>& rows);

// "312通: OK 298 / 要確認 9 / 項目なし 3 / 重複 2 / 読めない 0".
std::u16string SummaryText(const StatusCounts& counts);

// A batch's share of rows that did not read as the sample: 要確認 and 項目なし,
// among the rows that were read (duplicates and unreadable files say nothing
// about the form).
struct NotOkShare
{
    std::int64_t read = 0;
    std::int64_t notOk = 0;

    std::int64_t Percent() const { return read == 0 ? 0 : notOk * 100 / read; }
};

NotOkShare ShareOf(const StatusCounts& counts);

// What the history files a batch under: a hash of the pattern's lines, so an
// edited pattern starts a history of its own.
std::uint64_t PatternKey(const PatternState& pattern);

// The share the last batch with this pattern gave, if one is on file. A
// missing or damaged file is no history.
std::optional<NotOkShare> LastShare(const std::filesystem::path& historyFile, std::uint64_t patternKey,
                                    const AnsiCodec& codec);

// Files this batch's share as the last one for its pattern; the file keeps the
// most recent patterns only (a line each), so it stays small.
IoStatus RememberShare(const std::filesystem::path& historyFile, std::uint64_t patternKey, NotOkShare share,
                       const AnsiCodec& codec);

// Whether this batch did far worse than the last with the same pattern: at
// least 5 rows read, and a share not OK of at least twice the last one's plus
// 10 percentage points (2% then is alarming from 14% on, 30% from 70% on). A
// handful of rows, or the same few hard mails as always, do not alarm.
bool FarAboveLast(NotOkShare now, NotOkShare last);

// The warning to show then: the form's layout may have changed, and the
// pattern may want a new sample.
std::u16string LayoutWarningText(NotOkShare now, NotOkShare last);

} // namespace quilla
