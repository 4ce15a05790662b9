#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quilla {

// The first position of each key, for keys of a fixed size: open addressing
// in one block, probed in line, doubled when three quarters full. Nothing is
// allocated per key, so a batch of a quarter of a million mails does not
// leave as many small blocks between the ones its mails take and give back.
// `Hash` must spread its bits well: the slot is taken from its low bits.
template <typename Key, typename Hash> class PositionTable
{
public:
    explicit PositionTable(std::size_t keys) : entries_(std::bit_ceil(keys + keys / 3 + 1)) {}

    // The position kept for `key`, which is `position` when the key is new;
    // and whether it is.
    std::pair<std::size_t, bool> TryEmplace(const Key& key, std::size_t position)
    {
        if ((count_ + 1) * 4 > entries_.size() * 3) {
            Grow();
        }
        Entry& entry = Find(entries_, key);
        if (entry.position != kFree) {
            return {entry.position, false};
        }
        entry = {key, position};
        ++count_;
        return {position, true};
    }

private:
    static constexpr std::size_t kFree = static_cast<std::size_t>(-1);

    struct Entry
    {
        Key key{};
        std::size_t position = kFree;
    };

    // The entry of `key`, or the free one where it would go.
    static Entry& Find(std::vector<Entry>& entries, const Key& key)
    {
        const std::size_t mask = entries.size() - 1;
        for (std::size_t at = Hash{}(key)&mask;; at = (at + 1) & mask) {
            if (entries[at].position == kFree || entries[at].key == key) {
                return entries[at];
            }
        }
    }

    void Grow()
    {
        std::vector<Entry> bigger(entries_.size() * 2);
        for (const Entry& entry : entries_) {
            if (entry.position != kFree) {
                Find(bigger, entry.key) = entry;
            }
        }
        entries_.swap(bigger);
    }

    std::vector<Entry> entries_;
    std::size_t count_ = 0;
};

} // namespace quilla
