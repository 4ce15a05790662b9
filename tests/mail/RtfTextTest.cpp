#include "mail/RtfText.h"

#include "mail/SystemMailDecoders.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct RtfCase
{
    const char* name;
    std::string rtf;
    std::u16string text;
    bool html = false;
};

class RtfTextTest : public ::testing::TestWithParam<RtfCase>
{
};

TEST_P(RtfTextTest, GivesTheTextAWordProcessorShows)
{
    const RtfText text = TextOfRtf(GetParam().rtf, SystemMailDecoders());
    EXPECT_EQ(text.text, GetParam().text);
    EXPECT_EQ(text.html, GetParam().html);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, RtfTextTest,
    ::testing::Values(
        RtfCase{"ParagraphsAndTabs", "{\\rtf1\\ansi\\pard Order\\tab 12\\par\r\nName: Yamada\\line end}",
                u"Order\t12\r\nName: Yamada\r\nend"},
        // Outlook's Japanese RTF: the code page named once, the text in \'xx bytes.
        RtfCase{"CodePage932Bytes", "{\\rtf1\\ansi\\ansicpg932 \\'92\\'8d\\'95\\'b6\\'82\\'a0 \\'b1}",
                u"注文あ ｱ"},
        // A font of the Japanese character set names the code page where the document does not.
        RtfCase{"FontCharsetNamesTheCodePage",
                "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset128 MS Gothic;}}"
                "\\f0 caf\\'e9 \\f1\\'92\\'8d\\'95\\'b6}",
                u"café 注文"},
        // \uN with the characters for readers without Unicode after it, \uc1 by default.
        RtfCase{"UnicodeCharactersAndTheirFallback", "{\\rtf1\\ansi\\u27880?\\uc2\\u25991\\'95\\'b6 !}",
                u"注文 !"},
        RtfCase{"NegativeUnicodeValue", "{\\rtf1\\u-3?x}", u"\uFFFDx"},
        RtfCase{
            "DestinationsLeftOut",
            "{\\rtf1{\\colortbl;\\red0\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
            "{\\*\\generator Riched20;}{\\*\\unknown x}{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt link}}"
            " body}",
            u"link body"},
        RtfCase{"EscapedBracesAndBackslash", "{\\rtf1 a\\{b\\}c\\\\d}", u"a{b}c\\d"},
        RtfCase{"UnbalancedGroups", "{\\rtf1 a}}} b{{c", u"a bc"},
        // An HTML mail wrapped in RTF: the tags in \*\htmltag, RTF's own rendering in \htmlrtf.
        RtfCase{"HtmlWrappedInRtf",
                "{\\rtf1\\ansi\\ansicpg932\\fromhtml1 \\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                "{\\*\\htmltag19 <html>}{\\*\\htmltag34 <body>}\\htmlrtf {\\pard\\plain \\htmlrtf0 "
                "{\\*\\htmltag64 <p>}\\'92\\'8d\\'95\\'b6\\htmlrtf\\par\\htmlrtf0 {\\*\\htmltag72 </p>}\r\n"
                "\\htmlrtf }\\htmlrtf0 {\\*\\htmltag35 </body>}{\\*\\htmltag27 </html>}}",
                u"<html><body><p>注文</p></body></html>", true}),
    [](const ::testing::TestParamInfo<RtfCase>& example) { return std::string(example.param.name); });

} // namespace
} // namespace quilla
