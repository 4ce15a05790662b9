/*
 * Tells an mbox separator line from body text by its whole shape, and counts the mails in an mbox
 * buffer. IsMboxSeparatorLine checks the "From " prefix and the length, splits the rest into
 * words, and tests them in order as sender, weekday, month, day, time, year and an optional zone.
 * CountMboxMails walks the buffer line by line, remembering whether a mail is open and whether the
 * previous line was empty.
 */
#include "core/MboxSeparator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace quilla {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), IsDigit);
}

template <std::size_t N> bool IsOneOf(std::string_view word, const std::array<std::string_view, N>& names)
{
    return std::find(names.begin(), names.end(), word) != names.end();
}

constexpr std::array<std::string_view, 7> kWeekdays{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool IsDay(std::string_view word)
{
    if (!AllDigits(word) || word.size() > 2) {
        return false;
    }
    // One or two digits read as a number: "3" gives 3, "07" gives 7, and "32" fails the range
    // check.
    const int day = word.size() == 1 ? word[0] - '0' : (word[0] - '0') * 10 + (word[1] - '0');
    return day >= 1 && day <= 31;
}

// hh:mm or hh:mm:ss
bool IsTime(std::string_view word)
{
    const auto twoDigits = [&](std::size_t at) { return IsDigit(word[at]) && IsDigit(word[at + 1]); };
    // Length 5 is hh:mm and 8 is hh:mm:ss; checking it first keeps every index that twoDigits
    // reads in range.
    if (word.size() != 5 && word.size() != 8) {
        return false;
    }
    if (!twoDigits(0) || word[2] != ':' || !twoDigits(3)) {
        return false;
    }
    return word.size() == 5 || (word[5] == ':' && twoDigits(6));
}

bool IsYear(std::string_view word)
{
    return word.size() == 4 && AllDigits(word);
}

// "+0900", "-0500", or a zone's letters ("JST", "UTC", "PDT").
bool IsZone(std::string_view word)
{
    if (word.size() == 5 && (word[0] == '+' || word[0] == '-')) {
        return AllDigits(word.substr(1));
    }
    // Otherwise the zone is one to five capital letters; "+09a0" was already rejected by the
    // signed branch above.
    return word.size() >= 1 && word.size() <= 5 &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// At most nine words, so that a long body line is given up on early.
std::vector<std::string_view> Words(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    // The caller rejects lines of eight or more words, so collecting nine words is enough to
    // decide.
    while (at < text.size() && words.size() < 9) {
        while (at < text.size() && IsBlank(text[at])) {
            ++at;
        }
        std::size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) {
            ++end;
        }
        if (end > at) {
            words.push_back(text.substr(at, end - at));
        }
        at = end;
    }
    return words;
}

} // namespace

bool IsMboxSeparatorLine(std::string_view line)
{
    constexpr std::string_view kFrom = "From ";
    if (line.substr(0, kFrom.size()) != kFrom) {
        return false;
    }
    // Line ends are dropped before the length check and the split, so in a CRLF line the year is
    // not read with a trailing "\r".
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.remove_suffix(1);
    }
    if (line.size() > kLongestSeparatorLine) {
        return false;
    }
    // The sender follows the one space right after "From".
    const std::string_view rest = line.substr(kFrom.size());
    if (rest.empty() || IsBlank(rest[0])) {
        return false;
    }
    const std::vector<std::string_view> words = Words(rest);
    // sender weekday month day time, then the year with at most one zone
    if (words.size() < 6 || words.size() > 7) {
        return false;
    }
    if (!IsOneOf(words[1], kWeekdays) || !IsOneOf(words[2], kMonths) || !IsDay(words[3]) ||
        !IsTime(words[4])) {
        return false;
    }
    if (words.size() == 6) {
        return IsYear(words[5]);
    }
    // With seven words the zone may stand after the year or before it, as Google's export writes
    // it; both orders are tried.
    return (IsYear(words[5]) && IsZone(words[6])) || (IsZone(words[5]) && IsYear(words[6]));
}

std::size_t CountMboxMails(std::string_view bytes)
{
    std::size_t mails = 0;
    bool mailOpen = false;
    bool previousLineEmpty = true; // the start counts as after an empty line
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const bool wholeLine = end != std::string_view::npos;
        const std::string_view line = bytes.substr(0, wholeLine ? end + 1 : bytes.size());
        bytes.remove_prefix(line.size());
        const bool emptyLine = line == "\n" || line == "\r\n";
        // A mail begins at a whole-line separator at the start or after an empty line, or at the
        // first non-empty line while none is open. So text before the first separator counts once,
        // and leading empty lines count as none. A last line without "\n" never begins a mail by
        // the separator test.
        if ((wholeLine && previousLineEmpty && IsMboxSeparatorLine(line)) || (!mailOpen && !emptyLine)) {
            ++mails;
            mailOpen = true;
        }
        previousLineEmpty = emptyLine;
    }
    return mails;
}

} // namespace quilla
