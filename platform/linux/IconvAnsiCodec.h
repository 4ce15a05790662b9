#pragma once

#include "core/AnsiCodec.h"

namespace quilla {

// Code page 932 through glibc's iconv ("CP932"), with the position-keeping
// replacement rules of AnsiCodec.
class IconvAnsiCodec final : public AnsiCodec
{
public:
    std::string Encode(std::u16string_view text) const override;
    std::u16string Decode(std::string_view bytes) const override;
    bool Available() const override;
};

} // namespace quilla
