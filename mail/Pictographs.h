#pragma once

#include <string_view>

namespace quilla {

// The Japanese mobile carriers whose phones put pictographs into their mails
// as Shift_JIS codes of their own.
enum class PhoneCarrier
{
    Unknown,
    Docomo,
    Kddi, // au
    SoftBank,
};

// The carrier whose phones send mail from the address in a From field
// ("山田 <yamada@docomo.ne.jp>"), by its domain; Unknown for any other.
PhoneCarrier CarrierOfAddress(std::string_view from);

// Whether a Shift_JIS code (lead and trail byte as one number) belongs to the
// carriers' pictographs alone, so that it says which carrier wrote the text:
// au's mail codes EB and EC and its handset codes F3, F4 and F6 are KDDI's,
// F8 is DoCoMo's. Unknown for every other code.
PhoneCarrier CarrierOfCode(unsigned code);

// What a reader sees for the Shift_JIS code of a pictograph of `carrier`:
// the Unicode emoji Unicode's EmojiSources.txt gives for it, or "〓" (the
// geta mark Japanese software shows for a character it cannot show) for a
// pictograph without one. Empty where the code is no pictograph and reads as
// code page 932 reads it:
//  - EB40 to ECFC: au's mail codes (its handset codes with the leads F6 and F7
//    moved to EB and EC), which code page 932 leaves unassigned;
//  - ED40 to EEFC: au's mail codes for the handset leads F3 and F4, for
//    `carrier` au only: for any other text they are the NEC-selected IBM
//    kanji of code page 932;
//  - F040 to F9FC: code page 932's user-defined area, where every carrier's
//    handset codes lie; for an unknown carrier a code is read as the one
//    pictograph all the carriers that use it agree on, else "〓";
//  - FB41 to FB8D and FBA1 to FBD7: SoftBank's, for `carrier` SoftBank only:
//    for any other text they are IBM kanji (髙 is FBFC).
// The view lives as long as the process.
std::u16string_view Pictograph(PhoneCarrier carrier, unsigned code);

} // namespace quilla
