#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilla {

// The editor's field button: puts `marker` into `text` at the caret.
// `caret` is the number of characters before the caret (the selection's start)
// and `selection` the selection's length, both in UTF-16 code units of the
// CR LF text.
//  - caret 0: the marker goes in front; a selection there is kept, not replaced;
//  - caret inside the text: the selection, if any, is replaced by the marker;
//  - caret at the end: the marker is appended.
std::u16string InsertMarker(std::u16string_view text, std::u16string_view marker, std::size_t caret,
                            std::size_t selection);

} // namespace quilla
