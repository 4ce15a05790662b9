/*
 * Speeds up LinesThroughLineFile. Each code unit's round trip through the codec is stored in a
 * shared table on first use, and later mails look it up.
 */
#include "core/CodePageRoundTrip.h"

#include "core/LineFile.h"

namespace quilla {

namespace {

constexpr std::size_t kUnits = 0x10000;
// Set in an entry once it has been learnt; a zero entry is not learnt yet.
constexpr std::uint32_t kLearnt = 0x10000;
// Marks a unit that did not come back as exactly one unit before the line feed.
constexpr std::uint32_t kNotOneUnit = 0x20000;
constexpr std::uint32_t kUnitBits = 0xFFFF;
constexpr char16_t kLineFeed = u'\n';

bool IsSurrogate(char16_t unit)
{
    // Masks to 0xD800 for every unit from 0xD800 to 0xDFFF, high and low surrogates alike.
    return (unit & 0xF800) == 0xD800;
}

} // namespace

CodePageRoundTrip::CodePageRoundTrip(const AnsiCodec& codec) : codec_(codec), units_(kUnits) {}

std::uint32_t CodePageRoundTrip::Learn(char16_t unit) const
{
    // Followed by a line feed, so that a unit whose bytes took part of the
    // next unit's with them would show.
    const std::u16string back = codec_.Decode(codec_.Encode(std::u16string{unit, kLineFeed}));
    // If U+00E9 came back as "?\n", the entry is kLearnt | '?'; any other length gives kLearnt |
    // kNotOneUnit.
    const std::uint32_t learnt =
        kLearnt | (back.size() == 2 && back[1] == kLineFeed ? std::uint32_t{back[0]} : kNotOneUnit);
    units_[unit].store(learnt, std::memory_order_relaxed);
    return learnt;
}

std::vector<std::u16string> CodePageRoundTrip::Lines(std::u16string_view text) const
{
    // The escaping is done first, so the looked-up units are those the line file would actually
    // hold.
    std::u16string stored = EscapeLineText(text);
    for (char16_t& unit : stored) {
        std::uint32_t learnt = units_[unit].load(std::memory_order_relaxed);
        if ((learnt & kLearnt) == 0 && !IsSurrogate(unit)) {
            learnt = Learn(unit);
        }
        // A surrogate is never learnt, so it falls through to the full round trip, as does any
        // unit marked not one unit.
        if ((learnt & kLearnt) == 0 || (learnt & kNotOneUnit) != 0) {
            return LinesThroughLineFile(text, codec_);
        }
        // Each unit is replaced in place by what the codec gives back, so stored becomes the
        // decoded file text.
        unit = static_cast<char16_t>(learnt & kUnitBits);
    }
    return SplitLineFileText(stored);
}

} // namespace quilla
