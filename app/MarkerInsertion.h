#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

// Where the editor's field button puts its marker: `removed` characters from
// `at` make way for it. The rule holds for any counting of positions (the
// CR LF text, or a text box's own), as long as `caret` and `selection` are
// counted the same way:
//  - caret 0: the marker goes in front; a selection there is kept, not replaced;
//  - caret inside the text: the selection, if any, is replaced by the marker;
//  - caret at the end: the marker is appended (there is nothing to select).
struct MarkerPlace
{
    std::size_t at;
    std::size_t removed;
};

MarkerPlace PlaceMarker(std::size_t caret, std::size_t selection);

// The editor's field button on `text`: puts `marker` into it at the caret.
// `caret` is the number of characters before the caret (the selection's start)
// and `selection` the selection's length, both in UTF-16 code units of the
// CR LF text.
std::u16string InsertMarker(std::u16string_view text, std::u16string_view marker, std::size_t caret,
                            std::size_t selection);

} // namespace quilla
