/*
 * Turns one mail of a batch into its row. A source or intake problem makes the row 読めない with the
 * reason in the user's words; otherwise the text is hashed, read once by position and once by
 * landmarks over the same lines, each defined field is compared between the two and checked
 * against its held shape, and Judge sets the status and reason. BatchPattern prepares the pattern,
 * markers, shapes and codec once for all mails.
 */
#include "batch/MailReading.h"

#include "app/ReadingDifferences.h"
#include "app/UserTexts.h"
#include "core/FieldExtraction.h"
#include "core/LandmarkReading.h"
#include "core/StableHash.h"
#include "core/Utf8Text.h"
#include "mail/MailIntake.h"

#include <set>

namespace quilla {

namespace {

std::u16string SourceProblemText(const BatchMail& mail)
{
    switch (mail.problem) {
    case SourceProblem::NotAFile:
        return std::u16string(kRowNotAFile);
    case SourceProblem::TooLarge:
        return std::u16string(kRowTooLarge);
    case SourceProblem::Unreadable:
        // The system's reason, when there is one, follows after ": ".
        return mail.reason.empty() ? std::u16string(kRowUnreadable)
                                   : std::u16string(kRowUnreadable) + u": " + mail.reason;
    case SourceProblem::None:
        break;
    }
    return {};
}

// The fields' names as the pattern's markers give them, joined by "、".
std::u16string FieldNames(const std::bitset<kFieldCount>& fields, const MarkerSet& markers)
{
    // Names come in field order.
    std::u16string names;
    for (std::size_t field = 0; field < fields.size(); ++field) {
        if (fields[field]) {
            if (!names.empty()) {
                names += u"、";
            }
            names += MarkerName(markers[field]);
        }
    }
    return names;
}

// The defined fields the landmark reading does not find, less those on a
// line directly under another defined field's line: the later lines of a
// comment run on as long as the customer wrote, so a shorter comment leaves
// them out without anything being missing. The first line of such a run
// still counts.
std::bitset<kFieldCount> AbsentFields(const LandmarkReading& reading, const PatternState& pattern)
{
    // Lines that carry any defined field, for the "directly under" test below.
    std::set<std::int32_t> markedLines;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (pattern.IsDefined(field)) {
            markedLines.insert(pattern.FieldLine[field]);
        }
    }
    std::bitset<kFieldCount> absent;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const FieldFinding& finding = reading.findings[field];
        absent[field] =
            finding.defined && !finding.found && !markedLines.contains(pattern.FieldLine[field] - 1);
    }
    return absent;
}

// Sets the status and reason of a row whose mail was read.
void Judge(BatchRow& row, const LandmarkReading& reading, const BatchPattern& pattern)
{
    const ReadingReview review = ReviewReadings(reading, row.positions, pattern.markers, pattern.held);
    const std::bitset<kFieldCount> absent = AbsentFields(reading, pattern.pattern);
    std::bitset<kFieldCount> absentInBoth;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        // Missing in both readings: the landmark reading missed it and the positional value is
        // empty.
        absentInBoth[field] = absent[field] && row.positions[field].empty();
    }
    // More than half the defined fields absent, or any absent in both readings: with 6 defined, 4
    // absent gives 8 > 6 and marks the row, while 3 absent gives 6 > 6 and does not.
    if (static_cast<std::int64_t>(absent.count()) * 2 > review.defined || absentInBoth.any()) {
        row.status = RowStatus::FieldsMissing;
        row.reason =
            RowFieldsMissingText(FieldNames(absentInBoth.any() ? absentInBoth : absent, pattern.markers));
        return;
    }
    if (!review.fields.empty()) {
        row.status = RowStatus::NeedsLook;
        // Names both differing and out-of-shape fields; the wording depends on whether any field
        // differs.
        const std::u16string names = FieldNames(row.differing | row.outOfShape, pattern.markers);
        row.reason = row.differing.any() ? RowShapeDiffersText(names) : RowValuesToCheckText(names);
        return;
    }
    row.status = RowStatus::Ok;
    row.reason = kRowAsSample;
}

} // namespace

std::u16string IntakeProblemText(const MailIntake& intake)
{
    switch (intake.problem) {
    case IntakeProblem::Empty:
        return std::u16string(kRowEmptyFile);
    case IntakeProblem::NotText:
        return std::u16string(kRowNotMail);
    case IntakeProblem::OutlookMessage:
        return std::u16string(kRowOutlookMessage);
    case IntakeProblem::NoTextPart:
        return std::u16string(kRowNoText);
    case IntakeProblem::Encrypted:
        return std::u16string(kRowEncrypted);
    case IntakeProblem::TooLarge:
        return std::u16string(kRowTooLarge);
    case IntakeProblem::Unreadable:
        // The intake's reason is UTF-8 and is converted before being joined on.
        return intake.status.reason.empty()
                   ? std::u16string(kRowUnreadable)
                   : std::u16string(kRowUnreadable) + u": " + FromUtf8(intake.status.reason);
    case IntakeProblem::None:
        break;
    }
    return {};
}

// `held` is built from the members `pattern` and `markers`, not the moved-from parameters, so
// those members must be declared before it.
BatchPattern::BatchPattern(PatternState compiled, MarkerSet markerSet, const AnsiCodec& ansiCodec)
    : pattern(std::move(compiled)), markers(std::move(markerSet)), held(HeldShapes(pattern, markers)),
      codec(ansiCodec), roundTrip(ansiCodec)
{
}

BatchRow ReadBatchMail(const BatchMail& mail, const BatchPattern& pattern)
{
    BatchRow row;
    // Position and source are set first so that unreadable rows keep them too.
    row.position = mail.position;
    row.source = mail.source;
    if (mail.problem != SourceProblem::None) {
        row.status = RowStatus::Unreadable;
        row.reason = SourceProblemText(mail);
        return row;
    }
    MailIntake intake = TextOfMailBytes(mail.bytes);
    // Headers are kept before the problem check, so an unreadable mail still carries whatever
    // headers the intake filled.
    row.headers = std::move(intake.headers);
    if (intake.problem != IntakeProblem::None) {
        row.status = RowStatus::Unreadable;
        row.reason = IntakeProblemText(intake);
        return row;
    }
    // Only readable mails get a text hash; unreadable rows keep 0, and the duplicate finder skips
    // them.
    row.textHash = StableHash(std::u16string_view(intake.text));

    Extraction extraction = ExtractFieldsInMemory(intake.text, pattern.pattern, pattern.roundTrip);
    row.positions = std::move(extraction.FieldValue);
    // The landmark reading reuses the lines the positional extraction split, so both read the same
    // text.
    LandmarkReading reading = ReadByLandmarks(extraction.MailLines, pattern.pattern, pattern.markers);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        const FieldFinding& finding = reading.findings[field];
        // Undefined fields keep both bits clear and never count as differing or out of shape.
        if (!finding.defined) {
            continue;
        }
        row.differing[field] = reading.values[field] != row.positions[field];
        // A field that is not found is not out of shape here; absence is judged separately in
        // Judge.
        row.outOfShape[field] =
            finding.unsure || (finding.found && !FitsShape(pattern.held[field], reading.values[field]));
    }
    row.landmarks = reading.values;
    // Judge must run after the bits are set, since its reason names the differing and out-of-shape
    // fields.
    Judge(row, reading, pattern);
    return row;
}

} // namespace quilla
