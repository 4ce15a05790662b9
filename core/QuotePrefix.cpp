#include "core/QuotePrefix.h"

namespace quilla {

namespace {

constexpr bool IsQuoteMark(char16_t unit)
{
    return unit == u'>' || unit == u'\uFF1E' || unit == u'|';
}

} // namespace

std::size_t QuotePrefixLength(std::u16string_view line)
{
    std::size_t at = 0;
    while (at < line.size() && IsQuoteMark(line[at])) {
        ++at;
        // One space belongs to the mark; a second one is the quoted line's own.
        if (at < line.size() && line[at] == u' ') {
            ++at;
        }
    }
    return at;
}

} // namespace quilla
