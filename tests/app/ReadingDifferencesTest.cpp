#include "app/ReadingDifferences.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const MarkerSet markers = BuildMarkers();

FieldFinding Found(std::int32_t patternLine, std::int32_t mailLine)
{
    return {true, true, patternLine != mailLine, false, patternLine, mailLine};
}

TEST(ReadingDifferencesTest, SaysForEachDifferingFieldWhatTheLandmarksFound)
{
    LandmarkReading reading;
    FieldValues positional;
    // Postal code: not in the mail; the positions cut something from another line.
    reading.findings[0] = {true, false, false, false, 3, 0};
    positional[0] = u"お名前：山田";
    // Name: same line, ended by its fixed text; the positions kept part of the kana.
    reading.findings[4] = Found(2, 2);
    reading.values[4] = u"山田 太郎";
    positional[4] = u"山田 太郎　様(ヤ";
    // Data 1: moved, with a value longer than is shown.
    reading.findings[10] = Found(5, 7);
    reading.values[10] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Phone: the same either way, so not listed.
    reading.findings[6] = Found(4, 4);
    reading.values[6] = positional[6] = u"03-1234-5678";

    const std::vector<std::u16string> expected{
        u"郵便番号: メールに見つかりません",
        u"氏名１: 「山田 太郎」（位置どおりでは「山田 太郎　様(ヤ」）",
        u"データ１: 5行目ではなく7行目の「ABCDEFGHIJKLMNOPQRS…」",
    };
    EXPECT_EQ(DescribeDifferences(reading, positional, markers), expected);
}

TEST(ReadingDifferencesTest, QuestionListsTheFirstFiveAndCountsTheRest)
{
    const std::vector<std::u16string> differences{u"a", u"b", u"c", u"d", u"e", u"f", u"g"};
    const std::u16string question = ReadingsQuestion(differences);
    EXPECT_NE(question.find(u"\r\n　e\r\n　ほか2項目\r\n\r\nはい："), std::u16string::npos);
    EXPECT_EQ(question.find(u"　f"), std::u16string::npos);
}

} // namespace
} // namespace quilla
