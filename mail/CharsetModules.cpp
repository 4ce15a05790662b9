#include "mail/CharsetModules.h"

#include <array> // also defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <iconv.h>
#endif

namespace quilla {

#if defined(__GLIBC__)

namespace {

// The sets of MailCharsets.h by the names mails give them, one for each of
// glibc's modules (UTF-8 and ISO-8859-1 are built into glibc).
constexpr std::array<const char*, 10> kMailCharsetNames{
    "ISO-2022-JP", "SHIFT_JIS", "CP932", "EUC-JP", "WINDOWS-1252", "EUC-KR", "CP949", "GB2312", "GBK", "BIG5",
};

} // namespace

void HoldCharsetModules()
{
    // Opened once and never closed: the converters are the modules' holders.
    // Kept where the process can still reach them, so that a leak check does
    // not take them for lost.
    static const std::array<iconv_t, kMailCharsetNames.size()> held = [] {
        std::array<iconv_t, kMailCharsetNames.size()> converters{};
        for (std::size_t at = 0; at < converters.size(); ++at) {
            converters[at] = iconv_open("UTF-8", kMailCharsetNames[at]);
        }
        return converters;
    }();
    static_cast<void>(held);
}

#else

void HoldCharsetModules() {}

#endif

} // namespace quilla
