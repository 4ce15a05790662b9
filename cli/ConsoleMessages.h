#pragma once

#include <string_view>

namespace quilla {

// A line on standard error, in the program's name: "quilla-batch: <text>".
void SayProblem(std::u16string_view text);

// A line on standard error as it is (the summary, a row's problem).
void SayLine(std::u16string_view text);

} // namespace quilla
