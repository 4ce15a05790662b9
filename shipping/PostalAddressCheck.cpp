#include "shipping/PostalAddressCheck.h"

#include "core/Prefectures.h"
#include "core/TextLines.h"
#include "core/Utf8Text.h"
#include "shipping/JapaneseAddress.h"
#include "shipping/ShippingTexts.h"
#include "shipping/Width.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace quilla {

namespace {

// Spellings of one letter that addresses use for each other: the small ケ and
// が for ケ, and old or variant forms of kanji for the list's.
constexpr std::pair<char16_t, char16_t> kSameLetters[] = {
    {u'ヶ', u'ケ'}, {u'が', u'ケ'}, {u'ガ', u'ケ'}, {u'龍', u'竜'}, {u'\uFA11', u'崎'}, {u'嵜', u'崎'},
    {u'髙', u'高'}, {u'邊', u'辺'}, {u'邉', u'辺'}, {u'澤', u'沢'}, {u'濱', u'浜'},     {u'嶋', u'島'},
    {u'檮', u'梼'}, {u'鰺', u'鯵'}, {u'舘', u'館'}, {u'槇', u'槙'}, {u'冨', u'富'},     {u'\uFA10', u'塚'},
};

// The text as the comparison reads it: full width, without blanks, each
// letter in one of its spellings.
std::u16string Folded(std::u16string_view text)
{
    std::u16string folded;
    for (char16_t unit : ToFullWidth(text).value) {
        if (unit == u'\u3000' || unit == u'\t') {
            continue;
        }
        const auto same = std::find_if(std::begin(kSameLetters), std::end(kSameLetters),
                                       [unit](const auto& pair) { return pair.first == unit; });
        folded += same == std::end(kSameLetters) ? unit : same->second;
    }
    return folded;
}

// How much of `rest` (folded) `city` (folded) takes at its start, 0 where
// it does not start with it: the city as the list writes it, a county's town
// without the county, a designated city's ward alone, or the city without its
// ward when no other ward follows it (札幌市北10条 for 札幌市北区, never
// 札幌市南区).
std::size_t CityMatch(std::u16string_view rest, std::u16string_view city)
{
    if (rest.starts_with(city)) {
        return city.size();
    }
    // A town or village of a county (not 郡山市).
    const std::size_t county = city.find(u'郡');
    if (county != std::u16string_view::npos && county > 0 &&
        (city.ends_with(u'町') || city.ends_with(u'村')) && rest.starts_with(city.substr(county + 1))) {
        return city.size() - county - 1;
    }
    const std::size_t cityEnd =
        city.size() > 1 ? city.rfind(u'市', city.size() - 2) : std::u16string_view::npos;
    if (!city.ends_with(u'区') || cityEnd == std::u16string_view::npos || cityEnd == 0) {
        return 0;
    }
    const std::u16string_view designated = city.substr(0, cityEnd + 1);
    constexpr std::size_t kWardNameLength = 5;
    if (rest.starts_with(city.substr(cityEnd + 1))) {
        return city.size() - cityEnd - 1;
    }
    return rest.starts_with(designated) &&
                   rest.substr(designated.size(), kWardNameLength).find(u'区') == std::u16string_view::npos
               ? designated.size()
               : 0;
}

// How much of `rest` (folded) the city of `place` takes, 0 where the address
// does not lie in it. `prefecture` is the one the address starts with, or
// empty; `rest` what follows it.
std::size_t PlaceMatch(const PostalPlace& place, std::u16string_view prefecture, std::u16string_view rest)
{
    if (!prefecture.empty() && prefecture != place.prefecture) {
        return 0;
    }
    const std::u16string city = Folded(place.city);
    if (const std::size_t length = CityMatch(rest, city); length > 0) {
        return length;
    }
    // A prefecture written without 都, 府 or 県 (神奈川横浜市; but 京都市 is a city).
    const std::u16string_view shortName =
        std::u16string_view(place.prefecture).substr(0, place.prefecture.size() - 1);
    if (!prefecture.empty() || place.prefecture == u"北海道" || !rest.starts_with(shortName)) {
        return 0;
    }
    const std::size_t length = CityMatch(rest.substr(shortName.size()), city);
    return length > 0 ? shortName.size() + length : 0;
}

// The length of the shortest start of `written` whose folded form is the
// first `foldedLength` units of its whole folded form: blanks after that
// start are left out of it.
std::size_t WrittenLength(std::u16string_view written, std::size_t foldedLength)
{
    const std::u16string folded = Folded(written);
    const std::u16string_view wanted = std::u16string_view(folded).substr(0, foldedLength);
    for (std::size_t length = 1; length <= written.size(); ++length) {
        if (Folded(written.substr(0, length)) == wanted) {
            return length;
        }
    }
    return 0;
}

// "2022-05-04" as 2022年5月4日.
std::u16string DateWords(std::u16string_view date)
{
    if (date.size() != 10) {
        return std::u16string(date);
    }
    const auto number = [date](std::size_t at, std::size_t length) {
        std::u16string_view digits = date.substr(at, length);
        while (digits.size() > 1 && digits.front() == u'0') {
            digits.remove_prefix(1);
        }
        return std::u16string(digits);
    };
    return number(0, 4) + u"年" + number(5, 2) + u"月" + number(8, 2) + u"日";
}

std::u16string PlacesText(const std::vector<PostalPlace>& places)
{
    std::u16string text;
    for (const PostalPlace& place : places) {
        text += text.empty() ? u"" : u"・";
        text += place.prefecture + place.city;
    }
    return text;
}

} // namespace

std::vector<std::u16string> CheckPostalCodeAgainstAddress(std::u16string_view postalCode,
                                                          const std::vector<PostalPlace>& places,
                                                          std::u16string_view listDate,
                                                          std::u16string_view address)
{
    const std::u16string_view written = Trimmed(address);
    if (!HasInk(written)) {
        return {};
    }
    if (places.empty()) {
        return {Filled(kPostalCodeNotListed, {postalCode, DateWords(listDate)})};
    }
    const AddressParts parts = SplitAddress(written);
    const std::u16string rest = Folded(parts.street + parts.building);
    const bool agrees = std::any_of(places.begin(), places.end(), [&](const PostalPlace& place) {
        return PlaceMatch(place, parts.prefecture, rest) > 0;
    });
    if (agrees) {
        return {};
    }
    return {Filled(kPostalCodeAddressMismatch, {postalCode, PlacesText(places), written})};
}

std::size_t CityLength(const std::vector<PostalPlace>& places, std::u16string_view prefecture,
                       std::u16string_view street)
{
    const std::u16string rest = Folded(street);
    for (const PostalPlace& place : places) {
        if (const std::size_t length = PlaceMatch(place, prefecture, rest); length > 0) {
            return WrittenLength(street, length);
        }
    }
    return 0;
}

} // namespace quilla
