#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quilla::testing {

// A compressed RTF property (PR_RTF_COMPRESSED) in its uncompressed form
// ("MELA", MS-OXRTFCP): a header of four little-endian 32-bit fields, then
// the RTF as it is.
inline std::string UncompressedRtfProperty(std::string_view rtf)
{
    std::string bytes;
    const auto appendLittle32 = [&bytes](std::size_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    appendLittle32(rtf.size() + 12); // the size counts what follows this field
    appendLittle32(rtf.size());
    bytes += "MELA";
    appendLittle32(0); // no CRC for the uncompressed form
    bytes += rtf;
    return bytes;
}

} // namespace quilla::testing
