/*
 * Builds the views that landmark reading reads: the whole mail, or the mail and pattern with each
 * line's quote prefix cut off. In both, the header blocks are blanked in place unless the pattern
 * has a block of its own. Lines are emptied, never removed, so a view's line number stays the
 * mail's. The views point into the caller's mailLines, so those must outlive the view. Shapes are
 * set before LeaveOutHeaderBlocks runs because it reads them.
 */
#include "core/ReadingView.h"

#include "core/QuotePrefix.h"

#include <algorithm>

namespace quilla {

namespace {

// Runs the same header-block search on the pattern's line texts as on the mail's lines.
bool PatternHasHeaderBlock(const std::vector<PatternLineShape>& shapes)
{
    std::vector<std::u16string_view> lines;
    lines.reserve(shapes.size());
    for (const PatternLineShape& shape : shapes) {
        lines.push_back(shape.text);
    }
    return !FindHeaderBlocks(lines).empty();
}

// Finds the header blocks of the view's lines and empties those lines, so
// that no landmark and no value is found on them.
void LeaveOutHeaderBlocks(ReadingView& view)
{
    // headerBlocks then stays empty, so InHeaderBlock is false for every line and the mail's
    // header lines stay readable.
    if (PatternHasHeaderBlock(view.shapes)) {
        return;
    }
    view.headerBlocks = FindHeaderBlocks(view.lines);
    for (const LineRange& block : view.headerBlocks) {
        std::fill(view.lines.begin() + static_cast<std::ptrdiff_t>(block.first),
                  view.lines.begin() + static_cast<std::ptrdiff_t>(block.end), std::u16string_view());
    }
}

// The shape of a pattern line without its quote prefix; the prefix never
// holds a marker, whose text begins otherwise.
PatternLineShape WithoutQuotePrefix(PatternLineShape shape)
{
    std::size_t prefix = QuotePrefixLength(shape.text);
    // The cut stops at the first marker, so no slot start goes below zero. With text "> " and the
    // first slot at 1, the prefix 2 is cut to 1 and that slot moves to 0.
    if (shape.IsMarked()) {
        prefix = std::min(prefix, shape.slots.front().start);
    }
    shape.text.remove_prefix(prefix);
    // Each slot moves left by the cut so it still indexes the shortened text; with a prefix of 2,
    // a slot at 5 becomes 3.
    for (MarkerSlot& slot : shape.slots) {
        slot.start -= prefix;
    }
    return shape;
}

} // namespace

bool ReadingView::InHeaderBlock(std::size_t line) const
{
    const auto block =
        std::upper_bound(headerBlocks.begin(), headerBlocks.end(), line,
                         [](std::size_t at, const LineRange& range) { return at < range.first; });
    return block != headerBlocks.begin() && line < (block - 1)->end;
}

ReadingView WholeLinesView(const std::vector<std::u16string>& mailLines, std::vector<PatternLineShape> shapes)
{
    ReadingView view;
    view.shapes = std::move(shapes);
    // quotes stays empty here, so Offset is 0 for every line.
    view.lines.assign(mailLines.begin(), mailLines.end());
    LeaveOutHeaderBlocks(view);
    return view;
}

std::optional<ReadingView> UnquotedView(const std::vector<std::u16string>& mailLines,
                                        const std::vector<PatternLineShape>& shapes)
{
    const auto quoted = [](std::u16string_view line) { return QuotePrefixLength(line) > 0; };
    if (std::none_of(mailLines.begin(), mailLines.end(), quoted) &&
        std::none_of(shapes.begin(), shapes.end(),
                     [&](const PatternLineShape& shape) { return quoted(shape.text); })) {
        return std::nullopt;
    }
    ReadingView view;
    view.unquoted = true;
    view.quotes.reserve(mailLines.size());
    view.lines.reserve(mailLines.size());
    for (const std::u16string_view line : mailLines) {
        // For ">> 商品" the prefix is 3 units, so the quote is ">> ", the line is "商品" and Offset
        // gives 3.
        const std::size_t prefix = QuotePrefixLength(line);
        view.quotes.push_back(line.substr(0, prefix));
        view.lines.push_back(line.substr(prefix));
    }
    view.shapes.reserve(shapes.size());
    for (const PatternLineShape& shape : shapes) {
        view.shapes.push_back(WithoutQuotePrefix(shape));
    }
    // Header blocks are searched after the prefixes are cut, so a quoted header block is found as
    // well.
    LeaveOutHeaderBlocks(view);
    return view;
}

} // namespace quilla
