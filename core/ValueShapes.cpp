#include "core/ValueShapes.h"

#include "core/PatternLandmarks.h"
#include "core/TextLines.h"

#include <algorithm>
#include <string>
#include <vector>

namespace quilla {

namespace {

// Full-width ASCII as half-width, ASCII letters in lower case: customers type
// either width, and labels come in any case ("TEL", "Tel", "ＴＥＬ").
char16_t Folded(char16_t unit)
{
    if (unit >= u'\uFF01' && unit <= u'\uFF5E') {
        unit = static_cast<char16_t>(unit - 0xFEE0);
    }
    if (unit >= u'A' && unit <= u'Z') {
        unit = static_cast<char16_t>(unit + (u'a' - u'A'));
    }
    return unit;
}

std::u16string Folded(std::u16string_view text)
{
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](char16_t unit) { return Folded(unit); });
    return folded;
}

bool IsAsciiLetter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// Letters and digits of any script, and 〒: what labels and names are made of,
// as against decoration, brackets and punctuation.
bool IsWordUnit(char16_t unit)
{
    unit = Folded(unit);
    return IsAsciiLetter(unit) || IsDigit(unit) || (unit >= u'\u00C0' && unit <= u'\u024F') ||
           unit == u'々' || unit == u'〒' || (unit >= u'\u3041' && unit <= u'\u30FF' && unit != u'・') ||
           (unit >= u'\u3400' && unit <= u'\u4DBF') || (unit >= u'\u4E00' && unit <= u'\u9FFF') ||
           (unit >= u'\uF900' && unit <= u'\uFAFF') || (unit >= u'\uFF66' && unit <= u'\uFF9F') ||
           (unit >= 0xD800 && unit <= 0xDFFF); // kanji beyond the Basic Multilingual Plane
}

bool HasWord(std::u16string_view text)
{
    return std::any_of(text.begin(), text.end(), IsWordUnit);
}

// Brackets, folded to half-width where there is a half-width one.
constexpr std::u16string_view kOpeners = u"([{<【〔「『《〈";
constexpr std::u16string_view kClosers = u")]}>】〕」』》〉";

// What opens a heading, a separator or a quoted line: marks, dashes and box
// drawing, quote marks.
bool IsHeadingMark(char16_t unit)
{
    unit = Folded(unit);
    return std::u16string_view(u"*#=~_|>").find(unit) != std::u16string_view::npos || IsHyphen(unit) ||
           unit == u'※' || (unit >= u'\u2500' && unit <= u'\u27BF');
}

// A label as the table's words are written: folded, without the decoration
// and colon around it, a remark in brackets after it ("（日中）") or an item
// number ("TEL1").
std::u16string LabelCore(std::u16string_view label)
{
    std::u16string core = Folded(label);
    while (!core.empty()) {
        const char16_t last = core.back();
        if (kClosers.find(last) != std::u16string_view::npos) {
            // A remark in brackets goes whole; brackets around the label itself ("[電話番号]") only close.
            const std::size_t open = core.find_last_of(kOpeners);
            if (open != std::u16string::npos && HasWord(std::u16string_view(core).substr(0, open))) {
                core.resize(open);
            } else {
                core.pop_back();
            }
        } else if (IsDigit(last) || !IsWordUnit(last)) {
            core.pop_back();
        } else {
            break;
        }
    }
    const auto first = std::find_if(core.begin(), core.end(), IsWordUnit);
    core.erase(core.begin(), first);
    return core;
}

bool EndsWithWord(std::u16string_view core, std::u16string_view word)
{
    if (!core.ends_with(word)) {
        return false;
    }
    // An ASCII word must stand alone: "hotel" names no phone.
    const std::size_t at = core.size() - word.size();
    return !IsAsciiLetter(word.front()) || at == 0 || !IsAsciiLetter(core[at - 1]);
}

bool FitsPostalCode(std::u16string_view value)
{
    if (value.starts_with(u"〒")) {
        value = Trimmed(value.substr(1));
    }
    const std::u16string folded = Folded(value);
    const auto digits = [&folded](std::size_t from, std::size_t count) {
        return from + count <= folded.size() &&
               std::all_of(folded.begin() + static_cast<std::ptrdiff_t>(from),
                           folded.begin() + static_cast<std::ptrdiff_t>(from + count), IsDigit);
    };
    if (!digits(0, 3)) {
        return false;
    }
    const std::size_t rest = folded.size() > 3 && IsHyphen(folded[3]) ? 4 : 3;
    return digits(rest, 4) && folded.size() == rest + 4;
}

} // namespace

