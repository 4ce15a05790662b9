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
//   looks at each mail line at most once, counting the keys found on it once
//   for the whole mail (the pattern line of the same text, the lead-ins it
//   begins with). Unbounded, the depth is limited only by the pattern's
//   length (each level pairs at least one pattern line), and a mail whose
//   lines repeat in a chain (a b a c b d c ...) takes a level, and a pass over
//   most of the mail, for every pattern line. Four levels keep the cost at
//   four passes: the whole mail, the stretches between its unique headings,
//   the blocks between the landmarks found inside a stretch, and the lines
//   between those. That finds a label that repeats in the mail but stands
//   once between the landmarks around it (a "お名前：" in both the orderer's
//   and the recipient's block, a separator under every heading) when those
//   landmarks are found within three levels.

#include "core/LineAlignment.h"

#include "core/TextLines.h"

#include <algorithm>
#include <compare>
#include <string_view>
#include <utility>

namespace quilla {

namespace {

constexpr int kLevels = 4; // why four: at the top of this file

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

// What a line can be found by: an unmarked line's text, blanks at the end
// left out, or a marked line's lead-in.
struct Key
{
    std::u16string_view text;
    bool leadIn = false;

    auto operator<=>(const Key&) const = default;
};

constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

class Aligner
{
public:
    // Numbers the pattern's keys, and finds once which of them each mail line
    // has, so that each level of the alignment only counts numbers.
    Aligner(const std::vector<PatternLineShape>& pattern, const std::vector<std::u16string_view>& mail)
        : patternKeys_(pattern.size(), kNoKey)
    {
        std::vector<std::pair<Key, std::size_t>> lines; // each key with a line of the pattern
        for (std::size_t line = 0; line < pattern.size(); ++line) {
            const PatternLineShape& shape = pattern[line];
            const Key key{shape.IsMarked() ? shape.LeadIn() : TrimEnd(shape.text), shape.IsMarked()};
            if (HasInk(key.text)) {
                lines.emplace_back(key, line);
            }
        }
        std::sort(lines.begin(), lines.end());
        for (const auto& [key, line] : lines) {
            if (keys_.empty() || keys_.back() != key) {
                keys_.push_back(key);
            }
            patternKeys_[line] = keys_.size() - 1;
        }
        // The keys by their first unit, to try on a mail line only those
        // that begin as it does.
        std::vector<std::pair<char16_t, std::size_t>> byFirst;
        for (std::size_t index = 0; index < keys_.size(); ++index) {
            byFirst.emplace_back(keys_[index].text.front(), index);
        }
        std::sort(byFirst.begin(), byFirst.end());
        mailKeysStart_.reserve(mail.size() + 1);
        for (const std::u16string_view text : mail) {
            mailKeysStart_.push_back(mailKeys_.size());
            if (text.empty()) {
                continue;
            }
            const std::u16string_view trimmed = TrimEnd(text);
            for (auto entry = std::lower_bound(byFirst.begin(), byFirst.end(),
                                               std::pair{text.front(), std::size_t{0}});
                 entry != byFirst.end() && entry->first == text.front(); ++entry) {
                const Key& key = keys_[entry->second];
                if (key.leadIn ? text.starts_with(key.text) : trimmed == key.text) {
                    mailKeys_.push_back(entry->second);
                }
            }
        }
        mailKeysStart_.push_back(mailKeys_.size());
        sightings_.resize(keys_.size());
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
    std::vector<LinePair> UniquePairs(std::size_t p0, std::size_t p1, std::size_t m0, std::size_t m1)
    {
        std::fill(sightings_.begin(), sightings_.end(), Sightings{});
        bool anyKey = false;
        for (std::size_t line = p0; line < p1; ++line) {
            if (const std::size_t key = patternKeys_[line]; key != kNoKey) {
                ++sightings_[key].patternCount;
                sightings_[key].pattern = line;
                anyKey = true;
            }
        }
        if (!anyKey) {
            return {};
        }
        // Keys of no pattern line in the range are counted too, and never used.
        for (std::size_t line = m0; line < m1; ++line) {
            for (std::size_t at = mailKeysStart_[line]; at < mailKeysStart_[line + 1]; ++at) {
                ++sightings_[mailKeys_[at]].mailCount;
                sightings_[mailKeys_[at]].mail = line;
            }
        }
        std::vector<LinePair> unique;
        for (const Sightings& seen : sightings_) {
            if (seen.patternCount == 1 && seen.mailCount == 1) {
                unique.push_back({seen.pattern, seen.mail});
            }
        }
        std::sort(unique.begin(), unique.end(),
                  [](const LinePair& left, const LinePair& right) { return left.pattern < right.pattern; });
        return unique;
    }

    std::vector<Key> keys_;                  // each key of the pattern once
    std::vector<std::size_t> patternKeys_;   // per pattern line, its key, or kNoKey
    std::vector<std::size_t> mailKeys_;      // the keys of each mail line in turn ...
    std::vector<std::size_t> mailKeysStart_; // ... from here, per mail line, and one past the last
    std::vector<Sightings> sightings_;       // per key, in the range at hand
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
