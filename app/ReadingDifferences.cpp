#include "app/ReadingDifferences.h"

#include "app/UserTexts.h"

namespace quilla {

namespace {

constexpr std::size_t kListed = 5;
constexpr std::size_t kShownLength = 20;

std::u16string Quoted(std::u16string_view value)
{
    std::u16string shown(value.substr(0, value.size() > kShownLength ? kShownLength - 1 : value.size()));
    if (value.size() > kShownLength) {
        shown += u'…';
    }
    return u"「" + shown + u"」";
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
            line += DecimalText(finding.patternLine) + u"行目ではなく" + DecimalText(finding.mailLine) +
                    u"行目の" + Quoted(value);
        } else {
            line += Quoted(value) + u"（位置どおりでは" + Quoted(positional[field]) + u"）";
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
        text +=
            u"\r\n　ほか" + DecimalText(static_cast<std::int64_t>(differences.size() - kListed)) + u"項目";
    }
    text += u"\r\n\r\n";
    text += kReadingsChoice;
    return text;
}

} // namespace quilla
