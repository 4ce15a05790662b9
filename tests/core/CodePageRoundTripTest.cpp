#include "core/CodePageRoundTrip.h"

#include "core/LineFile.h"
#include "core/Utf8Text.h"
#include "platform/linux/IconvAnsiCodec.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using Lines = std::vector<std::u16string>;

// Every code unit of the basic plane but the surrogates, sixty-four to a
// line, comes back as the code page brings it back, learnt on the first
// text and looked up on the second, the escapes' own units included.
TEST(CodePageRoundTripTest, EveryUnitComesBackAsThroughTheCodec)
{
    const IconvAnsiCodec codec;
    std::u16string text;
    for (char32_t code = 0; code < 0x10000; ++code) {
        if (code < 0xD800 || code > 0xDFFF) {
            text += static_cast<char16_t>(code);
        }
        if (code % 64 == 63) {
            text += u"\r\n";
        }
    }
    const Lines expected = LinesThroughLineFile(text, codec);
    ASSERT_GT(expected.size(), 900U);
    const CodePageRoundTrip roundTrip(codec);
    EXPECT_EQ(roundTrip.Lines(text), expected);
    EXPECT_EQ(roundTrip.Lines(text), expected);
}

// A codec that writes "ß" as "ss": its round trip is not one unit for one,
// so a text that holds it goes through the codec.
class SpellingOutCodec : public AnsiCodec
{
public:
    std::string Encode(std::u16string_view text) const override
    {
        std::string bytes;
        for (const char16_t unit : text) {
            bytes += unit == u'\u00df' ? std::string("ss") : ToUtf8(std::u16string_view(&unit, 1));
        }
        return bytes;
    }
    std::u16string Decode(std::string_view bytes) const override { return FromUtf8(bytes); }
};

TEST(CodePageRoundTripTest, AUnitThatComesBackAsTwoSendsItsTextThroughTheCodec)
{
    const SpellingOutCodec codec;
    const CodePageRoundTrip roundTrip(codec);
    EXPECT_EQ(roundTrip.Lines(u"Stra\u00dfe 1\r\nGru\u00df"), (Lines{u"Strasse 1", u"Gruss"}));
    EXPECT_EQ(roundTrip.Lines(u"Stra\u00dfe 1\r\nGru\u00df"), (Lines{u"Strasse 1", u"Gruss"}));
    EXPECT_EQ(roundTrip.Lines(u"a,b\r\nc"), (Lines{u"a,b", u"c"}));
}

} // namespace
} // namespace quilla
