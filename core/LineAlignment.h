#pragma once

#include "core/PatternLandmarks.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace quilla {

// A pattern line and the mail line found to be the same line of the form.
struct LinePair
{
    std::size_t pattern;
    std::size_t mail;
};

// Pairs the pattern's landmark lines with the mail's lines, as patience diff
// pairs the lines of two files: an unmarked line with text pairs with the mail
// line of the same text (blanks at the end left out), a marked line with a
// lead-in with the mail line that begins with it. Only pairs that are unique
// on both sides count, and of those the longest run in the same order on both
// sides; between two pairs the same is done again (four levels deep), where a
// separator or heading that repeats in the whole mail may be unique. Lines no
// pair takes stay unpaired. The pairs come in the order of both sides. Linear
// in the mail's size for a given pattern. LineAlignment.cpp says how this
// differs from patience diff, and why four levels.
std::vector<LinePair> AlignLandmarks(const std::vector<PatternLineShape>& pattern,
                                     const std::vector<std::u16string_view>& mail);

} // namespace quilla
