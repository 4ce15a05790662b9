/*
 * Turns a landmark reading of a mail into what the mail text box paints: one mark for each found,
 * non-empty value and one line naming the fields the mail lacks. MarkValues skips empty mails,
 * reads by landmarks and hands the reading to MarkReading, which can also be called alone when a
 * reading already exists. Each mark's colour class comes from AgreementOf, and its tooltip joins
 * the field's marker name with the meaning of that class.
 */
#include "app/ValueMarking.h"

#include "app/UserTexts.h"

namespace quilla {

namespace {

MarkAgreement AgreementOf(const FieldFinding& finding)
{
    // Unsure first: a value the landmarks disagree on may stand where the
    // positions take it and still be the wrong line.
    if (finding.unsure) {
        return MarkAgreement::Unsure;
    }
    // Moved to another line or given other bounds both count as found elsewhere, whichever one
    // caused it.
    return finding.moved || finding.reBounded ? MarkAgreement::FoundElsewhere : MarkAgreement::AsPositioned;
}

std::u16string_view MeaningOf(MarkAgreement agreement)
{
    switch (agreement) {
    case MarkAgreement::AsPositioned:
        return kMarkAsPositioned;
    case MarkAgreement::FoundElsewhere:
        return kMarkFoundElsewhere;
    case MarkAgreement::Unsure:
        // Unsure leaves the switch so that every path reaches the one return below.
        break;
    }
    return kMarkUnsure;
}

} // namespace

ValueMarking MarkReading(const LandmarkReading& reading, const MarkerSet& markers)
{
    ValueMarking marking;
    for (std::size_t field = 0; field < reading.findings.size(); ++field) {
        const FieldFinding& finding = reading.findings[field];
        const std::u16string_view name = MarkerName(markers[field]);
        if (finding.defined && !finding.found) {
            // The first missing field brings the kFieldsNotInMail prefix and later ones a 、, so
            // missing 氏名 and TEL give the prefix, then 氏名、TEL.
            marking.missingFields += marking.missingFields.empty() ? kFieldsNotInMail : u"、";
            marking.missingFields += name;
        }
        // A field that was not found gets no mark, and neither does a found field whose value is
        // empty.
        if (!finding.found || reading.values[field].empty()) {
            continue;
        }
        const MarkAgreement agreement = AgreementOf(finding);
        marking.marks.push_back({field, static_cast<std::size_t>(finding.mailLine - 1),
                                 static_cast<std::size_t>(finding.start), reading.values[field].size(),
                                 agreement, MarkToolTip(name, MeaningOf(agreement))});
    }
    return marking;
}

ValueMarking MarkValues(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                        const MarkerSet& markers)
{
    // No lines and one empty line both count as an empty mail: no reading is made and the result
    // has no marks and no missing fields.
    if (mailLines.empty() || (mailLines.size() == 1 && mailLines.front().empty())) {
        return {};
    }
    return MarkReading(ReadByLandmarks(mailLines, pattern, markers), markers);
}

} // namespace quilla
