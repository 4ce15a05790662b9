#include "shipping/CodePageCheck.h"

#include "core/Utf8Text.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "shipping/ShippingTexts.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace quilla {
namespace {

struct CodePageCase
{
    std::u16string text;
    std::u16string missing; // the characters the problem names, or none
};

// The case by its input, in failure messages.
void PrintTo(const CodePageCase& c, std::ostream* out)
{
    *out << ToUtf8(c.text);
}

class CodePageCheckTest : public ::testing::TestWithParam<CodePageCase>
{
};

TEST_P(CodePageCheckTest, NamesTheCharactersTheFileWouldGetAsQuestionMarks)
{
    const CodePageCase& c = GetParam();
    const IconvAnsiCodec codec;
    ASSERT_TRUE(codec.Available());
    NormalizedValue value{c.text, {}, {}};
    CheckCodePage(value, codec);
    EXPECT_EQ(value.value, c.text) << "the text is reported, never changed";
    const std::vector<std::u16string> expected = c.missing.empty()
                                                     ? std::vector<std::u16string>{}
                                                     : std::vector{Filled(kOutsideCodePage, {c.missing})};
    EXPECT_EQ(value.problems, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CodePageCheckTest,
    ::testing::Values(
        // Held: ASCII, kana of both widths, kanji, the code page's own question mark, its extensions.
        CodePageCase{u"", u""}, CodePageCase{u"山田 太郎 ﾔﾏﾀﾞ 1-2-3?", u""}, CodePageCase{u"髙橋①㈱", u""},
        // The look-alikes are written as the code page's own characters.
        CodePageCase{u"〜−¥1,000", u""},
        // Outside: each once, in order; a surrogate pair as one character, also among others.
        CodePageCase{u"𠮷野家", u"𠮷"}, CodePageCase{u"𠮷田と𠮷川", u"𠮷"},
        CodePageCase{u"Café ☺ 山田 ☺ 한", u"é☺한"}, CodePageCase{u"?𠮷?", u"𠮷"}));

} // namespace
} // namespace quilla
