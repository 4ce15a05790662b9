#include "core/LandmarkReading.h"

#include "core/LineAlignment.h"
#include "core/LinePlacement.h"
#include "core/ReadingView.h"
#include "core/TextLines.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quilla {

namespace {

// The longest leading part of a fixed text tried when the whole is not found.
constexpr std::size_t kLongestPart = 16;

// Where, from `from` on, the fixed text `stop` begins in `text`, or failing
// that the longest of its leading parts (of up to kLongestPart characters, down
// to one that is not blank: a blank alone stands inside many values); and how
// long the part found is.
std::optional<std::pair<std::size_t, std::size_t>> FindStop(std::u16string_view text, std::size_t from,
                                                            std::u16string_view stop)
{
    if (const std::size_t hit = text.find(stop, from); hit != std::u16string_view::npos) {
        return std::make_pair(hit, stop.size());
    }
    for (std::size_t length = std::min(stop.size() - 1, kLongestPart); length > 0; --length) {
        const std::u16string_view part = stop.substr(0, length);
        if (!HasInk(part)) {
            break;
        }
        if (const std::size_t hit = text.find(part, from); hit != std::u16string_view::npos) {
            return std::make_pair(hit, length);
        }
    }
    return std::nullopt;
}

// Cuts the values of the markers of `shape` out of `text`, what the view reads
// of mail line `line`, which begins `offset` units into it.
void CutLine(const PatternLineShape& shape, std::u16string_view text, std::u16string_view line,
             std::size_t offset, const PatternState& pattern, LandmarkReading& reading)
{
    std::size_t at = text.starts_with(shape.LeadIn()) ? shape.LeadIn().size() : 0;
    for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
        const std::size_t field = shape.slots[slot].field;
        const std::u16string_view stop = shape.FixedAfter(slot);
        const bool last = slot + 1 == shape.slots.size();
        std::u16string value;
        std::size_t start = at;
        if (const auto found = stop.empty() ? std::nullopt : FindStop(text, at, stop)) {
            value = std::u16string(text.substr(at, found->first - at));
            at = found->first + found->second;
        } else if (stop.empty() && last) {
            value = std::u16string(text.substr(at));
            at = text.size();
        } else {
            // The positions, counted from where the view's line begins, as
            // the shape's are from where the pattern's does.
            const std::size_t column = shape.slots[slot].start;
            value = std::u16string(
                CutAtPosition(text, static_cast<std::int32_t>(column + 1), pattern.FieldTrail[field]));
            start = std::min(text.size(), column);
            at = start + value.size();
        }
        FieldFinding& finding = reading.findings[field];
        finding.start = static_cast<std::int32_t>(offset + start);
        finding.reBounded =
            value != CutAtPosition(line, pattern.FieldColumn[field], pattern.FieldTrail[field]);
        reading.values[field] = std::move(value);
    }
}

} // namespace

LandmarkReading ReadByLandmarks(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                                const MarkerSet& markers)
{
    ReadingView view = WholeLinesView(mailLines, ShapePatternLines(pattern, markers));
    std::vector<LinePair> pairs = AlignLandmarks(view.shapes, view.lines);
    // A mail with quoted lines is aligned once more without its quote
    // prefixes (one more pass of the same cost); the reading that finds more
    // landmarks is kept, the mail as it is when both find as many, so that a
    // mail of the sample's own shape reads as it always has.
    if (std::optional<ReadingView> unquoted = UnquotedView(mailLines, view.shapes)) {
        std::vector<LinePair> unquotedPairs = AlignLandmarks(unquoted->shapes, unquoted->lines);
        if (unquotedPairs.size() > pairs.size()) {
            view = std::move(*unquoted);
            pairs = std::move(unquotedPairs);
        }
    }
    const std::vector<PlacedLine> placed = PlaceMarkedLines(view, pairs);

    LandmarkReading reading;
    reading.unquoted = view.unquoted;
    for (std::size_t line = 0; line < view.shapes.size(); ++line) {
        const PatternLineShape& shape = view.shapes[line];
        const std::size_t mailLine = placed[line].mail;
        for (const MarkerSlot& slot : shape.slots) {
            FieldFinding& finding = reading.findings[slot.field];
            finding.defined = true;
            finding.patternLine = static_cast<std::int32_t>(line + 1);
            finding.found = mailLine != kNoLine;
            finding.mailLine = finding.found ? static_cast<std::int32_t>(mailLine + 1) : 0;
            finding.moved = finding.found && mailLine != line;
            finding.unsure = finding.found && placed[line].unsure;
        }
        if (mailLine != kNoLine) {
            CutLine(shape, view.lines[mailLine], mailLines[mailLine], view.Offset(mailLine), pattern,
                    reading);
        }
    }
    return reading;
}

} // namespace quilla
