/*
 * Puts a field marker into the editor text at the caret, following PlaceMarker's rule that a caret
 * at 0 never replaces its selection.
 */
#include "app/MarkerInsertion.h"

#include <algorithm>

namespace quilla {

MarkerPlace PlaceMarker(std::size_t caret, std::size_t selection)
{
    if (caret == 0) {
        return {0, 0};
    }
    return {caret, selection};
}

std::u16string InsertMarker(std::u16string_view text, std::u16string_view marker, std::size_t caret,
                            std::size_t selection)
{
    // A caret or selection past the end is clamped: for "abc" with caret 5 and selection 2, at
    // becomes 3 and removed becomes 0, so the marker is appended.
    const std::size_t at = std::min(caret, text.size());
    const MarkerPlace place = PlaceMarker(at, selection);
    const std::size_t removed = std::min(place.removed, text.size() - at);
    std::u16string result;
    result.reserve(text.size() + marker.size());
    result += text.substr(0, place.at);
    result += marker;
    result += text.substr(place.at + removed);
    return result;
}

} // namespace quilla
