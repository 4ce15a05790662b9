// The alignment is patience diff (as git's xdiff/xpatience.c does it) between
// the pattern's lines and the mail's, with these differences:
//
// - What makes two lines the same. An unmarked pattern line pairs with a mail
//   line of the same text, blanks at the end of either left out; a marked line
//   pairs with a mail line that begins with its lead-in, the fixed text before
//   its first marker, since the values after it differ from mail to mail. A
//   line or lead-in of blanks alone pairs with nothing.
// - The steps are patience diff's. In the range at hand, a line (or lead-in)
//   that stands exactly once in the pattern and exactly once in the mail is a
//   landmark pair; of these pairs, taken in pattern order, the longest run
//   whose mail lines rise too is kept (patience sorting, O(k log k) for k
//   pairs); then the same is done in each gap the kept pairs leave, before the
//   first and after the last, where a line that repeats in the whole mail may
//   stand once.
// - No fallback. xpatience.c hands a range without a unique line to Myers'
//   diff; here its lines stay unpaired. The landmark reading places the marked
//   ones by their lead-ins or by their distance from the landmark before
//   (LandmarkReading.cpp); unmarked lines need no place.
// - A bounded depth: the recursion ends in a range without a landmark pair and
//   after kLevels levels. The gaps of one level do not overlap, so a level
//   looks at each mail line at most once (trying each of the range's lead-ins
//   on it). Unbounded, the depth is limited only by the pattern's length (each
//   level pairs at least one pattern line), and a mail whose lines repeat in a
//   chain (a b a c b d c ...) takes a level, and a pass over most of the mail,
//   for every pattern line. Four levels keep the cost at four passes: the
//   whole mail, the stretches between its unique headings, the blocks between
//   the landmarks found inside a stretch, and the lines between those. That
//   finds a label that repeats in the mail but stands once between the
//   landmarks around it (a "お名前：" in both the orderer's and the
//   recipient's block, a separator under every heading) when those landmarks
//   are found within three levels.

#include "core/LineAlignment.h"

#include "core/TextLines.h"

#include <algorithm>
#include <bitset>
#include <string_view>
#include <unordered_map>

namespace quilla {

namespace {

constexpr int kLevels = 4;              // why four: at the top of this file
constexpr std::size_t kUnits = 0x10000; // every UTF-16 code unit

// A landmark of the range: how often it stands on each side, and where last.
struct Sightings
{
    std::size_t patternCount = 0;
    std::size_t pattern = 0;
    std::size_t mailCount = 0;
    std::size_t mail = 0;
};

// The longest run of pairs (sorted by pattern line) whose mail lines rise too.
std::vector<LinePair> LongestRisingRun(const std::vector<LinePair>& pairs)
{
    std::vector<std::size_t> tails; // per run length, the pair that ends the best such run
    std::vector<std::size_t> before(pairs.size());
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        const auto place =
            std::lower_bound(tails.begin(), tails.end(), pairs[index].mail,
                             [&](std::size_t tail, std::size_t mail) { return pairs[tail].mail < mail; });
        before[index] = place == tails.begin() ? pairs.size() : *(place - 1);
        if (place == tails.end()) {
            tails.push_back(index);
        } else {
            *place = index;
        }
    }
    std::vector<LinePair> run;
    for (std::size_t index = tails.empty() ? pairs.size() : tails.back(); index < pairs.size();
         index = before[index]) {
        run.push_back(pairs[index]);
    }
    std::reverse(run.begin(), run.end());
    return run;
}

class Aligner
{
public:
    Aligner(const std::vector<PatternLineShape>& pattern, const std::vector<std::u16string_view>& mail)
        : pattern_(pattern), mail_(mail)
    {
    }

    // Pairs pattern lines [p0, p1) with mail lines [m0, m1), into `pairs`.
    void Align(std::size_t p0, std::size_t p1, std::size_t m0, std::size_t m1, int level)
    {
        if (p0 >= p1 || m0 >= m1 || level == 0) {
            return;
        }
        const std::vector<LinePair> run = LongestRisingRun(UniquePairs(p0, p1, m0, m1));
        if (run.empty()) {
            return; // one level down, the same range would give no pair either
        }
        std::size_t pattern = p0;
        std::size_t mail = m0;
        for (const LinePair& pair : run) {
            Align(pattern, pair.pattern, mail, pair.mail, level - 1);
            pairs.push_back(pair);
            pattern = pair.pattern + 1;
            mail = pair.mail + 1;
        }
        Align(pattern, p1, mail, m1, level - 1);
    }

    std::vector<LinePair> pairs;

private:
    std::vector<LinePair> UniquePairs(std::size_t p0, std::size_t p1, std::size_t m0, std::size_t m1) const
    {
        std::unordered_map<std::u16string_view, Sightings> whole; // unmarked lines, by text
        std::unordered_map<std::u16string_view, Sightings> leadIns;
        for (std::size_t line = p0; line < p1; ++line) {
            const PatternLineShape& shape = pattern_[line];
            const std::u16string_view key = shape.IsMarked() ? shape.LeadIn() : TrimEnd(shape.text);
            if (!HasInk(key)) {
                continue;
            }
            Sightings& seen = (shape.IsMarked() ? leadIns : whole)[key];
            ++seen.patternCount;
            seen.pattern = line;
        }
        if (whole.empty() && leadIns.empty()) {
            return {};
        }
        // The units the range's keys begin with: a mail line that begins
        // otherwise (a quoted line, most lines of a long item list) is passed
        // over after one look, before its text is hashed or any lead-in tried.
        std::bitset<kUnits> firsts;
        for (const auto* side : {&whole, &leadIns}) {
            for (const auto& entry : *side) {
                firsts.set(entry.first.front());
            }
        }
        for (std::size_t line = m0; line < m1; ++line) {
            const std::u16string_view text = mail_[line];
            if (text.empty() || !firsts.test(text.front())) {
                continue;
            }
            if (const auto found = whole.find(TrimEnd(text)); found != whole.end()) {
                ++found->second.mailCount;
                found->second.mail = line;
            }
            for (auto& [leadIn, seen] : leadIns) {
                if (text.starts_with(leadIn)) {
                    ++seen.mailCount;
                    seen.mail = line;
                }
            }
        }
        std::vector<LinePair> unique;
        for (const auto* side : {&whole, &leadIns}) {
            for (const auto& [key, seen] : *side) {
                if (seen.patternCount == 1 && seen.mailCount == 1) {
                    unique.push_back({seen.pattern, seen.mail});
                }
            }
        }
        std::sort(unique.begin(), unique.end(),
                  [](const LinePair& left, const LinePair& right) { return left.pattern < right.pattern; });
        return unique;
    }

    const std::vector<PatternLineShape>& pattern_;
    const std::vector<std::u16string_view>& mail_;
};

} // namespace

std::vector<LinePair> AlignLandmarks(const std::vector<PatternLineShape>& pattern,
                                     const std::vector<std::u16string_view>& mail)
{
    Aligner aligner(pattern, mail);
    aligner.Align(0, pattern.size(), 0, mail.size(), kLevels);
    return aligner.pairs;
}

} // namespace quilla
