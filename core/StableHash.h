#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace quilla {

// FNV-1a over a text's code units: a short name part (of a lock, a mutex) that
// stays the same from one run and one build to the next, which std::hash does
// not promise, so that copies of different versions see each other's claim.
template <typename Unit> constexpr std::uint64_t StableHash(std::basic_string_view<Unit> text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const Unit unit : text) {
        hash = (hash ^ static_cast<std::make_unsigned_t<Unit>>(unit)) * 1099511628211ULL;
    }
    return hash;
}

} // namespace quilla
