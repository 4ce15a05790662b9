#pragma once

#include "mail/MailCharsets.h"

namespace quilla {

// The process's one table of what the system's code page 932 makes of every
// JIS code (MailCharsets.h), made at the first call, which the first mail file
// brings: asking the codec for all of them costs about a millisecond, which
// start-up does not pay. Safe to call from any thread; the table and the codec
// it reads Shift_JIS with live until the process ends.
const Cp932Table& SystemCp932Table();

} // namespace quilla
