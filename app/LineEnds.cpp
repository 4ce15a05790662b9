#include "app/LineEnds.h"

#include "core/TextReplace.h"

#include <algorithm>

namespace quilla {

std::u16string ToCrLf(std::u16string_view text)
{
    return ReplaceAll(FromCrLf(text), u"\n", u"\r\n");
}

std::u16string FromCrLf(std::u16string_view text)
{
    return ReplaceAll(text, u"\r\n", u"\n");
}

std::size_t CrLfPosition(std::u16string_view lfText, std::size_t position)
{
    const std::u16string_view before = lfText.substr(0, std::min(position, lfText.size()));
    return position + static_cast<std::size_t>(std::count(before.begin(), before.end(), u'\n'));
}

} // namespace quilla
