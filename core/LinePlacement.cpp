#include "core/LinePlacement.h"

#include "core/TextLines.h"

#include <algorithm>
#include <cstdint>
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

    void PlaceRun(std::size_t first, std::size_t last)
    {
        const auto next = After(first);
        const Landmark* above = next == landmarks_.begin() ? nullptr : &*(next - 1);
        const Landmark* below = next == landmarks_.end() ? nullptr : &*next;
        const auto signedLine = [](std::size_t line) { return static_cast<std::int64_t>(line); };
        std::int64_t start = 0;
        bool unsure = false;
        if (above && above->pattern + 1 == first && !shapes_[above->pattern].IsMarked()) {
            start = signedLine(above->mail) + 1; // the label line above is the run's own landmark
        } else {
            const LinePair from = above ? LinePair{above->pattern, above->mail} : top_;
            const std::size_t missing = MissingLeadInLines(above ? from.pattern + 1 : from.pattern, first);
            start =
                signedLine(from.mail) + signedLine(first) - signedLine(from.pattern) - signedLine(missing);
            // With no landmark found on either side, only the top of the mail
            // places the run: a mail of another kind, or one changed all over.
            unsure = (above && above->unsure) || missing > 0 || (!above && !below && patternHasLandmarks_);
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
            at = landmarks_.insert(at, Landmark{line, mail, unsure}) + 1;
            placed_[line] = {mail, unsure};
        }
    }

    const ReadingView& view_;
    const std::vector<PatternLineShape>& shapes_;
    std::vector<PlacedLine> placed_;
    Landmarks landmarks_;
    LinePair top_{0, 0};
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
