#include "core/LandmarkReading.h"

#include "core/LineAlignment.h"
#include "core/PatternLandmarks.h"
#include "core/TextLines.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace quilla {

namespace {

constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

std::size_t Distance(std::size_t left, std::size_t right)
{
    return left > right ? left - right : right - left;
}

// Where the mail line of marked pattern line `line` is, between the landmark
// pairs `before` and `after` (either may be missing), or kNotFound.
std::size_t PlaceMarkedLine(const PatternLineShape& shape, std::size_t line,
                            const std::optional<LinePair>& before, const std::optional<LinePair>& after,
                            const std::vector<std::u16string>& mail)
{
    // Where the line stands if the part of the form around it kept its shape.
    const std::size_t expected = before ? before->mail + (line - before->pattern) : line;
    const std::size_t from = before ? before->mail + 1 : 0;
    const std::size_t to = after ? after->mail : mail.size();
    const std::u16string_view leadIn = shape.LeadIn();
    if (!HasInk(leadIn)) {
        return expected >= from && expected < to ? expected : kNotFound;
    }
    std::size_t best = kNotFound;
    for (std::size_t candidate = from; candidate < to; ++candidate) {
        if (std::u16string_view(mail[candidate]).starts_with(leadIn) &&
            (best == kNotFound || Distance(candidate, expected) < Distance(best, expected))) {
            best = candidate;
        }
    }
    return best;
}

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

// Cuts the values of the markers of `shape` out of mail line `text`.
void CutLine(const PatternLineShape& shape, std::u16string_view text, const PatternState& pattern,
             LandmarkReading& reading)
{
    std::size_t at = text.starts_with(shape.LeadIn()) ? shape.LeadIn().size() : 0;
    for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
        const std::size_t field = shape.slots[slot].field;
        const std::u16string_view stop = shape.FixedAfter(slot);
        const bool last = slot + 1 == shape.slots.size();
        const std::u16string_view positional =
            CutAtPosition(text, pattern.FieldColumn[field], pattern.FieldTrail[field]);
        std::u16string value;
        std::size_t start = at;
        if (const auto found = stop.empty() ? std::nullopt : FindStop(text, at, stop)) {
            value = std::u16string(text.substr(at, found->first - at));
            at = found->first + found->second;
        } else if (stop.empty() && last) {
            value = std::u16string(text.substr(at));
            at = text.size();
        } else {
            value = std::u16string(positional);
            start = std::min(text.size(), static_cast<std::size_t>(pattern.FieldColumn[field] - 1));
            at = start + value.size();
        }
        reading.findings[field].start = static_cast<std::int32_t>(start);
        reading.findings[field].reBounded = value != positional;
        reading.values[field] = std::move(value);
    }
}

} // namespace

LandmarkReading ReadByLandmarks(const std::vector<std::u16string>& mailLines, const PatternState& pattern,
                                const MarkerSet& markers)
{
    LandmarkReading reading;
    const std::vector<PatternLineShape> shapes = ShapePatternLines(pattern, markers);
    std::vector<LinePair> landmarks = AlignLandmarks(shapes, mailLines);

    for (std::size_t line = 0; line < shapes.size(); ++line) {
        const PatternLineShape& shape = shapes[line];
        if (!shape.IsMarked()) {
            continue;
        }
        // The landmarks around the line; a marked line placed becomes one.
        const auto next =
            std::lower_bound(landmarks.begin(), landmarks.end(), line,
                             [](const LinePair& pair, std::size_t at) { return pair.pattern < at; });
        std::size_t mailLine = kNotFound;
        if (next != landmarks.end() && next->pattern == line) {
            mailLine = next->mail;
        } else {
            const std::optional<LinePair> before =
                next == landmarks.begin() ? std::nullopt : std::optional<LinePair>(*(next - 1));
            const std::optional<LinePair> after =
                next == landmarks.end() ? std::nullopt : std::optional<LinePair>(*next);
            mailLine = PlaceMarkedLine(shape, line, before, after, mailLines);
            if (mailLine != kNotFound) {
                landmarks.insert(next, LinePair{line, mailLine});
            }
        }
        for (const MarkerSlot& slot : shape.slots) {
            FieldFinding& finding = reading.findings[slot.field];
            finding.defined = true;
            finding.patternLine = static_cast<std::int32_t>(line + 1);
            finding.found = mailLine != kNotFound;
            finding.mailLine = finding.found ? static_cast<std::int32_t>(mailLine + 1) : 0;
            finding.moved = finding.found && mailLine != line;
        }
        if (mailLine != kNotFound) {
            CutLine(shape, mailLines[mailLine], pattern, reading);
        }
    }
    return reading;
}

} // namespace quilla
