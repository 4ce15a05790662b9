#include "app/VersionText.h"

#include <cstdio>

namespace quilla {

std::u16string VersionBarText(int major, int minor)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "Ver. %d.%02d     ", major, minor);
    return {digits, digits + std::char_traits<char>::length(digits)};
}

} // namespace quilla
