#pragma once

#include "core/LineAlignment.h"
#include "core/ReadingView.h"

#include <cstddef>
#include <vector>

namespace quilla {

inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// Where a marked pattern line stands in the mail.
struct PlacedLine
{
    std::size_t mail = kNoLine; // the mail line (0-based); kNoLine when not found
    bool unsure = false;        // the landmarks around it disagree on where it stands
};

// Places the view's marked pattern lines, given the landmark pairs of the
// alignment (LineAlignment.h); one entry per pattern line, kNoLine for the
// unmarked ones and the marked ones not found.
//
// A line with a lead-in is looked for between the landmarks around it,
// nearest where it stood; it then counts as a landmark itself. A run of lines
// without a lead-in (one line, or the lines of a comment or an address) is
// placed next: under the landmark directly above it when that is a fixed line
// of the pattern (a label line, "備考：", "■お名前"); otherwise by its distance
// from the nearest landmark above, counting a line with a lead-in between
// them that was not found as left out. It is unsure then when the landmark
// below says otherwise (a line left out or added between them; for a run of
// several lines, only when the run would have no room before the landmark
// below, since a comment is as long as the customer wrote it), where the
// nearer of the two places it; when a line was counted as left out; and when
// no landmark was found on either side although the pattern has some.
// Without a landmark above, the top of the mail's body stands for one, one
// that yields to the landmark below: the first line after the header blocks
// and, in a quoted reply, the first line of the quoted block, where the
// pattern's first line with text is. Where the mail spaces out the stretch
// between those landmarks (or the last one and the form's end) with blank lines the pattern's has not (longer
// than it, yet with no more lines with ink: a program that puts an empty line after every line), every
// distance counts lines with ink instead, as a person reads them; a line that finds no line with ink left
// there stands where the lines place it, unsure. Otherwise, a run's line placed on a blank line of a stretch
// longer than the pattern's is unsure: its value may stand on another line, and is never silently empty. The
// lines of a run follow one another and stop at the next landmark, or at the pattern's fixed line after the
// run, so a shorter comment leaves its last fields empty. A line in a header
// block is never taken. For a given pattern, linear in the mail's size.
std::vector<PlacedLine> PlaceMarkedLines(const ReadingView& view, const std::vector<LinePair>& pairs);

} // namespace quilla
