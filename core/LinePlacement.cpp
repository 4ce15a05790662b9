#include "core/LinePlacement.h"

#include "core/TextLines.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quilla {

namespace {

std::size_t Distance(std::size_t left, std::size_t right)
{
    return left > right ? left - right : right - left;
}

// A pattern line and the mail line it stands on, as far as the reading knows.
struct Landmark
{
    std::size_t pattern;
    std::size_t mail;
    bool unsure;
};

// A quote prefix without its spaces: "> > " and "> >" (on an empty line)
// quote as deeply.
std::u16string_view QuoteMarks(std::u16string_view prefix)
{
    while (!prefix.empty() && prefix.back() == u' ') {
        prefix.remove_suffix(1);
    }
    return prefix;
}

bool HasLeadIn(const PatternLineShape& shape)
{
    return shape.IsMarked() && HasInk(shape.LeadIn());
}

class Placement
{
public:
    Placement(const ReadingView& view, const std::vector<LinePair>& pairs)
        : view_(view), shapes_(view.shapes), placed_(view.shapes.size())
    {
        landmarks_.reserve(pairs.size());
        for (const LinePair& pair : pairs) {
            landmarks_.push_back({pair.pattern, pair.mail, false});
            placed_[pair.pattern].mail = pair.mail;
        }
        top_ = BodyTop();
        formEnd_ = FormEnd();
        patternHasLandmarks_ = std::any_of(shapes_.begin(), shapes_.end(), [](const PatternLineShape& shape) {
            return shape.IsMarked() ? HasLeadIn(shape) : HasInk(shape.text);
        });
    }

    // Each line looks at the mail between the landmarks around it: for a
    // given pattern, linear in the mail's size.
    void PlaceLinesWithLeadIns()
    {
        for (std::size_t line = 0; line < shapes_.size(); ++line) {
            if (!HasLeadIn(shapes_[line]) || placed_[line].mail != kNoLine) {
                continue;
            }
            const auto next = After(line);
            const Landmark* before = next == landmarks_.begin() ? nullptr : &*(next - 1);
            const std::size_t expected =
                before ? before->mail + (line - before->pattern) : top_.mail + (line - top_.pattern);
            const std::size_t from = before ? before->mail + 1 : 0;
            const std::size_t to = next == landmarks_.end() ? view_.lines.size() : next->mail;
            const std::u16string_view leadIn = shapes_[line].LeadIn();
            std::size_t best = kNoLine;
            for (std::size_t candidate = from; candidate < to; ++candidate) {
                if (view_.lines[candidate].starts_with(leadIn) &&
                    (best == kNoLine || Distance(candidate, expected) < Distance(best, expected))) {
                    best = candidate;
                }
            }
            if (best != kNoLine) {
                Place(next, line, best, false);
            }
        }
    }

    // A second pass, once every line with a lead-in that can be found is a
    // landmark, so that a run has the landmark below it as well as above.
    void PlaceLinesWithoutLeadIns()
    {
        std::size_t line = 0;
        while (line < shapes_.size()) {
            if (!shapes_[line].IsMarked() || HasLeadIn(shapes_[line])) {
                ++line;
                continue;
            }
            std::size_t last = line;
            while (last + 1 < shapes_.size() && shapes_[last + 1].IsMarked() &&
                   !HasLeadIn(shapes_[last + 1])) {
                ++last;
            }
            PlaceRun(line, last);
            line = last + 1;
        }
    }

    std::vector<PlacedLine> Placed() && { return std::move(placed_); }

private:
    using Landmarks = std::vector<Landmark>;

    Landmarks::iterator After(std::size_t line)
    {
        return std::lower_bound(
            landmarks_.begin(), landmarks_.end(), line,
            [](const Landmark& landmark, std::size_t at) { return landmark.pattern < at; });
    }

    void Place(Landmarks::iterator at, std::size_t line, std::size_t mail, bool unsure)
    {
        landmarks_.insert(at, Landmark{line, mail, unsure});
        placed_[line] = {mail, unsure};
    }

    // The top of the mail's body: where the pattern's first line with text
    // stands when no landmark is above it. The mail's first line, unless the
    // mail holds the form under header blocks or inside a quoted block, above
    // its first landmark: then the first line with text after those.
    LinePair BodyTop() const
    {
        const std::size_t firstLandmark = landmarks_.empty() ? view_.lines.size() : landmarks_.front().mail;
        std::size_t top = 0;
        bool moved = false;
        if (view_.unquoted && firstLandmark < view_.lines.size() && view_.Offset(firstLandmark) > 0) {
            // The quoted block: the lines quoted as deeply, and empty lines.
            const std::u16string_view marks = QuoteMarks(view_.quotes[firstLandmark]);
            top = firstLandmark;
            while (top > 0 && (QuoteMarks(view_.quotes[top - 1]) == marks ||
                               (view_.quotes[top - 1].empty() && view_.lines[top - 1].empty()))) {
                --top;
            }
            moved = true;
        }
        for (const LineRange& block : view_.headerBlocks) {
            if (block.end <= firstLandmark && block.end > top) {
                top = block.end;
                moved = true;
            }
        }
        if (!moved) {
            return {0, 0};
        }
        while (top < firstLandmark && !HasInk(view_.lines[top])) {
            ++top;
        }
        std::size_t patternTop = 0;
        while (patternTop < shapes_.size() && !shapes_[patternTop].IsMarked() &&
               !HasInk(shapes_[patternTop].text)) {
            ++patternTop;
        }
        return {patternTop, top};
    }

