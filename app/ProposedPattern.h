#pragma once

#include "core/FieldTable.h"
#include "core/PatternProposal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The editor's text (CR LF) for the first mail with the proposals' markers in
// place of their values, as a person marks them with the field buttons
// (InsertMarker): each value selected and its button clicked, the last first
// so that the places before it stay; a value at the very start of the text,
// where a selection is kept, deleted before the click. Saved as the editor
// saves (SavePattern), it is byte for byte the pattern marked by hand at the
// same places.
std::u16string ProposedPatternText(std::u16string_view firstMail, const std::vector<Proposal>& proposals,
                                   const MarkerSet& markers);

// Where a proposal's marker stands in ProposedPatternText's lines: on line
// `line` (from 0), from `column` (UTF-16 units from 0), `length` units long.
struct MarkerSpot
{
    std::size_t line = 0;
    std::size_t column = 0;
    std::size_t length = 0;
};

// The spots of the proposals' markers, in the proposals' order: each value's
// start, moved on by the markers put in place of the values before it on its
// line.
std::vector<MarkerSpot> ProposedMarkerSpots(const std::vector<Proposal>& proposals, const MarkerSet& markers);

// A proposal's marker in the editor's text box: `length` units from `from`,
// in the box's own positions.
struct MarkerSpan
{
    int from = 0;
    int length = 0;

    friend bool operator==(const MarkerSpan&, const MarkerSpan&) = default;
};

// One edit of the box's text as the box reports it: at `position`, `removed`
// units taken out and `added` put in.
struct TextEdit
{
    int position = 0;
    int removed = 0;
    int added = 0;
};

// Where the text that stood at `span` stands after `edit`, for the caller to
// check that it is still a marker: moved along by an edit before it (typing
// right in front of it too), kept by one after it or by one that keeps the
// length of what it touches (a change of format, a marker of the same length
// put over it); where the edit replaced all of it (a field button clicked on
// its selected marker), the edit's new text. Nothing where the edit deleted it
// (Delete on its selection) or cut into it.
std::optional<MarkerSpan> SpanAfterEdit(MarkerSpan span, TextEdit edit);

} // namespace quilla
