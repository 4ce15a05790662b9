#include "app/ReadingDifferences.h"

#include "app/UserTexts.h"

namespace quilla {

namespace {

constexpr std::size_t kListed = 5;
constexpr std::size_t kShownLength = 20;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The value, shortened to kShownLength units with an ellipsis, never between
// the two halves of a character outside the Basic Multilingual Plane.
std::u16string Quoted(std::u16string_view value)
{
    if (value.size() <= kShownLength) {
        return QuotedValue(value);
    }
    std::size_t kept = kShownLength - 1;
    if (IsHighSurrogate(value[kept - 1])) {
        --kept;
    }
    return QuotedValue(std::u16string(value.substr(0, kept)) + u'…');
}

} // namespace

std::vector<std::u16string> DescribeDifferences(const LandmarkReading& reading, const FieldValues& positional,
                                                const MarkerSet& markers)
{
    std::vector<std::u16string> lines;
    for (std::size_t field = 0; field < positional.size(); ++field) {
        const FieldFinding& finding = reading.findings[field];
        const std::u16string& value = reading.values[field];
        if (!finding.defined || value == positional[field]) {
            continue;
        }
        std::u16string line(MarkerName(markers[field]));
        line += u": ";
        if (!finding.found) {
            line += kFieldNotInMail;
        } else if (finding.moved) {
            line += FieldMovedText(finding.patternLine, finding.mailLine, Quoted(value));
        } else {
            line += FieldReboundedText(Quoted(value), Quoted(positional[field]));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::u16string ReadingsQuestion(const std::vector<std::u16string>& differences)
{
    std::u16string text(kReadingsDiffer);
    for (std::size_t index = 0; index < differences.size() && index < kListed; ++index) {
        text += u"\r\n　" + differences[index];
    }
    if (differences.size() > kListed) {
        text += u"\r\n　" + MoreFieldsText(static_cast<std::int64_t>(differences.size() - kListed));
    }
    text += u"\r\n\r\n";
    text += kReadingsChoice;
    return text;
}

} // namespace quilla
