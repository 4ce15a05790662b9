#include "app/ReadingDifferences.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const MarkerSet markers = BuildMarkers();

FieldFinding Found(std::int32_t patternLine, std::int32_t mailLine)
{
    return {true, true, patternLine != mailLine, false, false, patternLine, mailLine};
}

TEST(ReadingDifferencesTest, SaysForEachDifferingFieldWhatTheLandmarksFound)
{
    LandmarkReading reading;
    FieldValues positional;
    // Postal code: not in the mail; the positions cut something from another line.
    reading.findings[Field::PostalCode] = {true, false, false, false, false, 3, 0};
    positional[Field::PostalCode] = u"お名前：山田";
    // Name: same line, ended by its fixed text; the positions kept part of the kana.
    reading.findings[Field::Name1] = Found(2, 2);
    reading.values[Field::Name1] = u"山田 太郎";
    positional[Field::Name1] = u"山田 太郎　様(ヤ";
    // Data 1: moved, with a value longer than is shown.
    reading.findings[Field::Data1] = Found(5, 7);
    reading.values[Field::Data1] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Phone: the same either way, so not listed.
    reading.findings[Field::Phone1] = Found(4, 4);
    reading.values[Field::Phone1] = positional[Field::Phone1] = u"03-1234-5678";

    const std::vector<std::u16string> expected{
        u"郵便番号: メールに見つかりません",
        u"氏名１: 「山田 太郎」（位置どおりでは「山田 太郎　様(ヤ」）",
        u"データ１: 5行目ではなく7行目の「ABCDEFGHIJKLMNOPQRS…」",
    };
    EXPECT_EQ(DescribeDifferences(reading, positional, markers), expected);
}

TEST(ReadingDifferencesTest, ShorteningNeverSplitsACharacter)
{
    LandmarkReading reading;
    FieldValues positional;
    // 𠮷 (U+20BB7) takes two units. A long value shows its first 19 units:
    // all of 𠮷 when it stands at units 18 and 19, none of it at 19 and 20.
    reading.findings[Field::Data1] = Found(5, 7);
    reading.values[Field::Data1] = u"ABCDEFGHIJKLMNOPQ𠮷XYZ";
    reading.findings[Field::Data2] = Found(6, 8);
    reading.values[Field::Data2] = u"ABCDEFGHIJKLMNOPQR𠮷XYZ";

    const std::vector<std::u16string> expected{
        u"データ１: 5行目ではなく7行目の「ABCDEFGHIJKLMNOPQ𠮷…」",
        u"データ２: 6行目ではなく8行目の「ABCDEFGHIJKLMNOPQR…」",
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
