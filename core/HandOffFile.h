#pragma once

#include "core/FieldExtraction.h"

#include <string>

namespace quilla {

// The 28 lines of the hand-off file for the companion application, each ended
// by CR LF: "[SendData]", the fields from Field::PostalCode to Field::Data10,
// an empty separator, Field::Memo1 to Field::Memo5, "[TextEnd]". Every field
// is written, defined or not; "," in a value becomes "#$%&" and nothing else
// changes.
std::u16string BuildHandOffText(const FieldValues& values);

} // namespace quilla
