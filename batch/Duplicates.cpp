/*
 * Finds repeated mails with two position tables: one from a text hash to the first row with that
 * text, one from a Message-ID digest paired with the text hash to the first row with both. Mark
 * looks each row up in both and marks a duplicate with the earlier row's number.
 */
#include "batch/Duplicates.h"

#include "app/UserTexts.h"
#include "core/StableHash.h"

#include <string_view>

namespace quilla {

namespace {

// Rows the tables hold before they first grow: a folder's or a small mbox's.
constexpr std::size_t kFirstRows = 4096;

// splitmix64's finaliser: every bit of the key moves every bit of the result.
std::uint64_t Scrambled(std::uint64_t key)
{
    key = (key ^ (key >> 30)) * 0xBF58476D1CE4E5B9ULL;
    key = (key ^ (key >> 27)) * 0x94D049BB133111EBULL;
    return key ^ (key >> 31);
}

} // namespace

std::size_t DuplicateFinder::Mix::operator()(std::uint64_t key) const
{
    return static_cast<std::size_t>(Scrambled(key));
}

std::size_t DuplicateFinder::Mix::operator()(const IdAndText& key) const
{
    // The text is scrambled before the XOR, so a pair and its swapped pair do not hash alike as a
    // plain XOR would.
    return static_cast<std::size_t>(Scrambled(key.id ^ Scrambled(key.text)));
}

DuplicateFinder::DuplicateFinder() : firstOfText_(kFirstRows), firstOfIdAndText_(kFirstRows) {}

void DuplicateFinder::Mark(BatchRow& row)
{
    if (row.status == RowStatus::Unreadable) {
        return;
    }
    const std::string& id = row.headers.messageId;
    // Every readable row enters the text table, with or without a Message-ID, so an id-less mail
    // also matches an earlier one that had an id.
    const auto [firstOfText, newText] = firstOfText_.TryEmplace(row.textHash, row.position);
    std::size_t earlier = firstOfText;
    bool duplicate = !newText && id.empty();
    if (!id.empty()) {
        const IdAndText key{StableHash(std::string_view(id)), row.textHash};
        const auto [firstOfId, newId] = firstOfIdAndText_.TryEmplace(key, row.position);
        // With a Message-ID only the id-and-text table decides, and the earlier row is the first
        // with both.
        earlier = firstOfId;
        duplicate = !newId;
    }
    if (duplicate) {
        row.status = RowStatus::Duplicate;
        // Positions are 0-based; the reason names the row 1-based, so earlier position 4 reads as
        // mail 5.
        row.reason = RowDuplicateText(earlier + 1);
    }
}

void MarkDuplicates(std::vector<BatchRow>& rows)
{
    DuplicateFinder finder;
    for (BatchRow& row : rows) {
        finder.Mark(row);
    }
}

} // namespace quilla
