/*
 * Builds the process's one MailDecoders from the platform's codec: a Cp932Table read through a
 * code page 932 codec, and codecs for Korean, Simplified and Traditional Chinese, named by code
 * page numbers on Windows and by iconv names elsewhere.
 */
#include "mail/SystemMailDecoders.h"

#ifdef _WIN32
#include "platform/windows/WindowsAnsiCodec.h"
#else
#include "platform/linux/IconvAnsiCodec.h"
#endif

namespace quilla {

namespace {

#ifdef _WIN32
using SystemCodec = WindowsAnsiCodec;
constexpr unsigned kKorean = 949;
constexpr unsigned kSimplifiedChinese = 936;
constexpr unsigned kTraditionalChinese = 950;
#else
using SystemCodec = IconvAnsiCodec;
constexpr const char* kKorean = "CP949";
constexpr const char* kSimplifiedChinese = "CP936";
constexpr const char* kTraditionalChinese = "CP950";
#endif

} // namespace

const MailDecoders& SystemMailDecoders()
{
    // Made once, under the guard of a function-local static.
    static const SystemCodec cp932;
    // cp932 is declared before the table made from it, so it is built first and destroyed last.
    static const Cp932Table table(cp932);
    static const SystemCodec korean(kKorean);
    static const SystemCodec simplifiedChinese(kSimplifiedChinese);
    static const SystemCodec traditionalChinese(kTraditionalChinese);
    static const MailDecoders decoders{table, korean, simplifiedChinese, traditionalChinese};
    return decoders;
}

} // namespace quilla
