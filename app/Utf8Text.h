#pragma once

#include <string>
#include <string_view>

namespace quilla {

// The system's reasons for a failure come in UTF-8; messages are UTF-16. A
// broken sequence becomes one U+FFFD instead of failing: the reason is shown
// while another failure is being reported.
std::u16string FromUtf8(std::string_view bytes);

} // namespace quilla
