#include "platform/linux/IconvAnsiCodec.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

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
    EXPECT_EQ(codec.Encode(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EncodeTest,
    ::testing::Values(EncodeCase{u"abc", "abc"}, EncodeCase{u"", ""},
                      EncodeCase{u"ｱ", "\xb1"},                          // half-width katakana: one byte
                      EncodeCase{u"１，～", "\x82\x50\x81\x43\x81\x60"}, // full-width digit, comma, wave dash
                      EncodeCase{u"髙①", "\xfb\xfc\x87\x40"},            // vendor extensions of code page 932
                      EncodeCase{u"\u00e9x", "?x"},                      // not in the code page
                      EncodeCase{u"\U0001F600", "??"},     // a surrogate pair: two units, two marks
                      EncodeCase{u"a\U000E000Bz", "a??z"}, // a tag character, which iconv alone drops
                      EncodeCase{u"a\xd800"
                                 u"b",
                                 "a?b"},            // a lone high surrogate
                      EncodeCase{u"a\xdc00", "a?"}, // a lone low surrogate at the end
                      EncodeCase{u"x\xd800", "x?"}));

// The characters code page 932 holds only as look-alikes: written as the
// look-alike's bytes, read back as the look-alike, one code unit for one.
struct LookAlikeCase
{
    std::u16string text;
    std::string bytes;
    std::u16string readBack;
};

class LookAlikeTest : public ::testing::TestWithParam<LookAlikeCase>
{
};

TEST_P(LookAlikeTest, WritesTheLookAlikeAndKeepsEveryPosition)
{
    const auto& [text, bytes, readBack] = GetParam();
    // Behind every count of leading units up to two blocks of the scans, so that
    // the character is met in every lane and in the tail.
    for (std::size_t lead = 0; lead <= 40; ++lead) {
        const std::u16string padded = std::u16string(lead, u'x') + text;
        const std::string written = codec.Encode(padded);
        EXPECT_EQ(written, std::string(lead, 'x') + bytes) << "after " << lead << " units";
        const std::u16string decoded = codec.Decode(written);
        EXPECT_EQ(decoded, std::u16string(lead, u'x') + readBack) << "after " << lead << " units";
        EXPECT_EQ(decoded.size(), padded.size()) << "after " << lead << " units";
    }
}

INSTANTIATE_TEST_SUITE_P(
    NineCharacters, LookAlikeTest,
    ::testing::Values(LookAlikeCase{u"¥1,000", "\\1,000", u"\\1,000"},              // U+00A5 as 5C
                      LookAlikeCase{u"a‾b", "a~b", u"a~b"},                         // U+203E as 7E
                      LookAlikeCase{u"10〜ok", "10\x81\x60ok", u"10～ok"},          // U+301C as 81 60
                      LookAlikeCase{u"‖x‖", "\x81\x61x\x81\x61", u"∥x∥"},           // U+2016 as 81 61
                      LookAlikeCase{u"−k", "\x81\x7ck", u"－k"},                    // U+2212 as 81 7C
                      LookAlikeCase{u"¢£¬", "\x81\x91\x81\x92\x81\xca", u"￠￡￢"}, // U+00A2, U+00A3, U+00AC
                      LookAlikeCase{u"a—z", "a\x81\x5cz", u"a―z"},                  // U+2014 as 81 5C
                      // Among characters outside the code page, which stay "?"
                      // per code unit: the look-alikes after them keep their places.
                      LookAlikeCase{u"é¥\U0001F600〜\u00A6x", "?\\??\x81\x60?x", u"?\\??～?x"},
                      // Neighbours of the nine that the code page does not hold stay "?".
                      LookAlikeCase{u"\u00A4\u00A6\u2013\u2213\u301E", "?????", u"?????"}));

TEST(LookAlikeTest, LongTextsAcrossConversionChunks)
{
    std::u16string text;
    std::string bytes;
    for (int i = 0; i < 50000; ++i) {
        text += (i % 5 == 0) ? u"〜" : (i % 5 == 2) ? u"¥" : u"山";
        bytes += (i % 5 == 0) ? "\x81\x60" : (i % 5 == 2) ? "\x5c" : "\x8e\x52";
    }
    EXPECT_EQ(codec.Encode(text), bytes);
}

TEST(DecodeTest, EachBadSequenceBecomesOneReplacementAndDecodingGoesOn)
{
    EXPECT_EQ(codec.Decode("\x82\xa8ok"), u"おok");
    EXPECT_EQ(codec.Decode("a\x81\x20"
                           "b"),
              u"a\uFFFD b");                          // lead byte followed by a blank
    EXPECT_EQ(codec.Decode("end\x82"), u"end\uFFFD"); // lead byte cut off at the end
}

TEST(DecodeTest, RoundTripOfRepresentableText)
{
    const std::u16string text = u"〒100-0001 東京都千代田区 ＴＥＬ：03-1234-5678 ｶﾀｶﾅ 髙橋 ①";
    EXPECT_EQ(codec.Decode(codec.Encode(text)), text);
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
    EXPECT_EQ(codec.Decode(codec.Encode(text)), expected);
}

// Each thread keeps its converters between calls; every call still starts
// from the converter's initial state, also after one that ended inside a
// shift sequence of a stateful set.
TEST(DecodeTest, EachCallStartsInTheInitialState)
{
    const IconvAnsiCodec jis("ISO-2022-JP");
    EXPECT_EQ(jis.Decode("\x1b$B0!"), u"亜"); // shifted to JIS X 0208, never back
    EXPECT_EQ(jis.Decode("0!"), u"0!");       // ASCII again
    EXPECT_EQ(jis.Decode("\x1b$B"), u"");
    EXPECT_EQ(jis.Decode("0!"), u"0!");
}

// Threads converting at once, with two code pages in turn, each get what one
// thread alone gets.
TEST(DecodeTest, ThreadsConvertingAtOnceGetWhatOneGets)
{
    const IconvAnsiCodec korean("CP949");
    const std::u16string japanese = u"〒100-0001 東京都千代田区 ＴＥＬ：03-1234-5678 ｶﾀｶﾅ 髙橋 ①";
    const std::u16string hangul = u"서울특별시 중구 세종대로 110";
    const std::string japaneseBytes = codec.Encode(japanese);
    const std::string hangulBytes = korean.Encode(hangul);
    std::vector<int> mismatches(4, 0);
    {
        std::vector<std::jthread> threads;
        for (int& count : mismatches) {
            threads.emplace_back([&] {
                for (int i = 0; i < 2000; ++i) {
                    count += codec.Encode(japanese) != japaneseBytes;
                    count += codec.Decode(japaneseBytes) != japanese;
                    count += korean.Decode(hangulBytes) != hangul;
                }
            });
        }
    }
    EXPECT_EQ(mismatches, std::vector<int>(4, 0));
    EXPECT_EQ(korean.Decode(hangulBytes), hangul);
}

} // namespace
} // namespace quilla
