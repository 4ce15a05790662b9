#pragma once

#include <string>
#include <string_view>

namespace quilla {

// The text boxes hold text with "\n" line ends; the core and the files count
// CR LF, as on the system the program was made for.

// "\n" (and any CR LF already present) becomes CR LF; a lone CR stays as it is.
std::u16string ToCrLf(std::u16string_view text);

// Every CR LF becomes "\n".
std::u16string FromCrLf(std::u16string_view text);

} // namespace quilla
