#pragma once

#include "core/AnsiCodec.h"
#include "shipping/NormalizedValue.h"

namespace quilla {

// Adds a problem to `value` naming each character of its text that code page
// 932 cannot hold (once, in the order they come), which the carrier's file
// would otherwise get as "?". The look-alikes the code page writes in their
// place (core/LookAlikes.h) count as held. The text itself is left as it is.
void CheckCodePage(NormalizedValue& value, const AnsiCodec& codec);

} // namespace quilla
