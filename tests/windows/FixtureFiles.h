#pragma once

#include "tests/support/FileBytes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilla::testing {

// The tests run in the fixtures folder, so fixture names are relative.
inline std::string ReadFixture(std::string_view name)
{
    return ReadBytes(std::filesystem::path(name));
}

// Where a test leaves the bytes it produced when they differ from a fixture, so
// that an intended change can be copied into fixtures/.
inline std::filesystem::path KeepActualBytes(std::string_view fixtureName, std::string_view bytes)
{
    const std::filesystem::path actual =
        std::filesystem::temp_directory_path() / (std::string(fixtureName) + ".actual");
    WriteBytes(actual, bytes);
    return actual;
}

// One code page string per table row, each followed by CR LF (code page 932
// never puts CR or LF bytes inside a character).
inline std::vector<std::string> SplitCodecFixture(std::string_view bytes)
{
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos; start = end + 2) {
        rows.emplace_back(bytes.substr(start, end - start));
    }
    return rows;
}

} // namespace quilla::testing
