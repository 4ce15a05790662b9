#include "platform/windows/WindowsAnsiCodec.h"

#include "core/LookAlikes.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace quilla {

namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows wide text is UTF-16");

constexpr char kDefaultChar[] = "?";

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

int CheckedLength(std::size_t size)
{
    if (size > static_cast<std::size_t>(INT_MAX / 4)) {
        throw std::length_error("text too long for the code page conversion");
    }
    return static_cast<int>(size);
}

// Appends the code page bytes of `text` to `out`. Returns false, and appends
// nothing, when some code unit has no place in the code page.
bool TryEncode(UINT codePage, std::u16string_view text, std::string& out)
{
    if (text.empty()) {
        return true;
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int units = CheckedLength(text.size());
    BOOL usedDefault = FALSE;
    const int size = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, units, nullptr, 0,
                                         kDefaultChar, &usedDefault);
    if (size <= 0 || usedDefault) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(size));
    WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, units, out.data() + start, size, kDefaultChar,
                        nullptr);
    return true;
}

// Appends the UTF-16 text of `bytes` to `out`. Returns false, and appends
// nothing, when some byte sequence does not decode.
bool TryDecode(UINT codePage, std::string_view bytes, std::u16string& out)
{
    if (bytes.empty()) {
        return true;
    }
    const int length = CheckedLength(bytes.size());
    const int units = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (units <= 0) {
        return false;
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(units));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), length,
                        reinterpret_cast<wchar_t*>(out.data() + start), units);
    return true;
}

// How many bytes the character starting at `bytes[0]` takes: two after a lead
// byte of the code page, one otherwise (also for a lead byte cut off at the end).
std::size_t CharacterBytes(UINT codePage, std::string_view bytes)
{
    if (bytes.size() >= 2 && IsDBCSLeadByteEx(codePage, static_cast<BYTE>(bytes[0]))) {
        return 2;
    }
    return 1;
}

} // namespace

static_assert(CP_ACP == 0, "the default code page is the system's");

WindowsAnsiCodec::WindowsAnsiCodec(unsigned codePage) : codePage_(codePage) {}

std::string WindowsAnsiCodec::Encode(std::u16string_view text) const
{
    // The characters the code page holds only as look-alikes (core/LookAlikes.h)
    // become them first; best fit stays off for everything else.
    std::u16string substituted;
    if (codePage_ == kSystemCodePage) {
        text = WithCodePageLookAlikes(text, substituted);
    }
    std::string out;
    if (TryEncode(codePage_, text, out)) {
        return out;
    }
    // Some unit does not fit: go character by character so that each unit that
    // does not fit becomes exactly one "?" (a surrogate pair gives "??").
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t units = 1;
        if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            units = 2;
        }
        if (!TryEncode(codePage_, text.substr(i, units), out)) {
            out.append(units, '?');
        }
        i += units;
    }
    return out;
}

std::u16string WindowsAnsiCodec::Decode(std::string_view bytes) const
{
    std::u16string text;
    if (TryDecode(codePage_, bytes, text)) {
        return text;
    }
    // Some sequence does not decode: it stands as one U+FFFD and decoding goes on
    // with the byte after its first byte, as with the Linux codec.
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t size = CharacterBytes(codePage_, bytes.substr(i));
        if (TryDecode(codePage_, bytes.substr(i, size), text)) {
            i += size;
        } else {
            text.push_back(u'\uFFFD');
            ++i;
        }
    }
    return text;
}

} // namespace quilla
