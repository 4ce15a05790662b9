#pragma once

#include "core/AnsiCodec.h"
#include "core/FieldExtraction.h"
#include "shipping/LabelMapping.h"
#include "shipping/PostalCodeList.h"
#include "shipping/ShopConstants.h"

#include <ctime>
#include <string>
#include <vector>

namespace quilla {

// One row of a label file: a cell for each column of the preset's layout,
// what was done to the values on their way there, and what keeps the row
// from going to the carrier as it is.
struct LabelRow
{
    std::vector<std::u16string> cells;
    std::vector<std::u16string> changes;  // "見出し：what was done"
    std::vector<std::u16string> problems; // "見出し：why", any of them makes the row 要確認

    bool NeedsLook() const { return !problems.empty(); }
};

// The row for one mail's 25 field values (as the single export has them
// before its CSV), filled as `mapping` says from the fields, the shop's
// constants and `outputDay` (the day the file is written). Each value goes
// through the normaliser its source and its column call for: postal codes and
// phone numbers into the column's form, the honorific off the name, the
// address into its street and building, the width the column's kind takes;
// a text longer than its column goes on in the fill's next column. Then every
// column is checked: an empty required column, a value longer than its limit
// or not of its kind, a character code page 932 cannot hold (asked of
// `codec`) is a problem. Nothing is cut off: a value that does not fit stays
// whole in its cell, and the problem says so. With `postalCodes`, the
// postal code is also held against the address (PostalAddressCheck.h), and
// where the layout has a column for 町・番地 and the address starts with the
// city the list gives for the code, the address is split after that city;
// without a list the check is left out and the street stays whole.
LabelRow BuildLabelRow(const FieldValues& fields, const LabelMapping& mapping, const ShopConstants& constants,
                       const std::tm& outputDay, const AnsiCodec& codec,
                       const PostalCodeList* postalCodes = nullptr);

} // namespace quilla
