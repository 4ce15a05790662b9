#pragma once

#include "core/FieldTable.h"
#include "core/LandmarkReading.h"
#include "core/PatternLoading.h"

#include <cstddef>
#include <string>
#include <vector>

namespace quilla {

// How a value the landmark reading found stands against the positional cut,
// as its mark's colour tells it.
enum class MarkAgreement
{
    AsPositioned,   // the same line and the same bounds as the positions give
    FoundElsewhere, // the line moved, or the value was bounded otherwise
    Unsure          // the landmarks around it disagree on its line
};

// One value to mark in a mail's text.
struct ValueMark
{
    std::size_t field;
    std::size_t line;   // 0-based, in the lines the marks were made for
    std::size_t start;  // units from the line's start
    std::size_t length; // units
    MarkAgreement agreement;
    std::u16string toolTip; // the field's name, as its marker shows it, and what the colour means

    bool operator==(const ValueMark&) const = default;
};

struct ValueMarking
{
    std::vector<ValueMark> marks; // in field order
    // The fields the pattern marks but the mail lacks, named after
    // kFieldsNotInMail; empty when none is missing.
    std::u16string missingFields;
};

// What to mark in a mail of these lines: each value the landmark reading
// finds (an empty one is not marked), and the fields it cannot find. An
// empty mail (no line, or one empty line) gets nothing. No Qt: the text box
// paints what this gives.
ValueMarking MarkValues(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                        const MarkerSet& markers);

// The marks for a reading already made (what MarkValues does once it has read).
ValueMarking MarkReading(const LandmarkReading& reading, const MarkerSet& markers);

} // namespace quilla
