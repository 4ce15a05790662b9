/*
 * Compares the landmark reading of a mail with the positional values and turns the disagreements
 * into the question asked before writing. ReviewReadings collects one line for each field worth a
 * look, along with counts of defined and missing fields. ReadingsQuestion and ReadingsButtons both
 * read that review, so the text's closing choice matches the buttons offered.
 */
#include "app/ReadingDifferences.h"

#include "app/UserTexts.h"

namespace quilla {

namespace {

constexpr std::size_t kShownLength = 20;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The value as the question shows it: quoted, shortened to kShownLength units
// with an ellipsis (never between the two halves of a character outside the
// Basic Multilingual Plane), or 空欄 when empty.
std::u16string Shown(std::u16string_view value)
{
    if (value.empty()) {
        return std::u16string(kBlankValue);
    }
    if (value.size() <= kShownLength) {
        return QuotedValue(value);
    }
    // One unit is left for the ellipsis, and a high surrogate at the cut is dropped too. A 30-unit
    // value keeps 19 units, or 18 when the unit at index 18 starts a pair.
    std::size_t kept = kShownLength - 1;
    if (IsHighSurrogate(value[kept - 1])) {
        --kept;
    }
    return QuotedValue(std::u16string(value.substr(0, kept)) + u'…');
}

} // namespace

ReadingReview ReviewReadings(const LandmarkReading& reading, const FieldValues& positional,
                             const MarkerSet& markers, const FieldShapes& held)
{
    ReadingReview review;
    // The loop runs to positional's size. Findings, values and held are indexed by the same field
    // number, so each needs at least that many entries.
    for (std::size_t field = 0; field < positional.size(); ++field) {
        const FieldFinding& finding = reading.findings[field];
        if (!finding.defined) {
            continue;
        }
        ++review.defined;
        review.missing += finding.found ? 0 : 1;
        const std::u16string& value = reading.values[field];
        const bool differs = value != positional[field];
        // Shape is judged only on values that were actually found.
        const bool misfit = finding.found && !FitsShape(held[field], value);
        if (!differs && !misfit && !finding.unsure) {
            continue;
        }
        // Only a difference between the readings sets this. Misfits or unsure places alone leave
        // the buttons at Yes/No, unless most fields are missing.
        review.readingsDiffer = review.readingsDiffer || differs;
        std::u16string line(MarkerName(markers[field]));
        line += u"：";
        line += finding.found ? Shown(value) : std::u16string(kFieldNotInMail);
        if (misfit) {
            line += NotOfShapeText(held[field]);
        }
        if (differs) {
            line += AtSamplePlaceText(Shown(positional[field]));
        }
        if (finding.unsure) {
            line += kUnsurePlace;
        }
        review.fields.push_back(std::move(line));
    }
    return review;
}

std::u16string ReadingsQuestion(const ReadingReview& review)
{
    std::u16string text = review.OtherKind()
                              ? OtherKindText(review.missing, review.defined)
                              : std::u16string(review.readingsDiffer ? kReadingsDiffer : kValuesToCheck);
    for (const std::u16string& field : review.fields) {
        text += u"\r\n　" + field;
    }
    text += u"\r\n\r\n";
    if (ReadingsButtons(review) == MessageButtons::YesNo) {
        text += kValuesChoice;
        text += u"\r\n";
        text += kValuesQuestion;
    } else {
        text += kReadingsChoice;
        text += u"\r\n";
        text += review.OtherKind() ? kOtherKindQuestion : kReadingsQuestion;
    }
    return text;
}

MessageButtons ReadingsButtons(const ReadingReview& review)
{
    // With 5 defined and 3 missing, 6 > 5 makes OtherKind true, and Cancel becomes the default.
    if (review.OtherKind()) {
        return MessageButtons::YesNoCancelDefaultCancel;
    }
    return review.readingsDiffer ? MessageButtons::YesNoCancel : MessageButtons::YesNo;
}

} // namespace quilla
