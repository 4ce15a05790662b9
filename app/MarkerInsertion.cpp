#include "app/MarkerInsertion.h"

#include <algorithm>

namespace quilla {

std::u16string InsertMarker(std::u16string_view text, std::u16string_view marker, std::size_t caret,
                            std::size_t selection)
{
    std::u16string result;
    result.reserve(text.size() + marker.size());
    if (caret == 0) {
        result += marker;
        result += text;
    } else if (caret < text.size()) {
        const std::u16string_view rest = text.substr(caret);
        result += text.substr(0, caret);
        result += marker;
        result += rest.substr(std::min(selection, rest.size()));
    } else {
        result += text;
        result += marker;
    }
    return result;
}

} // namespace quilla
