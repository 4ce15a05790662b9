/*
 * Both helpers write one line to standard error; SayProblem puts the program's name in front and
 * goes through SayLine.
 */
#include "cli/ConsoleMessages.h"

#include "platform/Console.h"

#include <string>

namespace quilla {

void SayProblem(std::u16string_view text)
{
    SayLine(u"quilla-batch: " + std::u16string(text));
}

void SayLine(std::u16string_view text)
{
    WriteConsoleText(ConsoleStream::Error, std::u16string(text) + u"\n");
}

} // namespace quilla