    // Whether mail line `mail` is the pattern's fixed line after the run
    // that ends at `last`: the run stops there.
    bool IsLineAfterRun(std::size_t last, std::size_t mail) const
    {
        if (last + 1 >= shapes_.size()) {
            return false;
        }
        const PatternLineShape& after = shapes_[last + 1];
        const std::u16string_view text = view_.lines[mail];
        if (after.IsMarked()) {
            return HasInk(after.LeadIn()) && text.starts_with(after.LeadIn());
        }
        return HasInk(after.text) && TrimEnd(text) == TrimEnd(after.text);
    }

    // How many lines with a lead-in between pattern lines `from` and `to`
    // were not found: most likely the customer left them out, so a distance
    // that counts them would be as many lines off.
    std::size_t MissingLeadInLines(std::size_t from, std::size_t to) const
    {
        std::size_t missing = 0;
        for (std::size_t line = from; line < to; ++line) {
            missing += HasLeadIn(shapes_[line]) && placed_[line].mail == kNoLine ? 1 : 0;
        }
        return missing;
    }

    // How many lines with ink pattern lines [begin, line) give in a mail of
    // the form: its lines with text and its marked lines, which hold a value,
    // but not a line with a lead-in that was not found.
    std::size_t InkedPatternLines(std::size_t begin, std::size_t line) const
    {
        std::size_t inked = 0;
        for (std::size_t at = begin; at < line; ++at) {
            const bool leftOut = HasLeadIn(shapes_[at]) && placed_[at].mail == kNoLine;
            inked += (shapes_[at].IsMarked() || HasInk(shapes_[at].text)) && !leftOut ? 1 : 0;
        }
        return inked;
    }

    // The end of the form on both sides, after its last line with ink: what
    // a stretch without a landmark below runs up to.
    LinePair FormEnd() const
    {
        LinePair end{shapes_.size(), view_.lines.size()};
        while (end.pattern > 0 && !shapes_[end.pattern - 1].IsMarked() &&
               !HasInk(shapes_[end.pattern - 1].text)) {
            --end.pattern;
        }
        while (end.mail > 0 && !HasInk(view_.lines[end.mail - 1])) {
            --end.mail;
        }
        return end;
    }

    // Whether the mail's lines of the stretch [begin, end) are more than the
    // pattern's, the lines counted as left out aside.
    bool LongerThanThePattern(const LinePair& begin, const LinePair& end) const
    {
        if (end.pattern < begin.pattern || end.mail < begin.mail) {
            return false;
        }
        const std::size_t patternLines =
            end.pattern - begin.pattern - MissingLeadInLines(begin.pattern, end.pattern);
        return end.mail - begin.mail > patternLines;
    }

    // The mail lines with ink of the stretch [begin, end), when the mail
    // spaces it out with blank lines the pattern's has not (a mail program
    // that puts an empty line after every line, as Outlook does when it turns
    // a mail's HTML into text): it is longer than the pattern's, yet holds no
    // more lines with ink. A person reads such a stretch by its lines with
    // ink, and so is it read. A stretch of the sample's shape is never spaced
    // out.
    std::optional<std::vector<std::size_t>> SpacedOutInk(const LinePair& begin, const LinePair& end) const
    {
        if (!LongerThanThePattern(begin, end)) {
            return std::nullopt;
        }
        // Stops at the first line with ink more than the pattern's, so that
        // a stretch with lines of text the pattern has not costs no more than
        // the pattern's lines.
        const std::size_t most = InkedPatternLines(begin.pattern, end.pattern);
        std::vector<std::size_t> inked;
        for (std::size_t line = begin.mail; line < end.mail; ++line) {
            if (HasInk(view_.lines[line])) {
                if (inked.size() == most) {
                    return std::nullopt;
                }
                inked.push_back(line);
            }
        }
        return inked;
    }

    // A run stands in the stretch from the line after the landmark above it
    // (or the top of the body) up to the landmark below it (or the form's
    // end), on both sides.
    void PlaceRun(std::size_t first, std::size_t last)
    {
        const auto next = After(first);
        const Landmark* above = next == landmarks_.begin() ? nullptr : &*(next - 1);
        const Landmark* below = next == landmarks_.end() ? nullptr : &*next;
        const LinePair begin = above ? LinePair{above->pattern + 1, above->mail + 1} : top_;
        const LinePair end = below ? LinePair{below->pattern, below->mail} : formEnd_;
        const auto inked = SpacedOutInk(begin, end);
        if (inked && PlaceRunOverInk(first, last, begin, end, *inked)) {
            return;
        }
        PlaceRunByLines(first, last, begin, end, inked.has_value());
    }

