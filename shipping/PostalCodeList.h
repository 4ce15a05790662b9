#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// The file Quilla ships beside its programs (on Linux also in
// <prefix>/share/quilla): Japan Post's postal codes with the prefecture and
// the city of each, written by shipping/PostalCodeList.py when the build runs.
inline constexpr std::u16string_view kPostalCodeFileName = u"quilla-postal-codes.txt";

// A prefecture and a city as the postal code list spells them: 東京都 千代田区,
// 北海道 上川郡東川町, 神奈川県 横浜市中区.
struct PostalPlace
{
    std::u16string prefecture;
    std::u16string city;

    bool operator==(const PostalPlace&) const = default;
};

// The postal code list: for each 7-digit code the places it serves (most
// codes one, a few two or more).
class PostalCodeList
{
public:
    // The list from its file's UTF-8 text: a first line "quilla-postal-codes 1",
    // the list's date ("2022-05-04"), then a line per place, "prefecture<TAB>
    // city<TAB>codes", the codes ascending, the first as a number and each
    // further one as its distance from the one before. Anything else: nothing.
    static std::optional<PostalCodeList> Parse(std::string_view text);

    // The day Japan Post's data is of, as the file has it ("2022-05-04").
    const std::u16string& Date() const { return date_; }

    // The places of `code` (seven digits), or none when the list lacks it.
    std::vector<PostalPlace> Find(std::u16string_view code) const;

private:
    struct CodePlace
    {
        std::uint32_t code;
        std::uint32_t place;

        // The order of codes_: by code alone, a code's places as listed.
        static bool Before(const CodePlace& a, const CodePlace& b);
    };

    std::u16string date_;
    std::vector<PostalPlace> places_;
    std::vector<CodePlace> codes_; // by code
};

// The list in `programFolder`, or else in <programFolder>/../../share/quilla,
// read at the first call for that folder and kept for the process; null when
// neither holds a readable list (the address check is then left out).
const PostalCodeList* PostalCodesBeside(const std::filesystem::path& programFolder);

} // namespace quilla
