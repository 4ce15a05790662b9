#pragma once

#include "core/FieldTable.h"
#include "core/PatternLoading.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// Where a marker stands on a pattern line.
struct MarkerSlot
{
    std::size_t field;
    std::size_t start;  // index of the marker's first unit in the line
    std::size_t length; // the marker's length
};

// A pattern line as fixed text and the markers between it: what a mail of the
// pattern's form keeps (its landmarks) and where its values stand.
struct PatternLineShape
{
    std::u16string_view text;
    std::vector<MarkerSlot> slots; // in the order they stand on the line

    bool IsMarked() const { return !slots.empty(); }
    // The fixed text before the first marker (all of an unmarked line).
    std::u16string_view LeadIn() const;
    // The fixed text after marker `slot`, up to the next marker or the line's end.
    std::u16string_view FixedAfter(std::size_t slot) const;
};

// The shapes of the pattern's lines. A line holds the markers whose positions
// the pattern takes from it, at those positions; any other marker text is
// fixed text. The pattern must outlive the shapes.
std::vector<PatternLineShape> ShapePatternLines(const PatternState& pattern, const MarkerSet& markers);

} // namespace quilla
