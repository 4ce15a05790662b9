#include "core/TextLines.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

struct LineEndCase
{
    const char* name;
    std::u16string text;
    std::u16string toCrLf;     // a text box's text for the core
    std::u16string fromCrLf;   // the core's text for a text box
    std::u16string normalized; // a file's text for the core
};

class LineEndTest : public ::testing::TestWithParam<LineEndCase>
{
};

TEST_P(LineEndTest, EachDirectionEndsLinesAsItsReaderCounts)
{
    const LineEndCase& c = GetParam();
    EXPECT_EQ(ToCrLf(c.text), c.toCrLf);
    EXPECT_EQ(FromCrLf(c.text), c.fromCrLf);
    EXPECT_EQ(NormalizeLineEnds(c.text), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LineEndTest,
    ::testing::Values(
        LineEndCase{"Empty", u"", u"", u"", u""},
        LineEndCase{"LineFeeds", u"a\n\nb\n", u"a\r\n\r\nb\r\n", u"a\n\nb\n", u"a\r\n\r\nb\r\n"},
        // Text that already has CR LF is not doubled.
        LineEndCase{"CrLf", u"お名前：\r\n様", u"お名前：\r\n様", u"お名前：\n様", u"お名前：\r\n様"},
        LineEndCase{"Mixed", u"a\r\nb\nc", u"a\r\nb\r\nc", u"a\nb\nc", u"a\r\nb\r\nc"},
        // A lone CR ends a line only in a file (old Mac mailers).
        LineEndCase{"LoneCr", u"a\rb\r", u"a\rb\r", u"a\rb\r", u"a\r\nb\r\n"},
        // LF then CR is two line ends, not one.
        LineEndCase{"LfCr", u"a\n\rb", u"a\r\n\rb", u"a\n\rb", u"a\r\n\r\nb"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(JoinLinesTest, PutsCrLfBetweenLinesAndNoneAfterTheLast)
{
    EXPECT_EQ(JoinLines({}), u"");
    EXPECT_EQ(JoinLines({u"a"}), u"a");
    EXPECT_EQ(JoinLines({u"a", u"b"}), u"a\r\nb");
    EXPECT_EQ(JoinLines({u"", u"b", u""}), u"\r\nb\r\n"); // empty lines stay lines
    EXPECT_EQ(JoinLines(std::vector<std::u16string>{u"注文", u"", u"様"}), u"注文\r\n\r\n様");
    EXPECT_EQ(JoinLines(std::vector<std::u16string>{}), u"");
}

struct BlankCase
{
    const char* name;
    std::u16string text;
    bool hasInk;
    std::u16string trimmed;
};

class BlankTest : public ::testing::TestWithParam<BlankCase>
{
};

TEST_P(BlankTest, SpacesTabsAndIdeographicSpacesAreBlank)
{
    EXPECT_EQ(HasInk(GetParam().text), GetParam().hasInk);
    EXPECT_EQ(TrimEnd(GetParam().text), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BlankTest,
    ::testing::Values(BlankCase{"Empty", u"", false, u""}, BlankCase{"AllBlank", u" \t\u3000 ", false, u""},
                      BlankCase{"BlanksAfter", u"様 \t\u3000", true, u"様"},
                      BlankCase{"BlanksBeforeStay", u"\u3000 様", true, u"\u3000 様"},
                      BlankCase{"BlanksInsideStay", u"山田\u3000太郎 ", true, u"山田\u3000太郎"},
                      // A no-break space and a line end are not what mails align with.
                      BlankCase{"NoBreakSpaceIsInk", u"a\u00A0", true, u"a\u00A0"},
                      BlankCase{"LineEndIsInk", u"\r\n", true, u"\r\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace quilla
