#pragma once

#include <string>
#include <string_view>

namespace quilla {

// UTF-8 from outside (the system's reasons for a failure, mails, text files)
// into the program's UTF-16. A broken sequence becomes one U+FFFD per byte
// instead of failing, and decoding goes on after it.
std::u16string FromUtf8(std::string_view bytes);

// Whether every byte sequence decodes (an empty text does).
bool IsUtf8(std::string_view bytes);

// The program's UTF-16 as UTF-8, for a console or a file that wants it. Half
// a surrogate pair, which has no UTF-8 form, becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

} // namespace quilla
