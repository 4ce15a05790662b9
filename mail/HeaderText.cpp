#include "mail/HeaderText.h"

#include <optional>

namespace quilla {

namespace {

struct EncodedWord
{
    std::string_view charset; // without an RFC 2231 language ("iso-2022-jp*ja")
    std::string bytes;        // the word's bytes, its encoding undone
    std::size_t length = 0;   // of the whole word as written
};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// Base64 as mail programs write it in headers: padding optional, and a
// stray character skipped rather than the word lost.
std::string FromBase64(std::string_view text)
{
    std::string bytes;
    unsigned int bits = 0;
    int count = 0;
    for (const char c : text) {
        const int digit = Base64Digit(c);
        if (digit < 0) {
            continue;
        }
        bits = (bits << 6) | static_cast<unsigned int>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
        }
    }
    return bytes;
}

// RFC 2047's "Q" encoding: "_" a space, "=XX" a byte.
std::string FromQEncoding(std::string_view text)
{
    std::string bytes;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '_') {
            bytes.push_back(' ');
        } else if (c == '=' && at + 2 < text.size() && HexDigit(text[at + 1]) >= 0 &&
                   HexDigit(text[at + 2]) >= 0) {
            bytes.push_back(static_cast<char>(HexDigit(text[at + 1]) * 16 + HexDigit(text[at + 2])));
            at += 2;
        } else {
            bytes.push_back(c);
        }
    }
    return bytes;
}

// The encoded word that starts at the front of `text`, if one does.
std::optional<EncodedWord> EncodedWordAt(std::string_view text)
{
    if (!text.starts_with("=?")) {
        return std::nullopt;
    }
    const std::size_t charsetEnd = text.find('?', 2);
    if (charsetEnd == std::string_view::npos || charsetEnd + 2 >= text.size() ||
        text[charsetEnd + 2] != '?') {
        return std::nullopt;
    }
    const std::size_t textStart = charsetEnd + 3;
    const std::size_t end = text.find("?=", textStart);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view encoded = text.substr(textStart, end - textStart);
    if (encoded.find_first_of(" \t\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    EncodedWord word;
    word.charset = text.substr(2, charsetEnd - 2);
    word.charset = word.charset.substr(0, word.charset.find('*'));
    word.length = end + 2;
    switch (text[charsetEnd + 1]) {
    case 'B':
    case 'b':
        word.bytes = FromBase64(encoded);
        return word;
    case 'Q':
    case 'q':
        word.bytes = FromQEncoding(encoded);
        return word;
    default:
        return std::nullopt;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes in a charset a word names, or as the bytes say where the name is unknown.
std::u16string Decoded(std::string_view bytes, std::optional<MailCharset> declared,
                       const MailDecoders& decoders)
{
    return DecodeMailText(bytes, CharsetOfBytes(bytes, declared), decoders);
}

// Joins folded lines: a line end and the blanks after it become one space.
std::string Unfolded(std::string_view raw)
{
    std::string text;
    text.reserve(raw.size());
    for (std::size_t at = 0; at < raw.size(); ++at) {
        if (raw[at] == '\r' || raw[at] == '\n') {
            while (at + 1 < raw.size() && IsBlank(raw[at + 1])) {
                ++at;
            }
            text.push_back(' ');
        } else {
            text.push_back(raw[at]);
        }
    }
    return text;
}

std::u16string Trimmed(std::u16string text)
{
    const std::size_t start = text.find_first_not_of(u" \t");
    if (start == std::u16string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(u" \t") - start + 1);
}

} // namespace

std::u16string TextOfHeaderField(std::string_view raw, const MailDecoders& decoders)
{
    const std::string unfolded = Unfolded(raw);
    const std::string_view text = unfolded;
    std::u16string result;
    std::string plain; // bytes outside encoded words, decoded as one run
    std::string run;   // bytes of adjacent encoded words in one charset
    std::string_view runCharset;
    const auto flushRun = [&] {
        if (!run.empty()) {
            result += Decoded(run, CharsetNamed(runCharset), decoders);
            run.clear();
        }
    };
    const auto flushPlain = [&] {
        if (!plain.empty()) {
            result += Decoded(plain, std::nullopt, decoders);
            plain.clear();
        }
    };
    bool afterWord = false; // the last thing read was an encoded word, blanks at most after it
    std::size_t at = 0;
    while (at < text.size()) {
        if (const std::optional<EncodedWord> word = EncodedWordAt(text.substr(at))) {
            if (afterWord && plain.find_first_not_of(" \t") == std::string::npos) {
                plain.clear(); // blanks between two encoded words are no part of the text (RFC 2047, 6.2)
            } else {
                flushRun();
                flushPlain();
            }
            // A character split over two words of one charset is joined before decoding.
            if (word->charset != runCharset) {
                flushRun();
            }
            runCharset = word->charset;
            run += word->bytes;
            at += word->length;
            afterWord = true;
            continue;
        }
        if (afterWord && !IsBlank(text[at])) {
            flushRun();
            afterWord = false;
        }
        plain.push_back(text[at]);
        ++at;
    }
    flushRun();
    flushPlain();
    return Trimmed(std::move(result));
}

} // namespace quilla
