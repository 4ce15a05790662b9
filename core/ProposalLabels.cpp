/*
 * Names the kind of a value from the label before it, or from the value's own shape, and tells the
 * words that may trail a value. A label is folded and stripped to its core. The ordered label
 * table is then searched for the first word the core holds. If none is found, a leading お or ご is
 * dropped and the core is compared with the one-character whole labels. A value's shape is tested
 * in a fixed order, and the first test it meets decides its kind.
 */
#include "core/ProposalLabels.h"

#include "core/Prefectures.h"
#include "core/TextLines.h"
#include "core/ValueShapes.h"

#include <algorithm>
#include <string>

namespace quilla {

namespace {

struct LabelWord
{
    std::u16string_view word; // folded: half-width, lower case
    ValueKind kind;
};

// The one table of labels that shop systems and forms write before a value,
// in the order they are tried: the first word a label holds names its kind,
// so that "お届け先住所" is an address before it is a recipient, "携帯メール" a
// mail address before it is a phone, "お支払い方法" an item before an amount.
constexpr LabelWord kLabelWords[] = {
    {u"郵便番号", ValueKind::PostalCode},
    {u"〒", ValueKind::PostalCode},
    {u"郵便", ValueKind::PostalCode},
    {u"zip", ValueKind::PostalCode},
    {u"メール", ValueKind::MailAddress},
    {u"メアド", ValueKind::MailAddress},
    {u"mail", ValueKind::MailAddress},
    {u"email", ValueKind::MailAddress},
    {u"url", ValueKind::Url},
    {u"ホームページ", ValueKind::Url},
    {u"hp", ValueKind::Url},
    {u"web", ValueKind::Url},
    {u"サイト", ValueKind::Url},
    {u"fax", ValueKind::Fax},
    {u"ファックス", ValueKind::Fax},
    {u"ファクス", ValueKind::Fax},
    {u"フリガナ", ValueKind::Reading},
    {u"ふりがな", ValueKind::Reading},
    {u"カナ", ValueKind::Reading},
    {u"かな", ValueKind::Reading},
    {u"よみ", ValueKind::Reading},
    {u"読み", ValueKind::Reading},
    {u"住所", ValueKind::Address},
    {u"所在地", ValueKind::Address},
    {u"番地", ValueKind::Address},
    {u"建物", ValueKind::Address},
    {u"address", ValueKind::Address},
    {u"会社", ValueKind::Company},
    {u"法人", ValueKind::Company},
    {u"団体", ValueKind::Company},
    {u"勤務先", ValueKind::Company},
    {u"屋号", ValueKind::Company},
    {u"貴社", ValueKind::Company},
    {u"所属", ValueKind::Company},
    {u"電話", ValueKind::Phone},
    {u"tel", ValueKind::Phone},
    {u"携帯", ValueKind::Phone},
    {u"連絡先", ValueKind::Phone},
    {u"phone", ValueKind::Phone},
    {u"支払方法", ValueKind::Data},
    {u"支払い方法", ValueKind::Data},
    {u"決済", ValueKind::Data},
    {u"小計", ValueKind::Data},
    {u"送料", ValueKind::Data},
    {u"手数料", ValueKind::Data},
    {u"単価", ValueKind::Data},
    {u"合計", ValueKind::Amount},
    {u"価格", ValueKind::Amount},
    {u"月額", ValueKind::Amount},
    {u"総額", ValueKind::Amount},
    {u"支払", ValueKind::Amount},
    {u"請求", ValueKind::Amount},
    {u"金額", ValueKind::Amount},
    {u"料金", ValueKind::Amount},
    {u"代金", ValueKind::Amount},
    {u"参加費", ValueKind::Amount},
    {u"受講料", ValueKind::Amount},
    {u"氏名", ValueKind::Name},
    {u"名前", ValueKind::Name},
    {u"注文者", ValueKind::Name},
    {u"購入者", ValueKind::Name},
    {u"申込者", ValueKind::Name},
    {u"予約者", ValueKind::Name},
    {u"代表者", ValueKind::Name},
    {u"担当者", ValueKind::Name},
    {u"届け先", ValueKind::Name},
    {u"送付先", ValueKind::Name},
    {u"宛名", ValueKind::Name},
    {u"name", ValueKind::Name},
    {u"番号", ValueKind::Data},
    {u"日時", ValueKind::Data},
    {u"日程", ValueKind::Data},
    {u"希望", ValueKind::Data},
    {u"商品", ValueKind::Data},
    {u"品名", ValueKind::Data},
    {u"数量", ValueKind::Data},
    {u"人数", ValueKind::Data},
    {u"コース", ValueKind::Data},
    {u"プラン", ValueKind::Data},
    {u"講座", ValueKind::Data},
    {u"セミナー", ValueKind::Data},
    {u"会場", ValueKind::Data},
    {u"部屋", ValueKind::Data},
    {u"配送", ValueKind::Data},
    {u"時間帯", ValueKind::Data},
    {u"日", ValueKind::Data},
    {u"部署", ValueKind::Data},
    {u"役職", ValueKind::Data},
    {u"年齢", ValueKind::Data},
    {u"性別", ValueKind::Data},
    {u"職業", ValueKind::Data},
    {u"id", ValueKind::Data},
    {u"問い合わせ", ValueKind::FreeText},
    {u"問合せ", ValueKind::FreeText},
    {u"内容", ValueKind::FreeText},
    {u"要望", ValueKind::FreeText},
    {u"備考", ValueKind::FreeText},
    {u"質問", ValueKind::FreeText},
    {u"メッセージ", ValueKind::FreeText},
    {u"コメント", ValueKind::FreeText},
    {u"通信欄", ValueKind::FreeText},
    {u"意見", ValueKind::FreeText},
    {u"相談", ValueKind::FreeText},
    {u"用件", ValueKind::FreeText},
    {u"連絡事項", ValueKind::FreeText},
    {u"message", ValueKind::FreeText},
};

// Labels of one character, which name their kind only alone ("姓：", "名："):
// inside a longer label they are a part of another word ("会社名", "氏名").
constexpr LabelWord kWholeLabels[] = {
    {u"姓", ValueKind::Name},
    {u"名", ValueKind::Name},
    {u"せい", ValueKind::Reading},
    {u"めい", ValueKind::Reading},
};

// What a company's name holds.
constexpr std::u16string_view kCompanyWords[] = {
    u"株式会社", u"有限会社", u"合同会社", u"合資会社", u"（株）", u"(株)", u"（有）", u"(有)", u"㈱", u"㈲"};

// These are words that may follow a value, such as honorifics, counters and tax notes. IsTrailWord
// compares against them exactly, without folding.
constexpr std::u16string_view kTrailWords[] = {
    u"様", u"殿", u"さま", u"円", u"名", u"人", u"個",   u"点",   u"枚", u"泊",   u"歳", u"才",   u"件",
    u"部", u"冊", u"本",   u"台", u"箱", u"回", u"税込", u"税別", u"込", u"まで", u"頃", u"以降",
};

// Maps full-width ASCII (U+FF01 to U+FF5E) onto ASCII by subtracting 0xFEE0, then lowers A to Z.
// For example, 'Ｔ' (U+FF34) becomes 'T' and then 't'. Other units, the full-width space among
// them, pass unchanged.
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

// Checks lower case only, as it is applied to text that is already folded.
bool IsAsciiLetter(char16_t unit)
{
    return unit >= u'a' && unit <= u'z';
}

// Whether `core` holds `word`, an ASCII word only as a whole word.
bool Holds(std::u16string_view core, std::u16string_view word)
{
    // Every occurrence is tried, not just the first. An ASCII word counts only with no letter on
    // either side: in "zipcode", "zip" is followed by 'c' and fails. In "email", "mail" has 'e'
    // before it and fails, so the later table word "email" decides. Non-ASCII words match
    // anywhere.
    for (std::size_t at = core.find(word); at != std::u16string_view::npos; at = core.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        const bool alone =
            !IsAsciiLetter(word.front()) ||
            ((at == 0 || !IsAsciiLetter(core[at - 1])) && (end == core.size() || !IsAsciiLetter(core[end])));
        if (alone) {
            return true;
        }
    }
    return false;
}

// The label's words: folded, without the blanks, brackets, marks and colon
// around and inside it; a leading お or ご goes too for the whole labels.
std::u16string LabelCore(std::u16string_view label)
{
    std::u16string core;
    for (const char16_t unit : label) {
        const char16_t folded = Folded(unit);
        // Blanks and marks are tested after folding, so full-width ones go too. For example,
        // "E-mail：" gives "email", since the hyphen and the colon are dropped.
        if (!IsBlank(folded) &&
            std::u16string_view(u":：()[]{}<>【】「」『』〔〕■□●○◆◇・*#=|-").find(folded) ==
                std::u16string_view::npos) {
            core.push_back(folded);
        }
    }
    return core;
}

bool IsKatakanaReading(std::u16string_view value)
{
    std::size_t kana = 0;
    for (const char16_t unit : value) {
        // Full-width katakana (U+30A1 to U+30FC, middle dot and long mark included) and half-width
        // katakana (U+FF66 to U+FF9F) count. Blanks are allowed but not counted, and anything else
        // refuses the value. So "ヤマダ タロウ" passes, and a lone "ア" does not.
        if ((unit >= u'\u30A1' && unit <= u'\u30FC') || (unit >= u'\uFF66' && unit <= u'\uFF9F')) {
            ++kana;
        } else if (!IsBlank(unit)) {
            return false;
        }
    }
    return kana >= 2;
}

// "1,980円", "￥12,800", "¥ 3,000 (税込)": digits with an amount's signs.
bool IsAmount(std::u16string_view value)
{
    // A yen sign must lead (full-width, half-width or backslash), or 円 must stand somewhere.
    // Without one, plain digits are not an amount.
    const bool yen = value.starts_with(u"￥") || value.starts_with(u"¥") || value.starts_with(u"\\") ||
                     value.find(u"円") != std::u16string_view::npos;
    bool digit = false;
    std::size_t at = 0;
    // Scanning stops at the first 円, so whatever follows it is not checked. Before it, only
    // digits, commas, points, yen signs and blanks may stand. For example, "1,980円" passes, while
    // "12,800 yen" fails at 'y'.
    for (; at < value.size(); ++at) {
        const char16_t unit = Folded(value[at]);
        if (unit >= u'0' && unit <= u'9') {
            digit = true;
        } else if (unit == u'円') {
            break;
        } else if (unit != u',' && unit != u'.' && unit != u'￥' && unit != u'¥' && unit != u'\\' &&
                   !IsBlank(unit)) {
            return false;
        }
    }
    return yen && digit;
}

bool StartsWithPrefecture(std::u16string_view value)
{
    // Any listed prefecture that prefixes the value decides; nothing after the prefix is checked.
    return std::any_of(std::begin(kPrefectures), std::end(kPrefectures),
                       [value](std::u16string_view prefecture) { return value.starts_with(prefecture); });
}

} // namespace

ValueKind KindOfLabel(std::u16string_view label)
{
    std::u16string core = LabelCore(label);
    // Table order decides when a core holds several words. "携帯メール" holds both 携帯 and メール, and メール,
    // listed first, wins.
    for (const LabelWord& entry : kLabelWords) {
        if (Holds(core, entry.word)) {
            return entry.kind;
        }
    }
    // Only the whole-label step drops お or ご; the table search above saw the core intact.
    if (core.starts_with(u"お") || core.starts_with(u"ご")) {
        core.erase(0, 1);
    }
    // Whole labels must equal the core exactly. "姓" alone names a name, while "会社名" has already
    // matched 会社 and "部署名" has matched 部署.
    for (const LabelWord& entry : kWholeLabels) {
        if (core == entry.word) {
            return entry.kind;
        }
    }
    return ValueKind::None;
}

ValueKind KindOfShape(std::u16string_view value)
{
    // The value is trimmed first, so surrounding blanks neither hide a shape nor let a blank value
    // pass. An empty value gives None.
    value = Trimmed(value);
    if (value.empty()) {
        return ValueKind::None;
    }
    // The first test met decides. A value that fits both the postal-code and phone shapes is a
    // postal code, and a company address starting with a prefecture is an address, not a company.
    if (FitsShape(ValueShape::PostalCode, value)) {
        return ValueKind::PostalCode;
    }
    if (FitsShape(ValueShape::MailAddress, value)) {
        return ValueKind::MailAddress;
    }
    // A value without one of these starts is never a URL here, whatever the URL shape accepts.
    if ((value.starts_with(u"http://") || value.starts_with(u"https://") || value.starts_with(u"www.")) &&
        FitsShape(ValueShape::Url, value)) {
        return ValueKind::Url;
    }
    if (FitsShape(ValueShape::Phone, value)) {
        return ValueKind::Phone;
    }
    if (IsAmount(value)) {
        return ValueKind::Amount;
    }
    if (StartsWithPrefecture(value)) {
        return ValueKind::Address;
    }
    // Company words match anywhere in the value, for example "山田商事株式会社" or "㈱山田".
    if (std::any_of(std::begin(kCompanyWords), std::end(kCompanyWords), [value](std::u16string_view word) {
            return value.find(word) != std::u16string_view::npos;
        })) {
        return ValueKind::Company;
    }
    if (IsKatakanaReading(value)) {
        return ValueKind::Reading;
    }
    return ValueKind::None;
}

// Compares the whole word exactly and unfolded: "様" matches, but "様。" does not.
bool IsTrailWord(std::u16string_view word)
{
    return std::find(std::begin(kTrailWords), std::end(kTrailWords), word) != std::end(kTrailWords);
}

} // namespace quilla
