/*
 * Holds the Japanese texts that the normalisers attach to a NormalizedValue: change texts saying
 * what was altered, and problem texts asking for a look. Where a text holds placeholders, the
 * caller substitutes them with Filled.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace quilla {

// Every text the normalisers give, in Japanese: what they changed in a value,
// and why a value needs a look (要確認). "%1", "%2" stand for the words
// Filled puts in.

// Changes.
inline constexpr std::u16string_view kBlanksRemoved = u"空白を除きました";
inline constexpr std::u16string_view kPostalMarkRemoved = u"〒を外しました";
inline constexpr std::u16string_view kDigitsMadeHalfWidth = u"全角数字を半角にしました";
inline constexpr std::u16string_view kHyphensRemoved = u"ハイフンを外しました";
inline constexpr std::u16string_view kBracketsRemoved = u"括弧を外しました";
inline constexpr std::u16string_view kHyphensMadeHalfWidth = u"ハイフンを半角の「-」にしました";
inline constexpr std::u16string_view kSeparatorsMadeHyphens = u"区切りの空白や括弧をハイフンにしました";
inline constexpr std::u16string_view kPostalCodeHyphenated = u"郵便番号を「NNN-NNNN」の形にしました";
inline constexpr std::u16string_view kCountryCodeReplaced = u"+81を0にしました";
// %1 is the honorific that was moved to the honorific column.
inline constexpr std::u16string_view kHonorificMoved = u"敬称「%1」を敬称欄に移しました";
inline constexpr std::u16string_view kAsciiMadeHalfWidth = u"全角の英数字・記号を半角にしました";
inline constexpr std::u16string_view kAsciiMadeFullWidth = u"半角の英数字・記号を全角にしました";
inline constexpr std::u16string_view kKatakanaMadeHalfWidth = u"カタカナを半角カナにしました";
inline constexpr std::u16string_view kHiraganaMadeHalfWidth = u"ひらがなを半角カナにしました";
inline constexpr std::u16string_view kHalfWidthKanaMadeFullWidth = u"半角カナを全角にしました";
// %1 is the postal code taken off the front of the address.
inline constexpr std::u16string_view kPostalCodeSplitOff = u"住所の前の郵便番号「%1」を分けました";
inline constexpr std::u16string_view kBuildingSplitOff = u"建物名「%1」を分けました";
// %1 is the number of lines the value was split over.
inline constexpr std::u16string_view kSplitOverLines = u"%1行に分けました";

// Problems.
inline constexpr std::u16string_view kPostalCodeNotSevenDigits = u"郵便番号が7桁ではありません";
inline constexpr std::u16string_view kPhoneNotTenOrElevenDigits = u"電話番号が10〜11桁ではありません";
inline constexpr std::u16string_view kPhoneForeign = u"電話番号の国番号が日本の+81ではありません";
inline constexpr std::u16string_view kPhoneOddCharacters = u"電話番号に数字と区切り以外の文字があります";
inline constexpr std::u16string_view kPhoneNoLeadingZero = u"電話番号が0で始まっていません";
inline constexpr std::u16string_view kPhoneLengthOfOtherKind =
    u"電話番号の桁数が番号の種類（携帯・固定・フリーダイヤルなど）と合いません";
// %1 is the characters that have no half-width form.
inline constexpr std::u16string_view kNoHalfWidthForm = u"「%1」は半角にできません";
// %1 is the characters that are not in Shift JIS (code page 932).
inline constexpr std::u16string_view kOutsideCodePage = u"「%1」はシフトJIS（コードページ932）にない文字です";
inline constexpr std::u16string_view kNoPrefecture = u"住所が都道府県名で始まっていません";
inline constexpr std::u16string_view kBuildingUnsure =
    u"建物名との区切りが分からないため、住所を分けていません";
// %1 is the postal code, and %2 is the date the postal code data is as of.
inline constexpr std::u16string_view kPostalCodeNotListed =
    u"郵便番号「%1」が郵便番号データ（%2現在）にありません";
// %1 is the postal code, %2 is the place it serves, and %3 is the address as written.
inline constexpr std::u16string_view kPostalCodeAddressMismatch =
    u"郵便番号と住所が一致しません（郵便番号「%1」は%2、住所は「%3」）";
// %1 is the number of lines, and %2 is the full-width characters per line.
inline constexpr std::u16string_view kDoesNotFitLines = u"%1行（1行に全角%2文字）に収まりません";

// `text` with "%1", "%2" ... replaced by the words, in order.
std::u16string Filled(std::u16string_view text, std::initializer_list<std::u16string_view> words);

} // namespace quilla
