#include "platform/Console.h"

#include "core/Utf8Text.h"

#include <windows.h>

#include <algorithm>
#include <shellapi.h>

namespace quilla {

namespace {

HANDLE Handle(ConsoleStream stream)
{
    return GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

} // namespace

std::vector<std::filesystem::path> ConsoleArguments(int, char**)
{
    // The narrow argv is in the ANSI code page, which loses file names outside
    // it: the wide command line holds them all.
    std::vector<std::filesystem::path> arguments;
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    for (int at = 1; at < count; ++at) {
        arguments.emplace_back(wide[at]);
    }
    LocalFree(wide);
    return arguments;
}

bool IsTerminal(ConsoleStream stream)
{
    return IsConsole(Handle(stream));
}

bool WriteConsoleText(ConsoleStream stream, std::u16string_view text)
{
    const HANDLE handle = Handle(stream);
    if (!IsConsole(handle)) {
        return WriteConsoleBytes(stream, ToUtf8(text));
    }
    // A console shows UTF-16 as it is, whatever its code page (932 on a
    // Japanese system): no character is lost to the code page.
    while (!text.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(text.size(), 8192));
        if (WriteConsoleW(handle, text.data(), piece, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

bool WriteConsoleBytes(ConsoleStream stream, std::string_view bytes)
{
    const HANDLE handle = Handle(stream);
    while (!bytes.empty()) {
        DWORD written = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 20));
        if (WriteFile(handle, bytes.data(), piece, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

} // namespace quilla
