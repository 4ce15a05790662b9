#pragma once

#include "mail/MailCharsets.h"

namespace quilla {

// The process's one set of mail decoders (MailCharsets.h): the system's
// converters for the Korean and Chinese code pages, and the table of what the
// system's code page 932 makes of every JIS code, made at the first call,
// which the first mail file brings: asking the codec for all of them costs
// about a millisecond, which start-up does not pay. Safe to call from any
// thread; the decoders live until the process ends.
const MailDecoders& SystemMailDecoders();

} // namespace quilla
