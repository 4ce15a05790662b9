#pragma once

#include "core/FieldExtraction.h"

#include <string>

namespace quilla {

// The 28 lines of the hand-off file for the companion application, each ended
// by CR LF: "[SendData]", fields 0 to 19, an empty separator, fields 20 to 24,
// "[TextEnd]". Every field is written, defined or not; "," in a value becomes
// "#$%&" and nothing else changes.
std::u16string BuildHandOffText(const FieldValues& values);

} // namespace quilla
