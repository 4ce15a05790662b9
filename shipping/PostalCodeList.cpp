/*
 * Parses the postal code file into a list of places and a list of (code, place index) pairs, then
 * sorts the pairs by code so that Find can binary-search them. Codes on a line are stored as
 * running sums and expanded while parsing. PostalCodesBeside loads one list per program folder
 * under a mutex and keeps it for the rest of the process.
 */
#include "shipping/PostalCodeList.h"

#include "core/Utf8Text.h"
#include "core/WholeFile.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <mutex>

namespace quilla {

namespace {

constexpr std::string_view kFirstLine = "quilla-postal-codes 1";
// The running sum of a line's code steps may not pass this, which keeps every code within seven
// digits.
constexpr std::uint32_t kLastCode = 9999999;

// The text up to `separator` (or the end), taken off `text`.
std::string_view TakeUntil(std::string_view& text, char separator)
{
    const std::size_t end = text.find(separator);
    const std::string_view taken = text.substr(0, end);
    // With no separator left, the whole rest is taken and the text becomes empty, so the caller's
    // loop ends.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    return taken;
}

std::optional<std::uint32_t> Number(std::string_view digits)
{
    std::uint32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The input is refused when it is empty, has a trailing non-digit, or overflows 32 bits.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) {
        return std::nullopt;
    }
    return number;
}

// Only the length and the character set are checked, not where the hyphens stand.
bool IsDate(std::string_view text)
{
    return text.size() == 10 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

} // namespace

bool PostalCodeList::CodePlace::Before(const CodePlace& a, const CodePlace& b)
{
    return a.code < b.code;
}

std::optional<PostalCodeList> PostalCodeList::Parse(std::string_view text)
{
    if (TakeUntil(text, '\n') != kFirstLine) {
        return std::nullopt;
    }
    PostalCodeList list;
    const std::string_view date = TakeUntil(text, '\n');
    if (!IsDate(date)) {
        return std::nullopt;
    }
    list.date_ = FromUtf8(date);
    while (!text.empty()) {
        std::string_view line = TakeUntil(text, '\n');
        const std::string_view prefecture = TakeUntil(line, '\t');
        const std::string_view city = TakeUntil(line, '\t');
        // A line with no codes after its city is refused, as is a missing field.
        if (prefecture.empty() || city.empty() || line.empty() || !IsUtf8(prefecture) || !IsUtf8(city)) {
            return std::nullopt;
        }
        // This place's index in places_, which each of its codes records.
        const auto place = static_cast<std::uint32_t>(list.places_.size());
        list.places_.push_back({FromUtf8(prefecture), FromUtf8(city)});
        std::uint32_t code = 0;
        while (!line.empty()) {
            const std::optional<std::uint32_t> step = Number(TakeUntil(line, ','));
            // The check is written as a subtraction so the sum cannot overflow. For example, the
            // steps "1000001,1,9" give 1000001, 1000002 and 1000011.
            if (!step || *step > kLastCode - code) {
                return std::nullopt;
            }
            code += *step;
            list.codes_.push_back({code, place});
        }
    }
    // A stable sort keeps a shared code's places in the order the file lists them.
    std::stable_sort(list.codes_.begin(), list.codes_.end(), CodePlace::Before);
    return list;
}

std::vector<PostalPlace> PostalCodeList::Find(std::u16string_view code) const
{
    std::vector<PostalPlace> found;
    // Only seven units are accepted. Any unit that is not an ASCII digit fails Number, so for
    // example full-width digits find nothing.
    const std::optional<std::uint32_t> number = code.size() == 7 ? Number(ToUtf8(code)) : std::nullopt;
    if (!number) {
        return found;
    }
    // The place value in the probe is ignored, because Before compares codes alone.
    const auto [first, last] =
        std::equal_range(codes_.begin(), codes_.end(), CodePlace{*number, 0}, CodePlace::Before);
    for (auto entry = first; entry != last; ++entry) {
        found.push_back(places_[entry->place]);
    }
    return found;
}

const PostalCodeList* PostalCodesBeside(const std::filesystem::path& programFolder)
{
    static std::mutex guard;
    static std::map<std::filesystem::path, std::unique_ptr<PostalCodeList>> loaded;
    const std::lock_guard lock(guard);
    const auto known = loaded.find(programFolder);
    if (known != loaded.end()) {
        return known->second.get();
    }
    // The entry is made before any file is read, so a folder with no readable list is remembered
    // as null and is not tried again.
    std::unique_ptr<PostalCodeList>& list = loaded[programFolder];
    const std::filesystem::path name = std::filesystem::path(std::u16string(kPostalCodeFileName));
    // A file that is missing or fails to parse falls through to the next path; the first one that
    // parses is kept.
    for (const std::filesystem::path& file :
         {programFolder / name, programFolder / ".." / ".." / "share" / "quilla" / name}) {
        std::string bytes;
        if (!ReadFileContents(file, bytes)) {
            continue;
        }
        if (std::optional<PostalCodeList> parsed = PostalCodeList::Parse(bytes)) {
            list = std::make_unique<PostalCodeList>(std::move(*parsed));
            break;
        }
    }
    return list.get();
}

} // namespace quilla
