#pragma once

#include <string>
#include <vector>

namespace quilla {

// A value made ready for a carrier's column, with what was done to it and
// what still keeps it from going out as it is. Nothing is changed without a
// line in `changes`; a value with `problems` makes its row 要確認.
struct NormalizedValue
{
    std::u16string value;
    std::vector<std::u16string> changes;  // what was changed, in the user's words
    std::vector<std::u16string> problems; // why the value needs a look, in the user's words
};

} // namespace quilla
