#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

// The text boxes hold text with "\n" line ends; the core, the files and every
// caret position count CR LF, as on the system the program was made for.

// "\n" (and any CR LF already present) becomes CR LF; a lone CR stays as it is.
std::u16string ToCrLf(std::u16string_view text);

// Every CR LF becomes "\n".
std::u16string FromCrLf(std::u16string_view text);

// A position counted in the "\n" text, recounted in its CR LF form: each line
// break before it counts two.
std::size_t CrLfPosition(std::u16string_view lfText, std::size_t position);

} // namespace quilla
