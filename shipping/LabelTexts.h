#pragma once

#include "shipping/LabelLayout.h"

#include <array>
#include <string_view>

namespace quilla {

// The texts a label row gives beside the normalisers' (shipping/ShippingTexts.h):
// what was done to its cells, and why it needs a look (要確認). "%1", "%2"
// stand for the words Filled puts in.

// Each preset's name as the menus show it: the carrier's program, as
// docs/carriers.md names it in the preset's heading.
inline constexpr std::array<std::u16string_view, kPresetCount> kPresetNames = {
    u"B2クラウド", u"e飛伝Ⅲ", u"ゆうパックプリントR", u"クリックポスト"};

// What fills a column, as the label settings show a preset's mapping.
inline constexpr std::u16string_view kFromFixed = u"固定値 %1";
inline constexpr std::u16string_view kFromOutputDate = u"出力日";
inline constexpr std::u16string_view kFromPostalCode = u"郵便番号";
inline constexpr std::u16string_view kFromPhone = u"TEL１（空ならTEL２）";
inline constexpr std::u16string_view kFromOtherPhone = u"TEL２（TEL１を使ったとき）";
inline constexpr std::u16string_view kFromStreet = u"住所１行目＋住所２行目（建物名を除く）";
inline constexpr std::u16string_view kFromCity =
    u"住所の都道府県＋市区郡町村（郵便番号データで分からなければ建物名を除く住所）";
inline constexpr std::u16string_view kFromTown = u"住所の町・番地（市区郡町村と分けたとき）";
inline constexpr std::u16string_view kFromBuilding = u"住所の建物名";
inline constexpr std::u16string_view kFromCompany = u"住所３行目（会社名など）";
inline constexpr std::u16string_view kFromName = u"氏名１＋氏名２（敬称を除く）";
inline constexpr std::u16string_view kFromHonorific = u"氏名の敬称";
inline constexpr std::u16string_view kFromHonorificOr = u"氏名の敬称（なければ%1）";
inline constexpr std::u16string_view kFromReading = u"読み：%1";
inline constexpr std::u16string_view kFromNoReading = u"読み（データ欄を選ぶまで空）";
inline constexpr std::u16string_view kFromConstant = u"店の定数 %1";
// Between the pieces of one fill, and between the captions of its columns.
inline constexpr std::u16string_view kPiecesJoined = u"、";
inline constexpr std::u16string_view kColumnsJoined = u"→";

// A change or a problem with the caption of the column it concerns.
inline constexpr std::u16string_view kAtColumn = u"%1：%2";

// Changes.
inline constexpr std::u16string_view kContinuedIn = u"入りきらない分を「%1」に続けました";
inline constexpr std::u16string_view kJoinedAfterBlank = u"%1を空白を挟んで続けました";
inline constexpr std::u16string_view kHonorificDropped =
    u"敬称「%1」を外しました（この形式に敬称の欄はありません）";
inline constexpr std::u16string_view kHonorificWritten = u"敬称「%1」を「様」にしました";
inline constexpr std::u16string_view kCitySplitOff = u"市区郡町村「%1」と町・番地を分けました";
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
