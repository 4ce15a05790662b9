#pragma once

#include "core/AnsiCodec.h"

namespace quilla {

// The system's ANSI code page (CP_ACP) through WideCharToMultiByte and
// MultiByteToWideChar, with the position-keeping replacement rules of AnsiCodec.
// No best-fit mapping: a character the code page lacks becomes "?" instead of a
// look-alike, so the bytes match those of the Linux codec.
class WindowsAnsiCodec final : public AnsiCodec
{
public:
    WindowsAnsiCodec() = default;
    // Another code page by its number (949): the Korean and Chinese sets
    // mails arrive in, which are only read. The look-alikes of
    // core/LookAlikes.h are code page 932's, and are written in the system's
    // code page alone.
    explicit WindowsAnsiCodec(unsigned codePage);

    std::string Encode(std::u16string_view text) const override;
    std::u16string Decode(std::string_view bytes) const override;

private:
    static constexpr unsigned kSystemCodePage = 0; // CP_ACP
    unsigned codePage_ = kSystemCodePage;
};

} // namespace quilla
