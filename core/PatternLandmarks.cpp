/*
 * Builds a shape for each pattern line: the line's text with the marker slots whose field position
 * the pattern puts on that line, sorted by column. It also reads the fixed text around those
 * slots.
 */
#include "core/PatternLandmarks.h"

#include <algorithm>

namespace quilla {

std::u16string_view PatternLineShape::LeadIn() const
{
    return slots.empty() ? text : text.substr(0, slots.front().start);
}

std::u16string_view PatternLineShape::FixedAfter(std::size_t slot) const
{
    // A slot ends at start + length, and the fixed text after the last slot runs to the line's
    // end. For example, "名前：<N>様" with one slot at 3 of length 3 gives "様".
    const std::size_t from = slots[slot].start + slots[slot].length;
    const std::size_t to = slot + 1 < slots.size() ? slots[slot + 1].start : text.size();
    return text.substr(from, to - from);
}

std::vector<PatternLineShape> ShapePatternLines(const PatternState& pattern, const MarkerSet& markers)
{
    std::vector<PatternLineShape> shapes;
    shapes.reserve(pattern.PatternLines.size());
    for (const std::u16string& line : pattern.PatternLines) {
        shapes.push_back({line, {}});
    }
    for (std::size_t field = 0; field < markers.size(); ++field) {
        if (!pattern.IsDefined(field)) {
            continue;
        }
        // FieldLine is 1-based and above 0 for a defined field, so this is the 0-based index into
        // shapes.
        const auto line = static_cast<std::size_t>(pattern.FieldLine[field] - 1);
        // Positions and lines come from one pattern; the check keeps a mismatched pair harmless.
        if (line < shapes.size()) {
            shapes[line].slots.push_back(
                {field, static_cast<std::size_t>(pattern.FieldColumn[field] - 1), markers[field].size()});
        }
    }
    for (PatternLineShape& shape : shapes) {
        std::sort(shape.slots.begin(), shape.slots.end(),
                  [](const MarkerSlot& left, const MarkerSlot& right) { return left.start < right.start; });
    }
    return shapes;
}

} // namespace quilla
