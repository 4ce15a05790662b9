#pragma once

#include "core/PatternProposal.h"
#include "core/ProposalLabels.h"

#include <vector>

namespace quilla {

// A value found on the first mail, named but not yet given a field.
struct FoundValue
{
    Proposal place; // all but the field
    ValueKind kind = ValueKind::None;
    bool byLabel = false;   // its kind comes from a label, not from its shape or its place
    bool continues = false; // a line that goes on the value above it: an address's second line, a comment's
};

// Gives the found values (in the order of the mail) Quilla's fields, as a
// person marks them: the postal code, the address on 住所１行目 and a second
// line or a building on 住所２行目, a company on 住所３行目, two names on
// 氏名１ and 氏名２ (a reading on 氏名２ when there is no second name), two
// phones on TEL１ and TEL２ (a fax on TEL２ when it is free), the mail address,
// the URL, the amount on メモ１行目, the lines of free text on メモ２行目 to
// メモ５行目, and every other value on データ１ to データ１０ in the mail's
// order. A value whose field is taken goes to データ; a name only its shape
// tells is left out where a label names one, and what finds no field left is
// left out. In field order.
std::vector<Proposal> AssignFields(const std::vector<FoundValue>& values);

} // namespace quilla
