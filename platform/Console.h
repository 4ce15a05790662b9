#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quilla {

// What a console program (quilla-batch) asks of the system: its arguments,
// its two output streams and the user's interrupts. Each system has one implementation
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

// The user's interrupts, taken from the system while this lives: Ctrl-C, and
// on Linux SIGINT, SIGTERM and SIGHUP (one the program was started to ignore,
// as nohup ignores SIGHUP, stays ignored), on Windows Ctrl-Break and the
// console window's closing. The first calls `interrupted` on a thread of its
// own, and the program goes on to end in its own time; a second calls
// `abandoned` on that thread, then ends the program at once, as that
// interrupt ends a program that does not take it. Neither is called once the
// object is destroyed; its destruction waits for one that runs.
//
// Made early in main, before any other thread starts: on Linux the signals
// are blocked in the calling thread, and every thread started later inherits
// that, so that no system call of the program's is cut short by them.
class ConsoleInterrupts
{
public:
    ConsoleInterrupts(std::function<void()> interrupted, std::function<void()> abandoned);
    ~ConsoleInterrupts();
    ConsoleInterrupts(const ConsoleInterrupts&) = delete;
    ConsoleInterrupts& operator=(const ConsoleInterrupts&) = delete;

    struct Watch; // the system's side, one per system

private:
    std::unique_ptr<Watch> watch_;
};

} // namespace quilla
