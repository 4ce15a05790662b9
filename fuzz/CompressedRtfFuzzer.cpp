// Outlook's compressed RTF and the RTF inside it, on arbitrary bytes. The
// first byte chooses what the rest is:
//  - 0: a PR_RTF_COMPRESSED property. Whatever it gives is no longer than the
//    raw size its header names, nor more than nine times the stream.
//  - 1: RTF to store uncompressed ("MELA"): the form gives back exactly it.
//  - anything else: RTF. Its text has at most two code units for each byte
//    (a \par of four bytes is two; a decoded byte at most two).

#include "fuzz/FuzzCheck.h"
#include "mail/CompressedRtf.h"
#include "mail/RtfText.h"
#include "mail/SystemMailDecoders.h"
#include "tests/support/UncompressedRtf.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

std::uint32_t Little32(std::string_view bytes)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return value;
}

void CheckCompressed(std::string_view stream)
{
    const std::optional<std::string> rtf = quilla::DecompressedRtf(stream);
    if (rtf) {
        QUILLA_FUZZ_CHECK(stream.size() >= 16);
        QUILLA_FUZZ_CHECK(rtf->size() <= Little32(stream.substr(4)));
        QUILLA_FUZZ_CHECK(rtf->size() <= 9 * stream.size());
        QUILLA_FUZZ_CHECK(quilla::TextOfRtf(*rtf, quilla::SystemMailDecoders()).text.size() <=
                          2 * rtf->size());
    }
}

void CheckUncompressedForm(std::string_view rtf)
{
    QUILLA_FUZZ_CHECK(quilla::DecompressedRtf(quilla::testing::UncompressedRtfProperty(rtf)) ==
                      std::string(rtf));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0]) {
    case 0:
        CheckCompressed(rest);
        break;
    case 1:
        CheckUncompressedForm(rest);
        break;
    default:
        QUILLA_FUZZ_CHECK(quilla::TextOfRtf(rest, quilla::SystemMailDecoders()).text.size() <=
                          2 * rest.size());
        break;
    }
    return 0;
}
