#pragma once

// The texts that both builds put through their codecs and line files, so that
// the bytes one system writes can be checked on the other. The fixtures in
// fixtures/ hold what the Linux build wrote (codec-table.bin, linux-written.sys)
// and what the Windows build wrote (windows-written.sys).

#include <string>
#include <string_view>
#include <vector>

namespace quilla::testing {

struct CodecCase
{
    std::string_view label;
    std::u16string_view text;
    // Empty when Windows writes the Linux bytes; otherwise what Windows writes, and why.
    std::string_view windowsBytes = {};
    std::string_view whyWindowsDiffers = {};
    // Empty when the bytes read back as the text itself; otherwise what they
    // read back as, on both systems.
    std::u16string_view readsBackAs = {};
};

inline constexpr CodecCase kCodecTable[] = {
    {"hiragana", u"ひらがな"},
    {"katakana", u"カタカナ"},
    {"half-width katakana", u"ｶﾀｶﾅ"},
    {"kanji", u"東京都千代田区丸の内"},
    {"full-width digits and comma", u"０１２３４５６７８９，"},
    {"IBM extension kanji", u"髙﨑"},
    {"NEC special characters", u"①②ⅠⅡ㈱№"},
    {"full-width tilde", u"～"},
    {"ASCII with backslash and tilde", u"Tel: 03-1234-5678, C:\\x ~"},
    {"surrogate pair outside the code page", u"\U0001F600"},
    {"surrogate pair of a rare kanji", u"\U00020BB7野家"},
    {"unrepresentable Latin letter", u"caf\u00e9"},
    {"tag character", u"a\U000E000Bz"},
    {"lone high surrogate", u"a\xD800z"},
    {"symbols in both", u"≒∵￢"},
    // The characters code page 932 holds only as look-alikes (core/LookAlikes.h):
    // both builds write the look-alike's bytes, one character for one, and the
    // bytes read back as the code page's own character.
    {.label = "wave dash", .text = u"〜", .readsBackAs = u"～"},
    {.label = "minus sign", .text = u"−", .readsBackAs = u"－"},
    {.label = "double vertical line", .text = u"‖", .readsBackAs = u"∥"},
    {.label = "em dash", .text = u"—", .readsBackAs = u"―"},
    {.label = "cent, pound and not sign", .text = u"¢£¬", .readsBackAs = u"￠￡￢"},
    {.label = "yen sign", .text = u"¥", .readsBackAs = u"\\"},
    {.label = "overline", .text = u"‾", .readsBackAs = u"~"},
    {.label = "prices with yen sign and wave dash",
     .text = u"¥1,000〜¥2,000",
     .readsBackAs = u"\\1,000～\\2,000"},
    {.label = "look-alikes among characters outside the code page",
     .text = u"caf\u00e9 ¥\U0001F600−",
     .readsBackAs = u"caf? \\??－"},
    {.label = "neighbours of the look-alikes, outside the code page",
     .text = u"\u00A4\u00A6\u2013\u2213\u301E",
     .readsBackAs = u"?????"},
    {"C1 control U+0080", u"\u0080", "\x80",
     "Windows maps the single byte 80 to U+0080 both ways; glibc has no mapping for it"},
};

// The pattern that the Linux build wrote as fixtures/linux-written.sys, and the
// lines any reader must get back from it.
inline constexpr std::u16string_view kLinuxWrittenText = u"【ご注文内容】\r\n"
                                                         u"お名前：<--氏名１--> <--氏名２--> 様\r\n"
                                                         u"住所：東京都千代田区丸の内1-1,2F，受付\r\n"
                                                         u"  前後の空白  \r\n"
                                                         u"\r\n"
                                                         u"電話：０３－１２３４－５６７８\nFAX同じ行\r\n"
                                                         u"金額：¥1,280〜¥2,000（税込）−100\r\n"
                                                         u"髙橋①～ \U0001F600 caf\u00e9";

inline const std::vector<std::u16string> kLinuxWrittenLines = {
    u"【ご注文内容】",
    u"お名前：<--氏名１--> <--氏名２--> 様",
    u"住所：東京都千代田区丸の内1-1,2F，受付",
    u"  前後の空白  ",
    u"",
    u"電話：０３－１２３４－５６７８\nFAX同じ行",
    u"金額：\\1,280～\\2,000（税込）－100",
    u"髙橋①～ ?? caf?",
};

// The mail that the Windows build wrote as fixtures/windows-written.sys, and its lines.
inline constexpr std::u16string_view kWindowsWrittenText = u"注文番号：A-1001\r\n"
                                                           u"ご住所：大阪府大阪市北区梅田,3-1，ビル5階\r\n"
                                                           u"\r\n"
                                                           u"氏名：山田　太郎\r\n"
                                                           u"備考：ｶﾀｶﾅ①②、Ⅰ≒纊\r\n"
                                                           u"Mac：‖〜‖ — ¢£¬ ‾ ¥500\r\n"
                                                           u"lone CR\r stays\r\n"
                                                           u"〒530-0001\r\n";

inline const std::vector<std::u16string> kWindowsWrittenLines = {
    u"注文番号：A-1001",
    u"ご住所：大阪府大阪市北区梅田,3-1，ビル5階",
    u"",
    u"氏名：山田　太郎",
    u"備考：ｶﾀｶﾅ①②、Ⅰ≒纊",
    u"Mac：∥～∥ ― ￠￡￢ ~ \\500",
    u"lone CR\r stays",
    u"〒530-0001",
    u"", // the text's final CR LF starts one more, empty, line
};

} // namespace quilla::testing
