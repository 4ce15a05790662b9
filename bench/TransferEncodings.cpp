/*
 * Encodes bytes as Base64, wrapped or on one line, and text as quoted-printable, appending each to
 * a string reserved up front. AppendBase64 serves both Base64 forms, with lineLength 0 meaning no
 * breaks. QuotedPrintable tracks its own column to place soft breaks.
 */
#include "bench/TransferEncodings.h"

#include <algorithm>
#include <cstdint>

namespace quilla::bench {

namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::size_t kLineLength = 76;

// Each 3-byte group becomes a 24-bit number read as four 6-bit digits. A short last group is
// zero-filled and gets count+1 digits, then '=', so one leftover byte yields two digits and "==".
void AppendBase64(std::string_view bytes, std::string& out, std::size_t lineLength)
{
    std::size_t column = 0;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - at);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < count ? static_cast<unsigned char>(bytes[at + k]) : 0U);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out += k <= count ? kBase64Digits[(group >> (18 - 6 * k)) & 0x3F] : '=';
        }
        column += 4;
        if (lineLength != 0 && column == lineLength) {
            out += '\n';
            column = 0;
        }
    }
    // A partial last line still gets its LF, so wrapped output of non-empty input ends in LF.
    if (lineLength != 0 && column != 0) {
        out += '\n';
    }
}

} // namespace

std::string Base64Lines(std::string_view bytes)
{
    std::string out;
    // 57 input bytes fill one 76-digit line, hence one LF per 57 bytes; the 4 covers a padded last
    // group and the final LF.
    out.reserve(bytes.size() * 4 / 3 + bytes.size() / 57 + 4);
    AppendBase64(bytes, out, kLineLength);
    return out;
}

std::string Base64(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + 4);
    AppendBase64(bytes, out, 0);
    return out;
}

std::string QuotedPrintable(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    std::size_t column = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            out += '\n';
            column = 0;
            continue;
        }
        const bool lineEndFollows = at + 1 == text.size() || text[at + 1] == '\n';
        // A space stays literal only when neither LF nor the text's end follows; tabs and control
        // bytes fall below ' ' and are encoded.
        const bool literal = byte != '=' && byte < 0x80 && (byte > ' ' || (byte == ' ' && !lineEndFollows));
        // For example, at column 74, a byte needing =XX with more text on the line gives 77 > 75,
        // so a soft break comes first.
        const std::size_t width = literal ? 1 : 3;
        // A soft break leaves room for its "=" unless this is the line's last character.
        if (column + width > (lineEndFollows ? kLineLength : kLineLength - 1)) {
            out += "=\n";
            column = 0;
        }
        if (literal) {
            out += static_cast<char>(byte);
        } else {
            out += '=';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
        column += width;
    }
    return out;
}

} // namespace quilla::bench
