#pragma once

#include "core/AnsiCodec.h"
#include "core/FieldTable.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quilla {

using FieldNumbers = std::array<std::int32_t, kFieldCount>;

// The loaded pattern: its lines and, per field, where its marker stood.
// A field is defined when its column and line are both greater than 0.
struct PatternState
{
    std::vector<std::u16string> PatternLines; // empty = no pattern set
    FieldNumbers FieldColumn{};               // 1-based column of the marker; 0 = not defined
    FieldNumbers FieldLine{};                 // 1-based pattern line of the marker; 0 = not defined
    FieldNumbers FieldTrail{};                // characters after the marker on its line

    bool IsDefined(std::size_t field) const { return FieldColumn[field] > 0 && FieldLine[field] > 0; }
};

// Compiles pattern lines into field positions. A marker found on a later line
// wins over an earlier one; within a line its first occurrence counts; a trail
// counts everything after the marker, other markers included. One trailing
// empty line (what a text ending in a line break leaves) is dropped.
PatternState CompilePattern(std::vector<std::u16string> lines, const MarkerSet& markers);

// Reloads the pattern from the pattern file. A missing file means no pattern;
// a file that fails part way keeps what was read before the failure.
void LoadPattern(PatternState& state, const std::filesystem::path& patternFile, const MarkerSet& markers,
                 const AnsiCodec& codec);

} // namespace quilla
