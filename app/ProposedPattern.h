#pragma once

#include "core/FieldTable.h"
#include "core/PatternProposal.h"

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

} // namespace quilla
