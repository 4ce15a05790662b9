#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quilla {

// The RTF of an Outlook message's PR_RTF_COMPRESSED property, as Microsoft's
// MS-OXRTFCP publishes its form: a 16-byte header (compressed size, raw size,
// "LZFu" or "MELA", CRC), then LZ77 with a 4096-byte dictionary that starts
// with 207 bytes of common RTF ("LZFu", its CRC checked), or the RTF as it is
// ("MELA"). Nothing where the header or the CRC is wrong or a reference points
// where nothing was written; never more than the header's raw size, which is
// itself held to the bytes a compressed form can expand to. Linear in the
// size; never fails.
std::optional<std::string> DecompressedRtf(std::string_view compressed);

} // namespace quilla
