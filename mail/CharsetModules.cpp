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
    static const bool held = [] {
        for (const char* name : kMailCharsetNames) {
            static_cast<void>(iconv_open("UTF-8", name));
        }
        return true;
    }();
    static_cast<void>(held);
}

#else

void HoldCharsetModules() {}

#endif

} // namespace quilla