bool IsJapaneseNumber(std::u16string_view digits)
{
    if (digits.size() < 10 || digits.size() > 11 || digits[0] != u'0') {
        return false;
    }
    const std::u16string_view prefix = digits.substr(0, 3);
    const bool elevenDigitPrefix = prefix == u"020" || prefix == u"050" || prefix == u"060" ||
                                   prefix == u"070" || prefix == u"080" || prefix == u"090";
    if (digits.size() == 11) {
        return elevenDigitPrefix;
    }
    return digits[1] != u'0' && !elevenDigitPrefix;
}

namespace {

bool FitsPhone(std::u16string_view value)
{
    std::u16string folded = Folded(value);
    // A remark in brackets at the end ("（代表）", "(携帯)") is the customer's, not the number's.
    if (!folded.empty() && kClosers.find(folded.back()) != std::u16string_view::npos) {
        const std::size_t open = folded.find_last_of(kOpeners);
        if (open != std::u16string::npos && open > 0 &&
            std::none_of(folded.begin() + static_cast<std::ptrdiff_t>(open), folded.end(), IsDigit)) {
            folded = std::u16string(Trimmed(std::u16string_view(folded).substr(0, open)));
        }
    }
    std::u16string digits;
    bool international = false;
    for (const char16_t unit : folded) {
        if (IsDigit(unit)) {
            digits.push_back(unit);
        } else if (unit == u'+' && digits.empty() && !international) {
            international = true;
        } else if (!IsBlank(unit) && !IsHyphen(unit) && unit != u'(' && unit != u')' && unit != u'.') {
            return false;
        }
    }
    if (international) {
        // +81 3-1234-5678 and +81 (0)3-1234-5678 both stand for 03-1234-5678.
        if (!digits.starts_with(u"81")) {
            return false;
        }
        digits.erase(0, 2);
        if (!digits.starts_with(u"0")) {
            digits.insert(digits.begin(), u'0');
        }
    }
    return IsJapaneseNumber(digits);
}

// A host name: labels of letters, digits and hyphens between single dots,
// the last one not a number.
bool IsHostName(std::u16string_view host)
{
    if (host.empty() || host.front() == u'.' || host.back() == u'.' ||
        host.find(u"..") != std::u16string_view::npos || host.find(u'.') == std::u16string_view::npos) {
        return false;
    }
    if (!std::all_of(host.begin(), host.end(),
                     [](char16_t unit) { return unit == u'.' || unit == u'-' || IsWordUnit(unit); })) {
        return false;
    }
    const std::u16string_view last = host.substr(host.rfind(u'.') + 1);
    return std::any_of(last.begin(), last.end(), [](char16_t unit) { return !IsDigit(unit); });
}

bool FitsMailAddress(std::u16string_view value)
{
    const std::u16string folded = Folded(value);
    const std::size_t at = folded.find(u'@');
    if (at == 0 || at == std::u16string::npos || folded.find(u'@', at + 1) != std::u16string::npos ||
        std::any_of(folded.begin(), folded.end(), IsBlank)) {
        return false;
    }
    return IsHostName(std::u16string_view(folded).substr(at + 1));
}

bool FitsUrl(std::u16string_view value)
{
    const std::u16string folded = Folded(value);
    if (std::any_of(folded.begin(), folded.end(), IsBlank)) {
        return false;
    }
    std::u16string_view rest = folded;
    for (const std::u16string_view scheme : {u"http://", u"https://"}) {
        if (rest.starts_with(scheme)) {
            rest.remove_prefix(scheme.size());
            break;
        }
    }
    return IsHostName(rest.substr(0, rest.find_first_of(u"/?#:")));
}

bool FitsName(std::u16string_view value);

struct ShapeRule
{
    ValueShape shape;
    // What a label ends with when it names the shape, folded.
    std::vector<std::u16string_view> labelWords;
    // The fields that are of the shape themselves.
    std::vector<std::size_t> fields;
    bool (*fits)(std::u16string_view value);
};

// The one table of shapes, in the order a label is tried against them
// ("携帯メール" is a mail address before it is a mobile number).
const std::vector<ShapeRule>& ShapeRules()
{
    static const std::vector<ShapeRule> rules{
        {ValueShape::MailAddress,
         {u"メール", u"メールアドレス", u"メアド", u"mail", u"email"},
         {Field::MailAddress},
         FitsMailAddress},
        {ValueShape::Url,
         {u"url", u"ホームページ", u"ホームページアドレス", u"hp", u"web", u"website", u"webサイト",
          u"ウェブサイト"},
         {Field::Url},
         FitsUrl},
        {ValueShape::PostalCode,
         {u"〒", u"郵便番号", u"郵便", u"zip", u"zip code", u"zipcode", u"postal code", u"postcode"},
         {Field::PostalCode},
         FitsPostalCode},
        {ValueShape::Phone,
         {u"tel", u"電話", u"電話番号", u"携帯", u"携帯番号", u"fax", u"phone", u"telephone"},
         {Field::Phone1, Field::Phone2},
         FitsPhone},
        {ValueShape::Name,
         {u"名前", u"氏名", u"芳名", u"者名", u"name", u"フリガナ", u"ふりがな", u"カナ"},
         {Field::Name1, Field::Name2},
         FitsName},
    };
    return rules;
}

// Labels of other fields that a form puts on a line of their own, which a
// name taken from the wrong line may be.
constexpr std::u16string_view kOtherLabels[] = {u"住所", u"会社名", u"件名", u"備考", u"内容"};

// Whether `value` is itself a label: "お名前", "ご住所", "【電話番号】".
bool IsLabel(std::u16string_view value)
{
    const std::u16string folded = LabelCore(value);
    std::u16string_view core = folded;
    if (core.starts_with(u"お") || core.starts_with(u"ご")) {
        core.remove_prefix(1);
    }
    const auto isCore = [core](std::u16string_view word) { return core == word; };
    return std::any_of(std::begin(kOtherLabels), std::end(kOtherLabels), isCore) ||
           std::any_of(ShapeRules().begin(), ShapeRules().end(), [&isCore](const ShapeRule& rule) {
               return std::any_of(rule.labelWords.begin(), rule.labelWords.end(), isCore);
           });
}

// A name is whatever a customer calls themselves, so only what no name is
// counts against it: a heading or separator, a label in brackets or with its
// colon, a mail header line ("From: …", "件名：…"), a quoted line, a label alone.
bool FitsName(std::u16string_view value)
{
    return !IsHeadingMark(value.front()) &&
           kOpeners.find(Folded(value.front())) == std::u16string_view::npos &&
           value.find_first_of(u":：") == std::u16string_view::npos && !IsLabel(value);
}

ValueShape OwnShape(std::size_t field)
{
    for (const ShapeRule& rule : ShapeRules()) {
        if (std::find(rule.fields.begin(), rule.fields.end(), field) != rule.fields.end()) {
            return rule.shape;
        }
    }
    return ValueShape::None;
}

// A line above a value line that labels it: words, not a heading or a
// separator, not a sentence.
bool IsLabelLine(const PatternLineShape& line)
{
    const std::u16string_view text = Trimmed(line.text);
    return !line.IsMarked() && HasWord(text) && !IsHeadingMark(text.front()) &&
           text.find(u'。') == std::u16string_view::npos;
}

} // namespace

