#pragma once

#include <string>
#include <string_view>

namespace quilla::testing {

// MS-OXRTFCP's own example of a compressed RTF stream (section 4.1), with its
// CRC, and the RTF it stands for.
inline const std::string
    kPublishedCompressedRtf("\x2d\x00\x00\x00\x2b\x00\x00\x00\x4c\x5a\x46\x75\xf1\xc5\xc7\xa7"
                            "\x03\x00\x0a\x00\x72\x63\x70\x67\x31\x32\x35\x42\x32\x0a\xf3\x20"
                            "\x68\x65\x6c\x09\x00\x20\x62\x77\x05\xb0\x6c\x64\x7d\x0a\x80\x0f\xa0",
                            49);
inline constexpr std::string_view kPublishedRtf = "{\\rtf1\\ansi\\ansicpg1252\\pard hello world}\r\n";

} // namespace quilla::testing
