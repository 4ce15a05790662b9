#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quilla {

// The label presets, one per carrier's import layout, in the order of their
// sections' ids in docs/carriers.md (b2, ehiden, yupri, clickpost).
enum class Preset
{
    B2,        // ヤマト運輸 B2クラウド
    Ehiden,    // 佐川急便 e飛伝Ⅲ
    Yupri,     // 日本郵便 ゆうパックプリントR
    ClickPost, // 日本郵便 クリックポスト
};
inline constexpr std::size_t kPresetCount = 4;

// What a column takes (the table's 文字).
enum class ColumnKind
{
    FullWidth,     // 全角: half-width letters, digits and kana are made full-width
    HalfWidth,     // 半角: half-width letters, digits and signs only
    HalfWidthKana, // 半角カナ: a reading in half-width katakana
    Digits,        // 数字
    Date,          // 日付
    Code,          // コード: one of the carrier's codes or words
    Any,           // 任意: either width, counted as the limit says
};

// The unit of a column's limit (the table's 上限).
enum class LimitUnit
{
    None,      // -
    FullWidth, // 全角N: a full-width character 1, a half-width one 0.5
    HalfWidth, // 半角N: N half-width characters
    Digits,    // 数字N: N digits at most
};

struct ColumnLayout
{
    int number;                  // from 1
    std::u16string_view caption; // 見出し, as the header row writes it
    bool required;               // 必須
    LimitUnit limitUnit;         // 上限
    std::size_t limit;           // 0 with LimitUnit::None
    ColumnKind kind;             // 文字
};

struct PresetLayout
{
    std::u16string_view id;             // b2, ehiden, yupri, clickpost
    std::u16string_view name;           // the section's heading after the id
    bool headerRow;                     // whether the file starts with the captions
    std::size_t rowsPerFile;            // 0 = unlimited
    std::u16string_view fileNamePrefix; // B2 in B2_YYYYMMDD-HHMM.csv
    std::span<const ColumnLayout> columns;

    // The column numbered `number`; the layout must have it.
    const ColumnLayout& Column(int number) const { return columns[static_cast<std::size_t>(number - 1)]; }
};

// A preset's layout, as docs/carriers.md describes it: the table is made
// from that page when the build runs (shipping/CarrierLayouts.cmake).
const PresetLayout& LayoutOf(Preset preset);

} // namespace quilla
