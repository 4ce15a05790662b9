#include "mail/HeaderText.h"

#include "mail/SystemMailDecoders.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct HeaderCase
{
    const char* name;
    std::string raw;
    std::u16string text;
};

class HeaderTextTest : public ::testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderTextTest, ReadsAsAMailProgramShowsIt)
{
    EXPECT_EQ(TextOfHeaderField(GetParam().raw, SystemMailDecoders()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HeaderTextTest,
    ::testing::Values(
        HeaderCase{"PlainAscii", " Order 12 \r\n", u"Order 12"},
        HeaderCase{"Iso2022JpSubject", " =?iso-2022-jp?B?GyRCJDRDbUo4JCIkaiQsJEgkJiQ0JDYkJCReJDkbKEI=?=",
                   u"ご注文ありがとうございます"},
        // The NEC special row, which strict ISO-2022-JP lacks, read as code page 932 reads it.
        HeaderCase{"Iso2022JpWindowsExtension", "=?ISO-2022-JP?B?GyRCLSEbKEI=?=", u"①"},
        HeaderCase{"ShiftJisWord", "=?shift_jis?B?h0CU1ILMko2Vtg==?=", u"①番の注文"},
        HeaderCase{"QEncodedWithUnderscoreForSpace",
                   "=?UTF-8?Q?=E6=B3=A8=E6=96=87_=E7=A2=BA=E8=AA=8D?=", u"注文 確認"},
        // A UTF-8 character cut between two words, folded onto the next line:
        // the blanks between the words go, the character is whole.
        HeaderCase{"CharacterSplitOverFoldedWords",
                   "=?utf-8?B?5bGx5w==?=\r\n =?utf-8?B?lLAg6Iqx5a2Q?=", u"山田 花子"},
        HeaderCase{"NameWordBeforeAddress", "=?utf-8?B?5bGx55Sw?= <yamada@example.jp>",
                   u"山田 <yamada@example.jp>"},
        HeaderCase{"LanguageAfterCharset", "=?iso-2022-jp*ja?B?GyRCLSEbKEI=?=", u"①"},
        HeaderCase{"RawIso2022JpBytes", "\x1b$B!ZCmJ8![\x1b(B A-12", u"【注文】 A-12"},
        HeaderCase{"RawUtf8Bytes", "\xE6\xB3\xA8\xE6\x96\x87 A-12", u"注文 A-12"},
        HeaderCase{"MalformedWordKept", "=?utf-8?X?abc?= =?utf-8?B?", u"=?utf-8?X?abc?= =?utf-8?B?"},
        HeaderCase{"Empty", "", u""}),
    [](const ::testing::TestParamInfo<HeaderCase>& example) { return std::string(example.param.name); });

} // namespace
} // namespace quilla
