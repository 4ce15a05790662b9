#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// How sure the proposal is of a marker: sure when the value differs between
// the mails and its label or its shape names the field; likely when it
// differs and nothing names it (a データ item); unsure when it rests on a
// label or a shape alone (one mail, or a line only the first mail has).
enum class Certainty
{
    Unsure,
    Likely,
    Sure,
};

// What a proposal rests on.
struct ProposalEvidence
{
    bool label = false;   // a label before the value, or on the line above, names its kind
    bool shape = false;   // the value looks like its kind (a postal code, a phone number ...)
    bool differs = false; // the value differs between the mails, its line's fixed text does not
};

// A marker proposed on the first mail: `field`'s marker in place of the
// value that stands at `start` (UTF-16 units from 0) on line `line` (from 0)
// of the first mail's lines (MailTextLines), `length` units long; 0 when the
// first mail's value is empty and the marker goes in at `start`.
struct Proposal
{
    std::size_t field = 0;
    std::size_t line = 0;
    std::size_t start = 0;
    std::size_t length = 0;
    Certainty certainty = Certainty::Unsure;
    ProposalEvidence evidence;
    std::u16string label; // the label that named it, as the mail writes it; empty: none
};

// A pattern is proposed from one to this many mails of one form.
inline constexpr std::size_t kMostProposalMails = 5;

// A mail's text as the pattern file splits it: its lines, whatever their ends
// (CR LF, LF, CR).
std::vector<std::u16string> MailTextLines(std::u16string_view text);

// Proposes the markers of a pattern from the texts of one to five mails of one
// form, the first of which becomes the pattern. The mails are paired line by
// line with the landmark alignment (LineAlignment.h): a line that all the
// mails have alike is fixed text; on a line whose lead-in they share, the part
// that differs is a value, found by whole tokens (LineTokens.h), so that values
// that share characters are not split; it is named by its label
// (ProposalLabels.h) or its shape and given one of the 25 fields. With one
// mail, labels and shapes alone propose, all unsure. Every proposal lies
// within its line, and no two overlap. In field order; linear in the mails'
// size.
std::vector<Proposal> ProposePattern(const std::vector<std::u16string>& mails);

} // namespace quilla
