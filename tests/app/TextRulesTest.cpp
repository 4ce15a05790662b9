// The pure text rules behind the windows: version bar, marker insertion,
// and the system's reasons read from UTF-8 (line ends: tests/core/TextLinesTest.cpp).
#include "app/MarkerInsertion.h"
#include "app/Preconditions.h"
#include "app/VersionText.h"
#include "core/FieldTable.h"
#include "core/Utf8Text.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

TEST(VersionBarText, PutsVerBeforeTheVersionAndFiveSpacesAfterIt)
{
    EXPECT_EQ(VersionBarText(u"21.00"), u"Ver. 21.00     ");
    EXPECT_EQ(VersionBarText(u"21.00").size(), 15u);
    EXPECT_EQ(VersionBarText(u"3.12"), u"Ver. 3.12     ");
}

struct Utf8Case
{
    std::string bytes;
    std::u16string text;
};

// A reason in the user's locale may be Japanese or, in a locale that is not
// UTF-8, not UTF-8 at all: each broken byte shows as U+FFFD, the rest as it is.
TEST(FromUtf8, DecodesReasonsAndMarksBrokenBytes)
{
    const Utf8Case cases[] = {
        {"", u""},
        {"Permission denied", u"Permission denied"},
        {"\xE8\xA8\xB1\xE5\x8F\xAF\xE3\x81\x8C\xE3\x81\x82\xE3\x82\x8A\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93",
         u"許可がありません"},
        {"\xC3\xA9\xF0\x9F\x93\x81", u"\u00E9\U0001F4C1"}, // two bytes; four, as a surrogate pair
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},                                             // a byte that starts nothing
        {"\x8B\x96\x89\xC2", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // 許可 in code page 932
        {"\xE8\xA8", u"\uFFFD\uFFFD"},                     // cut off at the end
        {"\xE8"
         "a",
         u"\uFFFD"
         "a"},                                             // continuation missing
        {"\xC0\xAF", u"\uFFFD\uFFFD"},                     // overlong
        {"\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},           // overlong, three bytes
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},           // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.bytes;
    }
}

struct InsertCase
{
    const char* name;
    std::u16string text;
    std::size_t caret;
    std::size_t selection;
    std::u16string expected;
};

TEST(InsertMarker, PutsTheMarkerAtTheCaret)
{
    const std::u16string m = MarkerFor(Field::Name1, u"氏名１"); // <--氏名１-->
    const std::u16string line = u"お名前：山田太郎 様";
    const InsertCase cases[] = {
        {"selection in the middle is replaced", line, 4, 4, u"お名前：" + m + u" 様"},
        {"caret in the middle without selection", line, 4, 0, u"お名前：" + m + u"山田太郎 様"},
        {"selection at the start is kept", line, 0, 3, m + line},
        {"caret at the end appends", line, line.size(), 0, line + m},
        {"empty text", u"", 0, 0, m},
        {"caret on a later line of CR LF text", u"件名\r\nお名前：山田", 8, 2, u"件名\r\nお名前：" + m},
        {"selection running past the end", u"abc", 1, 10, u"a" + m},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InsertMarker(c.text, m, c.caret, c.selection), c.expected) << c.name;
    }
}

TEST(InsertMarker, TwoClicksInsertTheMarkerTwice)
{
    const std::u16string m = MarkerFor(Field::Url, u"URL");
    const std::u16string once = InsertMarker(u"URL: x", m, 5, 1);
    EXPECT_EQ(InsertMarker(once, m, once.size(), 0), u"URL: " + m + m);
}

TEST(PreconditionTest, PatternFirstThenMailWithEachOutputsOwnWords)
{
    const std::vector<std::u16string> none;
    const std::vector<std::u16string> pattern{u"<--URL-->"};
    const std::u16string noPattern =
        u"先にデータ抽出パターン設定を行って下さい\r\n画面右上の[？]ボタンをクリックすると設定できます";
    EXPECT_EQ(PreconditionMessage(none, u"", OutputKind::CsvExport), noPattern);
    EXPECT_EQ(PreconditionMessage(none, u"mail", OutputKind::HandOff), noPattern);
    EXPECT_EQ(PreconditionMessage(pattern, u"", OutputKind::CsvExport),
              u"先にメールをドラッグ＆ドロップして下さい");
    EXPECT_EQ(PreconditionMessage(pattern, u"", OutputKind::HandOff),
              u"先にメールをドラッグ＆ドロップまたは、本文を貼り付けて下さい");
    EXPECT_EQ(PreconditionMessage(pattern, u"mail", OutputKind::CsvExport), std::nullopt);
}

} // namespace
} // namespace quilla