    // Places a run in a stretch the mail spaces out, counting lines with ink
    // (`inked`, the mail's lines with ink of the stretch) on both sides, as
    // PlaceRunByLines counts lines. False when no line with ink is left for
    // the run's first line: its values were left empty.
    bool PlaceRunOverInk(std::size_t first, std::size_t last, const LinePair& begin, const LinePair& end,
                         const std::vector<std::size_t>& inked)
    {
        const auto next = After(first);
        const Landmark* above = next == landmarks_.begin() ? nullptr : &*(next - 1);
        const Landmark* below = next == landmarks_.end() ? nullptr : &*next;
        const auto signedCount = [](std::size_t count) { return static_cast<std::int64_t>(count); };
        std::int64_t start = signedCount(InkedPatternLines(begin.pattern, first));
        bool unsure = (above && above->unsure) || MissingLeadInLines(begin.pattern, first) > 0 ||
                      (!above && !below && patternHasLandmarks_);
        if (below) {
            // Where the landmark below puts the run's last line.
            const std::int64_t latest = signedCount(inked.size()) -
                                        signedCount(InkedPatternLines(begin.pattern, end.pattern)) +
                                        signedCount(InkedPatternLines(begin.pattern, last));
            if (first == last ? start != latest : start > latest) {
                unsure = true;
                if (!above || below->pattern - last < first - above->pattern) {
                    start = latest; // the nearer landmark places it
                }
            }
        }
        if (start < 0 || start >= signedCount(inked.size())) {
            return false;
        }
        auto at = next;
        for (std::size_t line = first; line <= last && start < signedCount(inked.size()); ++line, ++start) {
            const std::size_t mail = inked[static_cast<std::size_t>(start)];
            if (IsLineAfterRun(last, mail)) {
                break;
            }
            at = landmarks_.insert(at, Landmark{line, mail, unsure}) + 1;
            placed_[line] = {mail, unsure};
        }
        return true;
    }

    // Places a run by counting lines; `unsure` when the stretch is spaced out
    // but the run found no line with ink in it.
    void PlaceRunByLines(std::size_t first, std::size_t last, const LinePair& begin, const LinePair& end,
                         bool unsure)
    {
        const auto next = After(first);
        const Landmark* above = next == landmarks_.begin() ? nullptr : &*(next - 1);
        const Landmark* below = next == landmarks_.end() ? nullptr : &*next;
        const auto signedLine = [](std::size_t line) { return static_cast<std::int64_t>(line); };
        std::int64_t start = 0;
        if (above && above->pattern + 1 == first && !shapes_[above->pattern].IsMarked()) {
            start = signedLine(above->mail) + 1; // the label line above is the run's own landmark
        } else {
            const LinePair from = above ? LinePair{above->pattern, above->mail} : top_;
            const std::size_t missing = MissingLeadInLines(begin.pattern, first);
            start =
                signedLine(from.mail) + signedLine(first) - signedLine(from.pattern) - signedLine(missing);
            // With no landmark found on either side, only the top of the mail
            // places the run: a mail of another kind, or one changed all over.
            unsure = unsure || (above && above->unsure) || missing > 0 ||
                     (!above && !below && patternHasLandmarks_);
            if (below) {
                // The latest line the run can begin on and still leave room
                // for itself and the pattern's lines between it and `below`.
                const std::int64_t latest = signedLine(below->mail) - signedLine(below->pattern - last);
                if (first == last ? start != latest : start > latest) {
                    unsure = true;
                    if (!above || below->pattern - last < first - above->pattern) {
                        start = latest; // the nearer landmark places it
                    }
                }
            }
        }
        // A blank line where the pattern has a value, in a stretch with lines
        // the pattern's has not: the value may well stand on another line.
        const bool longer = LongerThanThePattern(begin, end);
        const std::int64_t lowest = above ? signedLine(above->mail) + 1 : 0;
        const std::int64_t limit = signedLine(below ? below->mail : view_.lines.size());
        auto at = next;
        for (std::size_t line = first; line <= last; ++line, ++start) {
            if (start < lowest || start >= limit) {
                return;
            }
            const auto mail = static_cast<std::size_t>(start);
            if (view_.InHeaderBlock(mail) || IsLineAfterRun(last, mail)) {
                return;
            }
            const bool lineUnsure = unsure || (longer && !HasInk(view_.lines[mail]));
            at = landmarks_.insert(at, Landmark{line, mail, lineUnsure}) + 1;
            placed_[line] = {mail, lineUnsure};
        }
    }

    const ReadingView& view_;
    const std::vector<PatternLineShape>& shapes_;
    std::vector<PlacedLine> placed_;
    Landmarks landmarks_;
    LinePair top_{0, 0};
    LinePair formEnd_{0, 0};
    bool patternHasLandmarks_ = false; // lines that a mail of its form would show
};

} // namespace

std::vector<PlacedLine> PlaceMarkedLines(const ReadingView& view, const std::vector<LinePair>& pairs)
{
    Placement placement(view, pairs);
    placement.PlaceLinesWithLeadIns();
    placement.PlaceLinesWithoutLeadIns();
    return std::move(placement).Placed();
}

} // namespace quilla
