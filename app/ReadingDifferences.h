#pragma once

#include "app/UserDialogs.h"
#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"
#include "core/ValueShapes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quilla {

// What the outputs have to ask about a mail before writing it.
struct ReadingReview
{
    // One line for each field to look at, in field order, in the user's words.
    std::vector<std::u16string> fields;
    // Whether the landmark reading gives some field otherwise than the positions.
    bool readingsDiffer = false;
    std::int64_t defined = 0; // the fields the pattern marks
    std::int64_t missing = 0; // of them, those the landmark reading does not find

    // Most of the fields are not there: the mail is hardly of the sample's kind.
    bool OtherKind() const { return missing * 2 > defined; }
    bool NeedsQuestion() const { return !fields.empty() || OtherKind(); }
};

// Looks at every defined field: a value the landmark reading gives otherwise
// than the positions (with both values), a field it does not find, a value
// that does not look like the shape the pattern holds its field to (`held`),
// and a field whose place the landmarks around it disagree on. A mail of the
// sample's shape has nothing to look at.
ReadingReview ReviewReadings(const LandmarkReading& reading, const FieldValues& positional,
                             const MarkerSet& markers, const FieldShapes& held);

// The question asked before writing: why, every field to look at, what each
// answer gives, and a question sentence at the end.
std::u16string ReadingsQuestion(const ReadingReview& review);

// The answers the question offers: はい, いいえ and キャンセル while the
// readings differ, with キャンセル first for a mail of another kind; はい and
// いいえ (write, or not) when they agree.
MessageButtons ReadingsButtons(const ReadingReview& review);

} // namespace quilla
