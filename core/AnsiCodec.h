#pragma once

#include <string>
#include <string_view>

namespace quilla {

// Conversion between the program's UTF-16 text and the bytes of the system's
// ANSI code page (code page 932 on the Japanese systems Quilla is made for).
// Every file Quilla writes goes through one of these.
//
// Both directions keep positions stable, because pattern columns are counted
// in UTF-16 code units of text that has been through a file:
//  - Encode: the few characters the code page holds only as look-alikes are
//    written as them, one for one (core/LookAlikes.h); any other code unit the
//    code page cannot represent becomes one "?", so a surrogate pair outside the
//    code page becomes "??";
//  - Decode: each byte sequence that does not decode becomes one U+FFFD and
//    decoding goes on after it.
class AnsiCodec
{
public:
    virtual ~AnsiCodec() = default;
    virtual std::string Encode(std::u16string_view text) const = 0;
    virtual std::u16string Decode(std::string_view bytes) const = 0;
    // Whether the system can convert at all; Encode and Decode throw where it
    // cannot (a Linux without glibc's module for the code page).
    virtual bool Available() const { return true; }
};

} // namespace quilla
