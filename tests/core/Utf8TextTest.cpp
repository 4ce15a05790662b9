#include "core/Utf8Text.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct Utf8Case
{
    const char* name;
    std::u16string text;
    std::string utf8;
};

// One case per length of sequence, the pair that makes a four-byte one, and
// the lone halves that have no UTF-8 form.
TEST(ToUtf8Test, EncodesEachLengthAndReplacesLoneSurrogates)
{
    const Utf8Case cases[] = {
        {"ascii", u"a,b\r\n", "a,b\r\n"},
        {"two bytes", u"\u00e9", "\xC3\xA9"},
        {"three bytes", u"氏名", "\xE6\xB0\x8F\xE5\x90\x8D"},
        {"four bytes, a pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {"high half alone at the end", std::u16string(1, char16_t{0xD83D}), "\xEF\xBF\xBD"},
        {"low half alone", std::u16string{char16_t{0xDE00}, u'x'}, "\xEF\xBF\xBDx"},
        {"high half before a letter", std::u16string{char16_t{0xD83D}, u'x'}, "\xEF\xBF\xBDx"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(ToUtf8(c.text), c.utf8) << c.name;
    }
}

TEST(ToUtf8Test, RoundTripsThroughFromUtf8)
{
    const std::u16string text = u"〒123-4567 東京都 \U0001F600 ①ｱ";
    EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

// Each byte that starts no complete, shortest, in-range sequence is one
// U+FFFD, and reading goes on with the next byte, between ASCII and after it.
TEST(FromUtf8Test, ReplacesEachByteOfABrokenSequence)
{
    const Utf8Case cases[] = {
        {"cut short at the end", u"a\uFFFD\uFFFD", "a\xE3\x81"},
        {"cut short before ASCII", u"\uFFFD\uFFFDb",
         "\xE3\x81"
         "b"},
        {"overlong", u"\uFFFD\uFFFDc",
         "\xC0\xAF"
         "c"},
        {"a surrogate's form", u"\uFFFD\uFFFD\uFFFD", "\xED\xA0\x80"},
        {"beyond the last code point", u"\uFFFD\uFFFD\uFFFD\uFFFD", "\xF4\x90\x80\x80"},
        {"a continuation alone", u"x\uFFFDy", "x\x80y"},
        {"four bytes then ASCII", u"\U0001F600!", "\xF0\x9F\x98\x80!"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(FromUtf8(c.utf8), c.text) << c.name;
        EXPECT_EQ(IsUtf8(c.utf8), c.text.find(u'\uFFFD') == std::u16string::npos) << c.name;
    }
}

} // namespace
} // namespace quilla
