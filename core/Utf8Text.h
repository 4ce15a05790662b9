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

} // namespace quilla
