#pragma once

#include <string>
#include <string_view>

namespace quilla {

// The system's reasons for a failure come in UTF-8; messages are UTF-16.
std::u16string FromUtf8(std::string_view text);

} // namespace quilla
