#pragma once

#include "core/FieldExtraction.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quilla {

// How the landmark reading found a field, against the positional cut.
struct FieldFinding
{
    bool defined = false;         // the pattern marks the field
    bool found = false;           // its line was found in the mail
    bool moved = false;           // found on another line than the positions take
    bool reBounded = false;       // cut from its line otherwise than the positions cut it
    bool unsure = false;          // the landmarks around it disagree on where it stands
    std::int32_t patternLine = 0; // 1-based: the line the positions take
    std::int32_t mailLine = 0;    // 1-based: the line it was found on; 0 when not found
    std::int32_t start = 0;       // where on that line its value begins (units from 0)
};

struct LandmarkReading
{
    FieldValues values;
    std::array<FieldFinding, kFieldCount> findings;
    bool unquoted = false; // read without the quote prefixes of a reply's lines
};

// Reads the 25 values out of the mail's lines by the pattern's landmarks
// rather than its positions alone: its lines are found where the mail has
// them now (LineAlignment.h, LinePlacement.h), and on its line a value ends
// where the fixed text that follows its marker in the pattern begins, or
// failing that, the longest of its leading parts that is found (a lone blank
// does not count), and failing that, where the positions end it. Blocks of
// header lines and forwarding lines are no part of the form (HeaderBlocks.h);
// a reply that quotes the mail is read without its quote prefixes when that
// finds more landmarks (ReadingView.h), and a value then never holds one, though
// `start` still counts on the mail's own line. A field whose line is not
// found is empty. Never reads past a line; linear in the mail's size.
LandmarkReading ReadByLandmarks(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                                const MarkerSet& markers);

} // namespace quilla