ValueShape ShapeNamedBy(std::u16string_view label)
{
    const std::u16string core = LabelCore(label);
    for (const ShapeRule& rule : ShapeRules()) {
        if (std::any_of(rule.labelWords.begin(), rule.labelWords.end(),
                        [&core](std::u16string_view word) { return EndsWithWord(core, word); })) {
            return rule.shape;
        }
    }
    return ValueShape::None;
}

bool FitsShape(ValueShape shape, std::u16string_view value)
{
    value = Trimmed(value);
    if (shape == ValueShape::None || value.empty()) {
        return true;
    }
    for (const ShapeRule& rule : ShapeRules()) {
        if (rule.shape == shape) {
            return rule.fits(value);
        }
    }
    return true;
}

FieldShapes HeldShapes(const PatternState& pattern, const MarkerSet& markers)
{
    FieldShapes held{};
    const std::vector<PatternLineShape> lines = ShapePatternLines(pattern, markers);
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const PatternLineShape& shape = lines[line];
        // Each marker's label: the fixed text before it, or for the first of
        // a line without a lead-in, the label line above.
        std::vector<std::u16string_view> labels;
        for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
            std::u16string_view label = slot == 0 ? shape.LeadIn() : shape.FixedAfter(slot - 1);
            if (!HasWord(label) && slot == 0 && line > 0 && IsLabelLine(lines[line - 1])) {
                label = lines[line - 1].text;
            }
            labels.push_back(HasWord(label) ? label : std::u16string_view());
        }
        for (std::size_t slot = 0; slot < shape.slots.size(); ++slot) {
            const std::size_t field = shape.slots[slot].field;
            if (!labels[slot].empty()) {
                held[field] = ShapeNamedBy(labels[slot]);
                continue;
            }
            const ValueShape own = OwnShape(field);
            const bool labelledOtherwise =
                std::any_of(labels.begin(), labels.end(), [own](std::u16string_view label) {
                    return !label.empty() && ShapeNamedBy(label) != own;
                });
            held[field] = labelledOtherwise ? ValueShape::None : own;
        }
    }
    return held;
}

} // namespace quilla
