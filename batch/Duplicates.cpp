#include "batch/Duplicates.h"

#include "app/UserTexts.h"

namespace quilla {

void DuplicateFinder::Mark(BatchRow& row)
{
    if (row.status == RowStatus::Unreadable) {
        return;
    }
    const std::string& id = row.headers.messageId;
    const auto [textEntry, newText] = firstOfText_.try_emplace(row.textHash, row.position);
    std::size_t earlier = textEntry->second;
    bool duplicate = !newText && id.empty();
    if (!id.empty()) {
        const auto [idEntry, newId] = firstOfIdAndText_.try_emplace({id, row.textHash}, row.position);
        earlier = idEntry->second;
        duplicate = !newId;
    }
    if (duplicate) {
        row.status = RowStatus::Duplicate;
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
