#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// What a console program (quilla-batch) asks of the system: its arguments and
// its two output streams. Each system has one implementation
// (platform/linux/Console.cpp, platform/windows/Console.cpp), in the library
// quilla_console, which needs no window system.

enum class ConsoleStream
{
    Output,
    Error,
};

// The program's arguments after its name, as the system gives them: bytes on
// Linux (a file name need not be UTF-8), UTF-16 on Windows (not the ANSI code
// page, which cannot hold every file name).
std::vector<std::filesystem::path> ConsoleArguments(int argc, char** argv);

// Whether the stream goes to a terminal (a console window on Windows) rather
// than to a file or a pipe.
bool IsTerminal(ConsoleStream stream);

// Text for a person to read: UTF-8 bytes, except on a Windows console, which
// takes it as its own UTF-16 characters whatever its code page. False when the
// stream could not take it all.
bool WriteConsoleText(ConsoleStream stream, std::u16string_view text);

// Bytes as they are (a CSV file's bytes in its code page). False when the
// stream could not take them all.
bool WriteConsoleBytes(ConsoleStream stream, std::string_view bytes);

} // namespace quilla
