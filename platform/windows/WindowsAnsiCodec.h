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
    std::string Encode(std::u16string_view text) const override;
    std::u16string Decode(std::string_view bytes) const override;
};

} // namespace quilla
