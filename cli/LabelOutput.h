#pragma once

#include "batch/BatchRow.h"
#include "core/AnsiCodec.h"
#include "shipping/LabelRow.h"
#include "shipping/LabelSettings.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <vector>

namespace quilla {

// A batch's rows as a carrier's label files: each row the batch would write
// to its CSV made into a label row with the shop's settings, its changes and
// problems said on standard error per mail ("inbox#12: お届け先郵便番号：…"),
// a 要確認 row held back unless asked for, and at the end the files. With
// `postalCodes`, each row's postal code is held against its address.
class LabelOutput
{
public:
    LabelOutput(Preset preset, const LabelSettings& settings, bool includeUnsure, const std::tm& writtenAt,
                const AnsiCodec& codec, const PostalCodeList* postalCodes);

    void Add(const BatchRow& row);

    // The files into `folder`, never over an existing one without `force`,
    // or, with an empty folder, the one file to standard output; false, with
    // the reason said, when they were not written.
    bool Finish(const std::filesystem::path& folder, bool force) const;

    std::int64_t HeldBack() const { return heldBack_; }
    // "ラベル: 41行を書きました / 要確認で書かなかった行 2".
    std::u16string Summary() const;

private:
    Preset preset_;
    LabelMapping mapping_;
    ShopConstants constants_;
    bool includeUnsure_;
    std::tm writtenAt_;
    const AnsiCodec& codec_;
    const PostalCodeList* postalCodes_;
    std::vector<LabelRow> rows_;
    std::int64_t heldBack_ = 0;
};

} // namespace quilla
