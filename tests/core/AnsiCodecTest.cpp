#include "platform/linux/IconvAnsiCodec.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const IconvAnsiCodec codec;

struct EncodeCase
{
    std::u16string text;
    std::string bytes;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(EncodeTest, GivesCodePage932BytesWithOneQuestionMarkPerUnrepresentableUnit)
{
    EXPECT_EQ(codec.encode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeTest,
    ::testing::Values(EncodeCase{u"abc", "abc"}, EncodeCase{u"", ""},
                      EncodeCase{u"ｱ", "\xb1"},                  // half-width katakana: one byte
                      EncodeCase{u"１，～", "\x82\x50\x81\x43\x81\x60"}, // full-width digit, comma, wave dash
                      EncodeCase{u"髙①", "\xfb\xfc\x87\x40"},      // vendor extensions of code page 932
                      EncodeCase{u"\u00e9x", "?x"},                // not in the code page
                      EncodeCase{u"\U0001F600", "??"},             // a surrogate pair: two units, two marks
                      EncodeCase{u"a\U000E000Bz", "a??z"},        // a tag character, which iconv alone drops
                      EncodeCase{u"a\xd800" u"b", "a?b"},          // a lone high surrogate
                      EncodeCase{u"a\xdc00", "a?"},                // a lone low surrogate at the end
                      EncodeCase{u"x\xd800", "x?"}));

TEST(DecodeTest, EachBadSequenceBecomesOneReplacementAndDecodingGoesOn)
{
    EXPECT_EQ(codec.decode("\x82\xa8ok"), u"おok");
    EXPECT_EQ(codec.decode("a\x81\x20" "b"), u"a\uFFFD b"); // lead byte followed by a blank
    EXPECT_EQ(codec.decode("end\x82"), u"end\uFFFD");       // lead byte cut off at the end
}

TEST(DecodeTest, RoundTripOfRepresentableText)
{
    const std::u16string text = u"〒100-0001 東京都千代田区 ＴＥＬ：03-1234-5678 ｶﾀｶﾅ 髙橋 ①";
    EXPECT_EQ(codec.decode(codec.encode(text)), text);
}

TEST(DecodeTest, LongTextsAcrossConversionChunks)
{
    // Far more than one conversion chunk, with a replacement every few characters.
    std::u16string text;
    std::u16string expected;
    for (int i = 0; i < 50000; ++i) {
        text += (i % 7 == 0) ? u"\U0001F600" : u"山";
        expected += (i % 7 == 0) ? u"??" : u"山";
    }
    EXPECT_EQ(codec.decode(codec.encode(text)), expected);
}

} // namespace
} // namespace quilla
