/*
 * Converts between the text boxes' "\n" line ends and CR LF; ToCrLf collapses first, so "a\r\nb"
 * does not become "a\r\r\nb".
 */
#include "app/LineEnds.h"

#include "core/TextReplace.h"

namespace quilla {

std::u16string ToCrLf(std::u16string_view text)
{
    return ReplaceAll(FromCrLf(text), u"\n", u"\r\n");
}

std::u16string FromCrLf(std::u16string_view text)
{
    return ReplaceAll(text, u"\r\n", u"\n");
}

} // namespace quilla
