/*
 * Counts a batch's rows by status, turns the counts into a summary line and a share of rows not
 * read as the sample, and keeps a small history file with one line per pattern key giving the last
 * batch's share. PatternKey names a pattern by hashing its lines; LastShare finds that key's line;
 * RememberShare rewrites the file with the new line first; FarAboveLast compares the new share
 * with the remembered one to decide on the layout warning.
 */
#include "batch/BatchHistory.h"

#include "app/UserTexts.h"
#include "core/LineFile.h"
#include "core/StableHash.h"

#include <charconv>
#include <cstdio>

namespace quilla {

namespace {

// At most this many lines stay in the history file: the new one plus up to 19 others.
constexpr std::size_t kPatternsKept = 20;
// Below this many rows read, FarAboveLast never warns.
constexpr std::int64_t kFewestRows = 5;

// A history line: the pattern's key in hex, the rows read, the rows not OK.
struct HistoryLine
{
    std::uint64_t key = 0;
    NotOkShare share;
};

// Key as 16 zero-padded hex digits, then read and notOk in decimal, each separated by one space:
// key 0x1f with 40 read and 3 not OK gives "000000000000001f 40 3", well within the 64-byte
// buffer.
std::u16string LineText(const HistoryLine& line)
{
    char text[64];
    std::snprintf(text, sizeof text, "%016llx %lld %lld", static_cast<unsigned long long>(line.key),
                  static_cast<long long>(line.share.read), static_cast<long long>(line.share.notOk));
    // The text is ASCII only, so each byte widens to one UTF-16 unit.
    const std::string_view ascii(text);
    return std::u16string(ascii.begin(), ascii.end());
}

// Any unit above ASCII, trailing text, a negative count or notOk above read rejects the line;
// ReadHistory then skips it, so a damaged line loses only its own entry.
std::optional<HistoryLine> ParseLine(std::u16string_view text)
{
    std::string ascii;
    for (const char16_t unit : text) {
        if (unit > 0x7F) {
            return std::nullopt;
        }
        ascii.push_back(static_cast<char>(unit));
    }
    HistoryLine line;
    const char* at = ascii.data();
    const char* end = ascii.data() + ascii.size();
    // Skips leading spaces, parses one number and moves `at` past it; false when no number starts
    // there.
    auto number = [&](auto& value, int base) {
        while (at < end && *at == ' ') {
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, value, base);
        at = next;
        return error == std::errc();
    };
    // Spaces are skipped only before a number, so trailing spaces leave `at` short of `end` and
    // reject the line.
    if (!number(line.key, 16) || !number(line.share.read, 10) || !number(line.share.notOk, 10) || at != end ||
        line.share.read < 0 || line.share.notOk < 0 || line.share.notOk > line.share.read) {
        return std::nullopt;
    }
    return line;
}

std::vector<HistoryLine> ReadHistory(const std::filesystem::path& historyFile, const AnsiCodec& codec)
{
    std::vector<HistoryLine> lines;
    for (const std::u16string& text : ReadLineFile(historyFile, codec).lines) {
        if (const auto line = ParseLine(text)) {
            lines.push_back(*line);
        }
    }
    return lines;
}

} // namespace

void StatusCounts::Add(RowStatus status)
{
    switch (status) {
    case RowStatus::Ok:
        ++ok;
        break;
    case RowStatus::NeedsLook:
        ++needsLook;
        break;
    case RowStatus::FieldsMissing:
        ++fieldsMissing;
        break;
    case RowStatus::Duplicate:
        ++duplicate;
        break;
    case RowStatus::Unreadable:
        ++unreadable;
        break;
    }
}

StatusCounts CountStatuses(const std::vector<BatchRow>& rows)
{
    StatusCounts counts;
    for (const BatchRow& row : rows) {
        counts.Add(row.status);
    }
    return counts;
}

std::u16string SummaryText(const StatusCounts& counts)
{
    return DecimalText(counts.Total()) + u"通: " + std::u16string(kStatusOk) + u" " + DecimalText(counts.ok) +
           u" / " + std::u16string(kStatusNeedsLook) + u" " + DecimalText(counts.needsLook) + u" / " +
           std::u16string(kStatusFieldsMissing) + u" " + DecimalText(counts.fieldsMissing) + u" / " +
           std::u16string(kStatusDuplicate) + u" " + DecimalText(counts.duplicate) + u" / " +
           std::u16string(kStatusUnreadable) + u" " + DecimalText(counts.unreadable);
}

NotOkShare ShareOf(const StatusCounts& counts)
{
    return {counts.ok + counts.needsLook + counts.fieldsMissing, counts.needsLook + counts.fieldsMissing};
}

// Every line gets CR LF after it, so ["a"] and ["a", ""] hash differently and start separate
// histories.
std::uint64_t PatternKey(const PatternState& pattern)
{
    std::u16string joined;
    for (const std::u16string& line : pattern.PatternLines) {
        joined += line;
        joined += u"\r\n";
    }
    return StableHash(std::u16string_view(joined));
}

// The first matching line is the latest, since RememberShare writes the newest first and each key
// once.
std::optional<NotOkShare> LastShare(const std::filesystem::path& historyFile, std::uint64_t patternKey,
                                    const AnsiCodec& codec)
{
    for (const HistoryLine& line : ReadHistory(historyFile, codec)) {
        if (line.key == patternKey) {
            return line.share;
        }
    }
    return std::nullopt;
}

// The whole file is rewritten; the old line with this key is dropped, and other keys keep their
// order until the limit is reached.
IoStatus RememberShare(const std::filesystem::path& historyFile, std::uint64_t patternKey, NotOkShare share,
                       const AnsiCodec& codec)
{
    // The newest first; each pattern once.
    std::u16string text = LineText({patternKey, share});
    // Counts the new line already written.
    std::size_t kept = 1;
    for (const HistoryLine& line : ReadHistory(historyFile, codec)) {
        if (line.key != patternKey && kept < kPatternsKept) {
            text += u"\r\n";
            text += LineText(line);
            ++kept;
        }
    }
    return WriteLineFile(historyFile, text, codec);
}

bool FarAboveLast(NotOkShare now, NotOkShare last)
{
    // With no rows read last time there is no share to compare against.
    if (now.read < kFewestRows || last.read == 0) {
        return false;
    }
    // now.notOk / now.read >= 2 * last.notOk / last.read + 10 / 100, in whole numbers.
    return now.notOk * last.read * 100 >= (2 * last.notOk * 100 + 10 * last.read) * now.read;
}

std::u16string LayoutWarningText(NotOkShare now, NotOkShare last)
{
    // Percent truncates: 12 of 310 shows as 3.
    return LayoutMayHaveChangedText(now.Percent(), last.Percent());
}

} // namespace quilla
