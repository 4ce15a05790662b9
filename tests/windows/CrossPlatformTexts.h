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
};

// Code page 932 as Windows defines it has one mapping per character; glibc's
// CP932 also accepts the JIS-style code points that Mac and Unix mailers produce
// and folds them onto the same bytes. Windows, with best fit turned off, writes
// "?" for them: still one byte per code unit, so positions keep on both systems.
constexpr std::string_view kJisVariant = "a JIS-style code point: glibc folds it onto code page 932, Windows has no mapping";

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
    {"wave dash", u"〜", "?", kJisVariant},
    {"minus sign", u"−", "?", kJisVariant},
    {"double vertical line", u"‖", "?", kJisVariant},
    {"em dash", u"—", "?", kJisVariant},
    {"cent, pound and not sign", u"¢£¬", "???", kJisVariant},
    {"yen sign", u"¥", "?", "glibc writes the yen sign as the byte 5C; Windows keeps 5C for the backslash only"},
    {"overline", u"‾", "?", "glibc writes the overline as the byte 7E; Windows keeps 7E for the tilde only"},
    {"C1 control U+0080", u"\u0080", "\x80", "Windows maps the single byte 80 to U+0080 both ways; glibc has no mapping for it"},
};

// The pattern that the Linux build wrote as fixtures/linux-written.sys, and the
// lines any reader must get back from it.
inline constexpr std::u16string_view kLinuxWrittenText =
    u"【ご注文内容】\r\n"
    u"お名前：<--氏名１--> <--氏名２--> 様\r\n"
    u"住所：東京都千代田区丸の内1-1,2F，受付\r\n"
    u"  前後の空白  \r\n"
    u"\r\n"
    u"電話：０３－１２３４－５６７８\nFAX同じ行\r\n"
    u"髙橋①～ \U0001F600 caf\u00e9";

inline const std::vector<std::u16string> kLinuxWrittenLines = {
    u"【ご注文内容】",
    u"お名前：<--氏名１--> <--氏名２--> 様",
    u"住所：東京都千代田区丸の内1-1,2F，受付",
    u"  前後の空白  ",
    u"",
    u"電話：０３－１２３４－５６７８\nFAX同じ行",
    u"髙橋①～ ?? caf?",
};

// The mail that the Windows build wrote as fixtures/windows-written.sys, and its lines.
inline constexpr std::u16string_view kWindowsWrittenText =
    u"注文番号：A-1001\r\n"
    u"ご住所：大阪府大阪市北区梅田,3-1，ビル5階\r\n"
    u"\r\n"
    u"氏名：山田　太郎\r\n"
    u"備考：ｶﾀｶﾅ①②、Ⅰ≒纊\r\n"
    u"lone CR\r stays\r\n"
    u"〒530-0001\r\n";

inline const std::vector<std::u16string> kWindowsWrittenLines = {
    u"注文番号：A-1001",
    u"ご住所：大阪府大阪市北区梅田,3-1，ビル5階",
    u"",
    u"氏名：山田　太郎",
    u"備考：ｶﾀｶﾅ①②、Ⅰ≒纊",
    u"lone CR\r stays",
    u"〒530-0001",
    u"", // the text's final CR LF starts one more, empty, line
};

} // namespace quilla::testing
