/*
 * The Linux side of the console. The arguments are the raw bytes of argv, and text and bytes go
 * straight to descriptor 1 or 2 through write, outside stdio's buffers.
 */
#include "platform/Console.h"

#include "core/Utf8Text.h"

#include <cstdio>
#include <unistd.h>

namespace quilla {

namespace {

int Descriptor(ConsoleStream stream)
{
    return stream == ConsoleStream::Output ? STDOUT_FILENO : STDERR_FILENO;
}

} // namespace

std::vector<std::filesystem::path> ConsoleArguments(int argc, char** argv)
{
    std::vector<std::filesystem::path> arguments;
    // Starting at 1 skips the program's name; an argc of 1 gives an empty list.
    for (int at = 1; at < argc; ++at) {
        arguments.emplace_back(argv[at]);
    }
    return arguments;
}

bool IsTerminal(ConsoleStream stream)
{
    return isatty(Descriptor(stream)) == 1;
}

bool WriteConsoleText(ConsoleStream stream, std::u16string_view text)
{
    return WriteConsoleBytes(stream, ToUtf8(text));
}

bool WriteConsoleBytes(ConsoleStream stream, std::string_view bytes)
{
    const int descriptor = Descriptor(stream);
    // write may take only part of the bytes, so the rest is written again until none is left. A
    // failed or zero-byte write gives false, and what was already written stays written.
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace quilla
