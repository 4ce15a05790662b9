/*
 * Turns pattern lines into per-field marker positions, and loads those lines from the pattern
 * file. CompilePattern scans every line for every marker, overwriting earlier hits, then drops one
 * trailing empty line. LoadPattern resets the state when the file is absent; otherwise it compiles
 * whatever ReadLineFile returned.
 */
#include "core/PatternLoading.h"

#include "core/LineFile.h"

#include <system_error>

namespace quilla {

PatternState CompilePattern(std::vector<std::u16string> lines, const MarkerSet& markers)
{
    PatternState state;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const std::u16string& line = lines[index];
        for (std::size_t field = 0; field < markers.size(); ++field) {
            const std::u16string& marker = markers[field];
            const std::size_t hit = line.find(marker);
            if (hit == std::u16string::npos) {
                continue;
            }
            state.FieldColumn[field] = static_cast<std::int32_t>(hit + 1);
            state.FieldLine[field] = static_cast<std::int32_t>(index + 1);
            // The trail counts the units after the marker: a 10-unit line with a 3-unit marker at
            // index 2 gives 10 - 2 - 3 = 5.
            state.FieldTrail[field] = static_cast<std::int32_t>(line.size() - hit - marker.size());
        }
    }
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    state.PatternLines = std::move(lines);
    return state;
}

void LoadPattern(PatternState& state, const std::filesystem::path& patternFile, const MarkerSet& markers,
                 const AnsiCodec& codec)
{
    std::error_code error;
    if (!std::filesystem::exists(patternFile, error)) {
        state = PatternState{};
        return;
    }
    // Read failures are not reported: the lines read before one make the pattern.
    state = CompilePattern(ReadLineFile(patternFile, codec).lines, markers);
}

} // namespace quilla
