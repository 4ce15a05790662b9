#pragma once

#include "core/AnsiCodec.h"

namespace quilla {

// Code page 932 through glibc's iconv ("CP932"), with the position-keeping
// replacement rules of AnsiCodec.
class IconvAnsiCodec final : public AnsiCodec
{
public:
    IconvAnsiCodec() = default;
    // Another code page by its iconv name ("CP949"): the Korean and Chinese
    // sets mails arrive in, which are only read. The look-alikes of
    // core/LookAlikes.h are code page 932's, and are written in it alone.
    explicit IconvAnsiCodec(const char* charset);

    std::string Encode(std::u16string_view text) const override;
    std::u16string Decode(std::string_view bytes) const override;
    bool Available() const override;

private:
    static constexpr const char* kFilesCharset = "CP932";
    const char* charset_ = kFilesCharset;
    bool lookAlikes_ = true;
};

} // namespace quilla
