/*
 * Converts UTF-8 text to UTF-16 by letting std::filesystem::path reinterpret its bytes as char8_t.
 */
#include "app/Utf8Text.h"

#include <filesystem>

namespace quilla {

std::u16string FromUtf8(std::string_view text)
{
    const std::u8string bytes(text.begin(), text.end());
    return std::filesystem::path(bytes).u16string();
}

} // namespace quilla
