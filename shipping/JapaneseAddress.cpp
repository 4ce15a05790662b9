#include "shipping/JapaneseAddress.h"

#include "core/Prefectures.h"
#include "core/TextLines.h"
#include "shipping/Characters.h"
#include "shipping/PostalCode.h"
#include "shipping/ShippingTexts.h"

#include <algorithm>

namespace quilla {

namespace {

// Words that name a building or a room.
constexpr std::u16string_view kBuildingWords[] = {
    u"マンション", u"ハイツ", u"ビル",   u"コーポ", u"レジデンス", u"荘", u"号室", u"号棟",
    u"アパート",   u"ハイム", u"メゾン", u"パレス", u"タワー",     u"寮", u"棟",   u"階",
};

// What joins two numbers of a street number, longest first.
constexpr std::u16string_view kJoiners[] = {u"番地の", u"番地", u"丁目", u"地割", u"番",
                                            u"号",     u"の",   u"条",   u"線"};

// What may end a street number after its last number.
constexpr std::u16string_view kEndings[] = {u"番地", u"丁目", u"番", u"号"};

constexpr std::u16string_view kKanjiNumerals = u"〇一二三四五六七八九十";
constexpr std::u16string_view kDirections = u"東西南北";

bool NamesBuilding(std::u16string_view text)
{
    return std::any_of(
        std::begin(kBuildingWords), std::end(kBuildingWords),
        [text](std::u16string_view word) { return text.find(word) != std::u16string_view::npos; });
}

// The length of the number at `at`: digits of either width, or kanji numerals
// before 丁目; 0 where no number starts.
std::size_t NumberLength(std::u16string_view text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && IsAnyDigit(text[end])) {
        ++end;
    }
    if (end > at) {
        return end - at;
    }
    while (end < text.size() && kKanjiNumerals.find(text[end]) != std::u16string_view::npos) {
        ++end;
    }
    return text.substr(end).starts_with(u"丁目") ? end - at : 0;
}

// A joiner at `at` and the number after it (北1条西2丁目: 条, then a direction):
// the length up to that number, or 0.
std::size_t JoinerLength(std::u16string_view text, std::size_t at)
{
    std::size_t length = IsHyphen(text[at]) ? 1 : 0;
    for (const std::u16string_view joiner : kJoiners) {
        if (length == 0 && text.substr(at).starts_with(joiner)) {
            length = joiner.size();
        }
    }
    if (length > 0 && at + length < text.size() &&
        kDirections.find(text[at + length]) != std::u16string_view::npos) {
        ++length;
    }
    return length > 0 && at + length < text.size() && NumberLength(text, at + length) > 0 ? length : 0;
}

// The street number in `text`: where it starts, where it ends, and where its last number starts.
struct StreetNumber
{
    std::size_t start = std::u16string_view::npos;
    std::size_t end = 0;
    std::size_t lastNumber = 0;
    std::size_t numbers = 0;
};

StreetNumber FindStreetNumber(std::u16string_view text)
{
    StreetNumber found;
    std::size_t at = 0;
    while (at < text.size() && NumberLength(text, at) == 0) {
        ++at;
    }
    if (at == text.size()) {
        return found;
    }
    found.start = at;
    while (true) {
        found.lastNumber = at;
        ++found.numbers;
        at += NumberLength(text, at);
        const std::size_t joiner = at < text.size() ? JoinerLength(text, at) : 0;
        if (joiner == 0) {
            break;
        }
        at += joiner;
    }
    for (const std::u16string_view ending : kEndings) {
        // 号 of 号室 and 号棟 belongs to the room.
        const std::u16string_view rest = text.substr(at);
        if (rest.starts_with(ending) && !rest.starts_with(u"号室") && !rest.starts_with(u"号棟")) {
            at += ending.size();
            break;
        }
    }
    found.end = at;
    return found;
}

// A room number alone: "201", "201号室", "2-301".
bool IsRoom(std::u16string_view text)
{
    for (const std::u16string_view ending : {u"号室", u"号", u"室"}) {
        if (text.ends_with(ending)) {
            text.remove_suffix(ending.size());
            break;
        }
    }
    return !text.empty() && IsAnyDigit(text.front()) && IsAnyDigit(text.back()) &&
           std::all_of(text.begin(), text.end(),
                       [](char16_t unit) { return IsAnyDigit(unit) || IsHyphen(unit); });
}

// The street and the building of what follows the prefecture.
void SplitBuilding(std::u16string_view rest, AddressParts& parts)
{
    parts.street = rest;
    const StreetNumber number = FindStreetNumber(rest);
    if (number.start == std::u16string_view::npos) {
        if (NamesBuilding(rest)) {
            parts.problems.emplace_back(kBuildingUnsure);
        }
        return;
    }
    const std::u16string_view after = Trimmed(rest.substr(number.end));
    std::size_t split = number.end;
    if (number.numbers >= 4 && IsHyphen(rest[number.lastNumber - 1]) &&
        NumberLength(rest, number.lastNumber) >= 3) {
        split = number.lastNumber; // 1-2-3-405: the fourth number is the room
    } else if (after.empty()) {
        return;
    } else if (!NamesBuilding(after) && !IsRoom(after)) {
        parts.problems.emplace_back(kBuildingUnsure);
        return;
    }
    std::u16string_view street = TrimEnd(rest.substr(0, split));
    if (split != number.end) {
        street.remove_suffix(1); // the hyphen before the room
    }
    parts.street = street;
    parts.building = Trimmed(rest.substr(split));
    parts.changes.push_back(Filled(kBuildingSplitOff, {parts.building}));
}

} // namespace

AddressParts SplitAddress(std::u16string_view address)
{
    AddressParts parts;
    std::u16string_view rest = Trimmed(address);
    if (rest.empty()) {
        return parts;
    }
    if (rest.front() == u'〒' || IsAnyDigit(rest.front())) {
        const auto codeEnd = std::find_if(rest.begin(), rest.end(), [](char16_t unit) {
            return unit != u'〒' && !IsAnyDigit(unit) && !IsHyphen(unit) && !IsBlank(unit);
        });
        const std::u16string_view code = rest.substr(0, static_cast<std::size_t>(codeEnd - rest.begin()));
        if (NormalizePostalCode(code, PostalCodeForm::Digits).problems.empty()) {
            parts.postalCode = Trimmed(code);
            parts.changes.push_back(Filled(kPostalCodeSplitOff, {parts.postalCode}));
            rest.remove_prefix(code.size());
        }
    }
    const auto prefecture = std::find_if(std::begin(kPrefectures), std::end(kPrefectures),
                                         [rest](std::u16string_view name) { return rest.starts_with(name); });
    if (prefecture == std::end(kPrefectures)) {
        parts.problems.emplace_back(kNoPrefecture);
    } else {
        parts.prefecture = *prefecture;
        rest = Trimmed(rest.substr(prefecture->size()));
    }
    SplitBuilding(rest, parts);
    return parts;
}

} // namespace quilla
