/*
 * Turns the bytes of a compressed-RTF property into its RTF text. DecompressedRtf reads the four
 * little-endian header fields with Little32 and bounds the data by the compressed size. It then
 * returns the bytes as they stand for the uncompressed type or, once the type, the CRC and the raw
 * size have passed, hands the data to Decompressed. Decompressed runs the LZ77 loop over a ring
 * dictionary seeded with the common RTF prefix, stopping at the end mark or at the first input
 * that breaks a rule.
 */
#include "mail/CompressedRtf.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quilla {

namespace {

constexpr std::uint32_t kCompressed = 0x75465A4C;   // "LZFu"
constexpr std::uint32_t kUncompressed = 0x414C454D; // "MELA"
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kDictionarySize = 4096;
// A two-byte reference copies at most 17 bytes: no stream expands more than
// this many times its size.
constexpr std::size_t kLargestExpansion = 9;

constexpr std::string_view kInitialDictionary =
    "{\\rtf1\\ansi\\mac\\deff0\\deftab720{\\fonttbl;}{\\f0\\fnil \\froman \\fswiss \\fmodern \\fscript "
    "\\fdecor MS Sans SerifSymbolArialTimes New RomanCourier{\\colortbl\\red0\\green0\\blue0\r\n\\par "
    "\\pard\\plain\\f0\\fs20\\b\\i\\u\\tab\\tx";
static_assert(kInitialDictionary.size() == 207);

// Assembles from the last byte down, so the first byte ends least significant: bytes 01 02 03 04
// give 0x04030201. The caller keeps at + 4 within the bytes, as the header size check does.
std::uint32_t Little32(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// CRC-32 as MS-OXRTFCP computes it: the usual polynomial, started at zero
// and not inverted at the end.
std::uint32_t RtfCrc(std::string_view bytes)
{
    // Built once, on the first call; a function-local static is initialised only once even across
    // threads.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) {
                c = (c & 1) != 0 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0;
    for (const char byte : bytes) {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}

std::optional<std::string> Decompressed(std::string_view data, std::size_t rawSize)
{
    std::array<char, kDictionarySize> dictionary{};
    std::copy(kInitialDictionary.begin(), kInitialDictionary.end(), dictionary.begin());
    // Writing starts just after the seeded prefix, at 207.
    std::size_t write = kInitialDictionary.size();
    std::size_t written = kInitialDictionary.size(); // dictionary bytes ever set, up to its size
    std::string rtf;
    rtf.reserve(rawSize);
    const auto put = [&](char byte) {
        rtf.push_back(byte);
        dictionary[write] = byte;
        write = (write + 1) % kDictionarySize;
        written = std::min(written + 1, kDictionarySize);
    };
    std::size_t at = 0;
    while (at < data.size()) {
        // Each control byte governs up to eight items, lowest bit first: a clear bit is one
        // literal byte, a set bit a two-byte reference.
        const auto control = static_cast<unsigned char>(data[at++]);
        for (int bit = 0; bit < 8 && at < data.size(); ++bit) {
            if ((control & (1u << bit)) == 0) {
                put(data[at++]);
            } else {
                if (at + 1 >= data.size()) {
                    return std::nullopt;
                }
                // The reference is big-endian: its top 12 bits are the dictionary offset, its low
                // 4 the length less two, so 0x0CF5 copies 7 bytes from offset 207.
                const unsigned reference =
                    (static_cast<unsigned char>(data[at]) << 8) | static_cast<unsigned char>(data[at + 1]);
                at += 2;
                const std::size_t offset = reference >> 4;
                // A reference to the current write position copies nothing and marks the end.
                if (offset == write) {
                    return rtf; // the end mark
                }
                // Bytes of the dictionary never written are no part of the text.
                if (written < kDictionarySize && offset >= written) {
                    return std::nullopt;
                }
                const std::size_t length = (reference & 0x0F) + 2;
                // Copied one byte at a time through put, so a reference overlapping the write
                // position repeats bytes it has just written.
                for (std::size_t i = 0; i < length; ++i) {
                    put(dictionary[(offset + i) % kDictionarySize]);
                }
            }
            // Checked after each item, so the text never grows past the header's raw size.
            if (rtf.size() > rawSize) {
                return std::nullopt;
            }
        }
    }
    return std::nullopt; // no end mark
}

} // namespace

std::optional<std::string> DecompressedRtf(std::string_view compressed)
{
    if (compressed.size() < kHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t compressedSize = Little32(compressed, 0);
    const std::size_t rawSize = Little32(compressed, 4);
    const std::uint32_t type = Little32(compressed, 8);
    const std::uint32_t crc = Little32(compressed, 12);
    // The compressed size counts the bytes after its own field; some writers
    // pad the property beyond it.
    if (compressedSize < kHeaderSize - 4 ||
        compressedSize - (kHeaderSize - 4) > compressed.size() - kHeaderSize) {
        return std::nullopt;
    }
    const std::string_view data = compressed.substr(kHeaderSize, compressedSize - (kHeaderSize - 4));
    if (type == kUncompressed) {
        if (rawSize > data.size()) {
            return std::nullopt;
        }
        return std::string(data.substr(0, rawSize));
    }
    // Bounding the raw size by the largest expansion also limits how much the reserve in
    // Decompressed allocates.
    if (type != kCompressed || RtfCrc(data) != crc || rawSize > data.size() * kLargestExpansion) {
        return std::nullopt;
    }
    return Decompressed(data, rawSize);
}

} // namespace quilla
