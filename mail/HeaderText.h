#pragma once

#include "mail/MailCharsets.h"

#include <string>
#include <string_view>

namespace quilla {

// The text a person reads in a header field's raw value: folded lines joined,
// RFC 2047 encoded words ("=?iso-2022-jp?B?...?=", "=?utf-8?Q?...?=")
// decoded in their character set through `decoders`, the blanks between two
// adjacent encoded words left out, and bytes sent unencoded (raw ISO-2022-JP,
// Shift_JIS or UTF-8, as many Japanese mail programs send them) decoded as
// their bytes say. Leading and trailing blanks are trimmed. A malformed
// encoded word stays as it is written. Linear in the size; never fails.
std::u16string TextOfHeaderField(std::string_view raw, const MailDecoders& decoders);

} // namespace quilla
