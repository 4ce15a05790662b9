#pragma once

#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define QUILLA_UNIT_SCAN_SSE2 1
#endif

// Mails run to many megabytes, and the line file and the code page conversion
// look for a handful of code units in every one of them; these scans are a
// good part of the time an export takes.

namespace quilla {

// The position of the first code unit of `text`, from `from` on, for which
// `isWanted` holds, or text.size() when there is none. Each block of units is
// tested whole, with no early exit inside it, and only the block holding a hit
// is walked unit by unit: quick where hits are rare.
template <typename Predicate>
std::size_t FindUnitWhere(std::u16string_view text, std::size_t from, Predicate isWanted)
{
    constexpr std::size_t kBlock = 32;
    std::size_t at = from;
    for (; at + kBlock <= text.size(); at += kBlock) {
        bool any = false;
        for (std::size_t i = 0; i < kBlock; ++i) {
            any |= isWanted(text[at + i]);
        }
        if (any) {
            break;
        }
    }
    for (; at < text.size(); ++at) {
        if (isWanted(text[at])) {
            return at;
        }
    }
    return text.size();
}

// The position of the first of `Units` in `text` from `from` on, or text.size().
// Where the processor has SSE2 (every x86-64), eight units are compared at a
// time and the first hit among them is found from the compare mask, which
// stays quick where hits are dense (a CR on every line, commas in every list).
template <char16_t... Units> std::size_t FindAnyUnit(std::u16string_view text, std::size_t from = 0)
{
    std::size_t at = from;
#ifdef QUILLA_UNIT_SCAN_SSE2
    constexpr std::size_t kLanes = sizeof(__m128i) / sizeof(char16_t);
    for (; at + kLanes <= text.size(); at += kLanes) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
        __m128i hits = _mm_setzero_si128();
        ((hits = _mm_or_si128(hits, _mm_cmpeq_epi16(block, _mm_set1_epi16(static_cast<short>(Units))))), ...);
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits)); // two bits per unit
        if (mask != 0) {
            return at + static_cast<std::size_t>(std::countr_zero(mask)) / sizeof(char16_t);
        }
    }
#endif
    for (; at < text.size(); ++at) {
        if (((text[at] == Units) || ...)) {
            return at;
        }
    }
    return text.size();
}

} // namespace quilla
