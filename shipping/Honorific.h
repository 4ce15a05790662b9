#pragma once

#include "shipping/NormalizedValue.h"

#include <string>
#include <string_view>

namespace quilla {

// A name and the honorific taken off its end.
struct NameAndHonorific
{
    NormalizedValue name;
    std::u16string honorific; // as the customer wrote it, or empty
};

// A trailing 様, 殿, 御中, さま, ｻﾏ or 各位 (with blanks of either width before
// or after it) moved out of a name, for the carrier's 敬称 column. A name must
// remain: two characters when the honorific is written on to the name, one
// when a blank stands between them, so that a name that itself ends in one of
// these ("鵜殿") is left whole. Blanks around the name are taken off with it.
NameAndHonorific SplitHonorific(std::u16string_view name);

} // namespace quilla
