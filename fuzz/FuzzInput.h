#pragma once

#include <cstring>
#include <string>
#include <string_view>

namespace quilla::fuzz {

// Bytes taken as UTF-16LE code units, any values, lone surrogates included; an
// odd last byte is left out.
inline std::u16string Utf16FromBytes(std::string_view bytes)
{
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    if (!text.empty()) {
        std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    }
    return text;
}

} // namespace quilla::fuzz
