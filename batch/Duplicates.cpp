#include "batch/Duplicates.h"

#include "app/UserTexts.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace quilla {

void MarkDuplicates(std::vector<BatchRow>& rows)
{
    // The first row of each text, and of each Message-ID with each text.
    std::unordered_map<std::uint64_t, std::size_t> firstOfText;
    std::map<std::pair<std::string, std::uint64_t>, std::size_t> firstOfIdAndText;
    for (std::size_t at = 0; at < rows.size(); ++at) {
        BatchRow& row = rows[at];
        if (row.status == RowStatus::Unreadable) {
            continue;
        }
        const std::string& id = row.headers.messageId;
        const auto [textEntry, newText] = firstOfText.try_emplace(row.textHash, at);
        std::size_t earlier = textEntry->second;
        bool duplicate = !newText && id.empty();
        if (!id.empty()) {
            const auto [idEntry, newId] = firstOfIdAndText.try_emplace({id, row.textHash}, at);
            earlier = idEntry->second;
            duplicate = !newId;
        }
        if (duplicate) {
            row.status = RowStatus::Duplicate;
            row.reason = RowDuplicateText(rows[earlier].position + 1);
        }
    }
}

} // namespace quilla
