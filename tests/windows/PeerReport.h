#pragma once

#include "tests/support/FileBytes.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace quilla::testing {

// What the peer process found out, handed back to the test in a file as raw
// UTF-16, so that no conversion stands between the two.
// A number in lower-case hexadecimal, as the reports write handles and bytes.
inline std::u16string HexText(std::uintmax_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%jx", value);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// The report appears whole under its name (written aside, then renamed), so a
// test that polls for it never reads half of it.
inline void WriteReport(const std::filesystem::path& path, std::u16string_view text)
{
    std::filesystem::path part = path;
    part += ".part";
    WriteBytes(part,
               std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t)));
    std::filesystem::rename(part, path);
}

inline std::u16string ReadReport(const std::filesystem::path& path)
{
    const std::string bytes = ReadBytes(path);
    std::u16string text(bytes.size() / sizeof(char16_t), u'\0');
    bytes.copy(reinterpret_cast<char*>(text.data()), text.size() * sizeof(char16_t));
    return text;
}

} // namespace quilla::testing
