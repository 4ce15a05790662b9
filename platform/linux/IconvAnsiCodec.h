#pragma once

#include "core/AnsiCodec.h"

namespace quilla {

// Code page 932 through glibc's iconv ("CP932"), with the position-keeping
// replacement rules of AnsiCodec.
class IconvAnsiCodec final : public AnsiCodec
{
public:
    std::string encode(std::u16string_view text) const override;
    std::u16string decode(std::string_view bytes) const override;
    bool available() const override;
};

} // namespace quilla
