#pragma once

#include <string_view>

namespace quilla {

// The texts a label row gives beside the normalisers' (shipping/ShippingTexts.h):
// what was done to its cells, and why it needs a look (要確認). "%1", "%2"
// stand for the words Filled puts in.

// A change or a problem with the caption of the column it concerns.
inline constexpr std::u16string_view kAtColumn = u"%1：%2";

// Changes.
inline constexpr std::u16string_view kContinuedIn = u"入りきらない分を「%1」に続けました";
inline constexpr std::u16string_view kJoinedAfterBlank = u"%1を空白を挟んで続けました";
inline constexpr std::u16string_view kHonorificDropped =
    u"敬称「%1」を外しました（この形式に敬称の欄はありません）";
inline constexpr std::u16string_view kHonorificWritten = u"敬称「%1」を「様」にしました";
inline constexpr std::u16string_view kPostalCodeFromAddress =
    u"郵便番号の欄が空のため、住所の前の郵便番号を使いました";

// Problems.
inline constexpr std::u16string_view kRequiredEmpty = u"必ず入れる欄が空です";
inline constexpr std::u16string_view kOverFullWidth = u"全角%1文字に収まりません（全角%2文字）";
inline constexpr std::u16string_view kOverHalfWidth = u"半角%1文字に収まりません（半角%2文字）";
inline constexpr std::u16string_view kOverDigits = u"%1桁に収まりません（%2桁）";
inline constexpr std::u16string_view kNotDigits = u"数字のほかの文字があります";

// What a piece that goes on after a blank is called.
inline constexpr std::u16string_view kPieceAddress = u"住所";
inline constexpr std::u16string_view kPieceBuilding = u"建物名";
inline constexpr std::u16string_view kPieceCompany = u"会社名";
inline constexpr std::u16string_view kPieceName = u"氏名";

// Why the shop's label settings are the defaults ("%1" the line's number).
inline constexpr std::u16string_view kSettingsForeign =
    u"ラベルの設定ファイルではないため、既定の設定を使います";
inline constexpr std::u16string_view kSettingsLineDamaged =
    u"ラベルの設定ファイルの%1行目が読めないため、既定の設定を使います";
inline constexpr std::u16string_view kSettingsUnreadable =
    u"ラベルの設定ファイルを読めないため、既定の設定を使います";

} // namespace quilla
