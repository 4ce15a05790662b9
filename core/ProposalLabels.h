#pragma once

#include <string_view>

namespace quilla {

// What a value of a mail is, as the pattern proposal names it before it
// chooses a field for it.
enum class ValueKind
{
    None,        // nothing known
    PostalCode,  // 郵便番号
    Address,     // 住所
    Company,     // 会社名: the third address line
    Name,        // 氏名
    Reading,     // フリガナ
    Phone,       // 電話
    Fax,         // FAX
    MailAddress, // メールアドレス
    Url,         // URL
    Amount,      // 合計金額: the first memo line
    Data,        // an item of the order or the request: データ
    FreeText,    // お問い合わせ内容: memo lines
};

// The kind a label names ("ご住所", "【お名前（フリガナ）】", "TEL", "お支払い金額"),
// or None. The first entry of the one table of labels that the label holds
// counts; ASCII words match in either case and width, as whole words.
ValueKind KindOfLabel(std::u16string_view label);

// The kind a value's shape tells, without a label: a postal code, a phone
// number, a mail address, a URL, an amount in yen, an address that begins
// with a prefecture, a company ("株式会社…"), a reading in katakana; None
// otherwise.
ValueKind KindOfShape(std::u16string_view value);

// A word that stands after a value without being part of it: an honorific
// ("様"), a unit ("円", "名", "個"), a remark on a price ("税込").
bool IsTrailWord(std::u16string_view word);

} // namespace quilla
