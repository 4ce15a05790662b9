/*
 * Converts between UTF-8 bytes and UTF-16 and checks whether bytes are UTF-8. FromUtf8 and IsUtf8
 * send every non-ASCII byte through StepAt, so they accept and reject the same sequences.
 */
#include "core/Utf8Text.h"

#include <cstddef>

namespace quilla {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

// Length of the UTF-8 sequence that `lead` starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead)
{
    // Bytes 80 to BF only continue a sequence, C0 and C1 could only start overlong two-byte forms,
    // and F5 and above lead past U+10FFFF; all of these give 0.
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

// The code point that starts at `at`, and how many bytes it takes; `valid`
// is false for a byte that starts no complete, shortest, in-range sequence.
struct Utf8Step
{
    char32_t code;
    std::size_t length;
    bool valid;
};

Utf8Step StepAt(std::string_view bytes, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = SequenceLength(lead);
    // A sequence cut off by the end of the bytes also fails.
    if (length == 0 || at + length > bytes.size()) {
        // Every failure moves on one byte, so each bad byte yields its own U+FFFD and decoding
        // resumes at the next byte.
        return {0, 1, false};
    }
    // 0x7F >> length keeps the lead's payload bits. For E3 81 82: E3 & 0x0F = 3, then (3 << 6) | 1
    // = 0xC1, then (0xC1 << 6) | 2 = 0x3042.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool complete = true;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        // A byte that is not a continuation is still shifted in, but complete turns false and the
        // code is thrown away.
        complete = complete && (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
    }
    // Two-byte overlongs are already shut out by the C2 lead. This line rejects surrogates,
    // overlong three- and four-byte forms, and codes past U+10FFFF; F4 90 80 80 gives 0x110000.
    const bool inRange = code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF) &&
                         !(length == 3 && code < 0x800) && !(length == 4 && code < 0x10000);
    if (!complete || !inRange) {
        return {0, 1, false};
    }
    return {code, length, true};
}

} // namespace

std::u16string FromUtf8(std::string_view bytes)
{
    // Never more code units than bytes: a sequence of four bytes gives two.
    std::u16string text(bytes.size(), u'\0');
    std::size_t length = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Most of a Japanese mail's bytes are ASCII (markup, numbers, line ends).
        if (const auto byte = static_cast<unsigned char>(bytes[at]); byte < 0x80) {
            text[length++] = byte;
            ++at;
            continue;
        }
        const Utf8Step step = StepAt(bytes, at);
        // Moves on before the check, since a failed step still has length 1.
        at += step.length;
        if (!step.valid) {
            text[length++] = kReplacement;
        } else if (step.code >= 0x10000) {
            // For 0x1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives
            // 0xDE00.
            const char32_t code = step.code - 0x10000;
            text[length++] = static_cast<char16_t>(0xD800 + (code >> 10));
            text[length++] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        } else {
            text[length++] = static_cast<char16_t>(step.code);
        }
    }
    // Cuts the buffer down to the units actually written.
    text.resize(length);
    return text;
}

bool IsUtf8(std::string_view bytes)
{
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Utf8Step step = StepAt(bytes, at);
        if (!step.valid) {
            return false;
        }
        at += step.length;
    }
    return true;
}

std::string ToUtf8(std::u16string_view text)
{
    std::string bytes;
    // Each unit gives at least one byte, so this is a lower bound.
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        char32_t code = text[at];
        const bool high = code >= 0xD800 && code < 0xDC00;
        if (high && at + 1 < text.size() && text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000) {
            // Reverses the split: 0xD83D followed by 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++at] - 0xDC00);
        } else if (code >= 0xD800 && code < 0xE000) {
            // A low surrogate alone, or a high one with no low after it, is written as the three
            // bytes of U+FFFD.
            code = kReplacement;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
        } else if (code < 0x800) {
            bytes += static_cast<char>(0xC0 | (code >> 6));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += static_cast<char>(0xE0 | (code >> 12));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (code >> 18));
            bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

} // namespace quilla
