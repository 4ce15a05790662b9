/*
 * Swaps each table character in a text for its code page look-alike, one unit for one. A scan
 * built from the table finds the hits, and reports text.size() when there is none; the text is
 * copied into the caller's storage only once a first hit is found.
 */
#include "core/LookAlikes.h"

#include "core/UnitScan.h"

#include <iterator>
#include <utility>

namespace quilla {

namespace {

// The scan for the table's characters is built from the table itself, so the
// two cannot drift apart.
template <std::size_t... Index>
std::size_t FindLookAlike(std::u16string_view text, std::size_t from, std::index_sequence<Index...>)
{
    return FindAnyUnit<kCodePageLookAlikes[Index].character...>(text, from);
}

std::size_t FindLookAlike(std::u16string_view text, std::size_t from)
{
    return FindLookAlike(text, from, std::make_index_sequence<std::size(kCodePageLookAlikes)>());
}

char16_t LookAlikeOf(char16_t character)
{
    for (const LookAlike& entry : kCodePageLookAlikes) {
        if (entry.character == character) {
            return entry.codePageCharacter;
        }
    }
    return character;
}

} // namespace

std::u16string_view WithCodePageLookAlikes(std::u16string_view text, std::u16string& storage)
{
    std::size_t at = FindLookAlike(text, 0);
    if (at == text.size()) {
        return text;
    }
    storage.assign(text);
    // The search goes on from at + 1 in storage. A replacement is one unit and is never itself a
    // table character, so each position is swapped at most once.
    for (; at < storage.size(); at = FindLookAlike(storage, at + 1)) {
        storage[at] = LookAlikeOf(storage[at]);
    }
    return storage;
}

} // namespace quilla
