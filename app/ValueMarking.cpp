#include "app/ValueMarking.h"

#include "app/UserTexts.h"
#include "core/LandmarkReading.h"

namespace quilla {

ValueMarking MarkValues(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                        const MarkerSet& markers)
{
    ValueMarking marking;
    if (mailLines.empty() || (mailLines.size() == 1 && mailLines.front().empty())) {
        return marking;
    }
    const LandmarkReading reading = ReadByLandmarks(mailLines, pattern, markers);
    for (std::size_t field = 0; field < reading.findings.size(); ++field) {
        const FieldFinding& finding = reading.findings[field];
        const std::u16string_view name = MarkerName(markers[field]);
        if (finding.defined && !finding.found) {
            marking.missingFields += marking.missingFields.empty() ? kFieldsNotInMail : u"、";
            marking.missingFields += name;
        }
        if (!finding.found || reading.values[field].empty()) {
            continue;
        }
        const MarkAgreement agreement =
            finding.moved || finding.reBounded ? MarkAgreement::FoundElsewhere : MarkAgreement::AsPositioned;
        marking.marks.push_back({field, static_cast<std::size_t>(finding.mailLine - 1),
                                 static_cast<std::size_t>(finding.start), reading.values[field].size(),
                                 agreement, std::u16string(name)});
    }
    return marking;
}

} // namespace quilla
