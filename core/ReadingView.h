#pragma once

#include "core/HeaderBlocks.h"
#include "core/PatternLandmarks.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The mail's lines and the pattern's line shapes as the landmark reading
// reads them: every mail line is there, in its place, so that a line number
// of the view is one of the mail, but what is read of a line may be less
// than the line.
struct ReadingView
{
    std::vector<std::u16string_view> lines;  // what is read of each mail line
    std::vector<std::u16string_view> quotes; // each mail line's quote prefix left out; empty: none
    std::vector<LineRange> headerBlocks;     // left out: read as empty lines, never taken
    std::vector<PatternLineShape> shapes;    // the pattern's lines, read the same way
    bool unquoted = false;                   // quote prefixes left out on both sides

    // Where in its mail line what is read of it begins.
    std::size_t Offset(std::size_t line) const { return quotes.empty() ? 0 : quotes[line].size(); }
    bool InHeaderBlock(std::size_t line) const;
};

// The mail as it is, but for the blocks of header lines and forwarding lines
// (HeaderBlocks.h), which are left out unless the pattern has such a block of
// its own (a sample copied with its headers keeps reading them).
ReadingView WholeLinesView(const std::vector<std::u16string>& mailLines,
                           std::vector<PatternLineShape> shapes);

// The same, with the quote prefix (QuotePrefix.h) of every line of both the
// mail and the pattern left out: a reply that quotes an order, once or more
// deeply, reads as the order, and a line of the pattern that begins with a
// quote mark of its own still meets its mail line. None when no line of
// either has a prefix. One more look at the start of each line.
std::optional<ReadingView> UnquotedView(const std::vector<std::u16string>& mailLines,
                                        const std::vector<PatternLineShape>& shapes);

} // namespace quilla
