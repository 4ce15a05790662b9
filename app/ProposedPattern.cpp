/*
 * Turns proposals into the editor's text and follows their markers. ProposedPatternText rewrites
 * the first mail through InsertMarker, ProposedMarkerSpots says where each marker lands, and
 * SpanAfterEdit traces one marker through the text box's edits.
 */
#include "app/ProposedPattern.h"

#include "app/MarkerInsertion.h"
#include "core/TextLines.h"

#include <algorithm>
#include <tuple>

namespace quilla {

std::u16string ProposedPatternText(std::u16string_view firstMail, const std::vector<Proposal>& proposals,
                                   const MarkerSet& markers)
{
    std::u16string text = NormalizeLineEnds(firstMail);
    std::vector<std::size_t> lineStarts{0};
    for (std::size_t end = text.find(kLineEnd); end != std::u16string::npos;
         end = text.find(kLineEnd, end + 1)) {
        lineStarts.push_back(end + kLineEnd.size());
    }
    std::vector<const Proposal*> lastFirst;
    for (const Proposal& proposal : proposals) {
        lastFirst.push_back(&proposal);
    }
    // Sorted from the last place to the first, so each insertion changes only text after the
    // places still to be handled.
    std::sort(lastFirst.begin(), lastFirst.end(), [](const Proposal* left, const Proposal* right) {
        return std::tie(left->line, left->start) > std::tie(right->line, right->start);
    });
    for (const Proposal* proposal : lastFirst) {
        const std::size_t caret = lineStarts[proposal->line] + proposal->start;
        std::size_t selection = proposal->length;
        // InsertMarker keeps a selection at caret 0, so the value is erased here first and is
        // replaced like any other.
        if (caret == 0) {
            text.erase(0, selection);
            selection = 0;
        }
        text = InsertMarker(text, markers[proposal->field], caret, selection);
    }
    return text;
}

std::vector<MarkerSpot> ProposedMarkerSpots(const std::vector<Proposal>& proposals, const MarkerSet& markers)
{
    std::vector<MarkerSpot> spots;
    spots.reserve(proposals.size());
    for (const Proposal& proposal : proposals) {
        MarkerSpot spot{proposal.line, proposal.start, markers[proposal.field].size()};
        // Each earlier proposal on the same line shifts this one by its marker's length minus its
        // value's length. Values at 6 and 15, each 3 long, with 5-unit markers put the second
        // marker at column 17.
        for (const Proposal& before : proposals) {
            if (before.line == proposal.line && before.start < proposal.start) {
                spot.column += markers[before.field].size();
                spot.column -= before.length;
            }
        }
        spots.push_back(spot);
    }
    return spots;
}

std::optional<MarkerSpan> SpanAfterEdit(MarkerSpan span, TextEdit edit)
{
    const int end = span.from + span.length;
    if (edit.position + edit.removed <= span.from) {
        return MarkerSpan{span.from + edit.added - edit.removed, span.length};
    }
    if (edit.position >= end || edit.removed == edit.added) {
        return span;
    }
    // An edit {9,6,5} over span {10,4} gives {9,5}.
    if (edit.position <= span.from && edit.position + edit.removed >= end && edit.added > 0) {
        return MarkerSpan{edit.position, edit.added};
    }
    return std::nullopt;
}

} // namespace quilla
