#include "app/ReadingDifferences.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

const MarkerSet markers = BuildMarkers();

FieldFinding Found(std::int32_t patternLine, std::int32_t mailLine)
{
    return {true, true, patternLine != mailLine, false, false, patternLine, mailLine};
}

FieldFinding NotFound(std::int32_t patternLine)
{
    return {true, false, false, false, false, patternLine, 0};
}

// A pattern of the three fields of a postal block, as the review gets it.
class ReadingReviewTest : public ::testing::Test
{
protected:
    ReadingReviewTest()
    {
        held[Field::PostalCode] = ValueShape::PostalCode;
        held[Field::Name1] = ValueShape::Name;
        reading.findings[Field::PostalCode] = Found(3, 3);
        reading.findings[Field::Address1] = Found(4, 4);
        reading.findings[Field::Name1] = Found(5, 5);
        set(Field::PostalCode, u"460-0008", u"460-0008");
        set(Field::Address1, u"愛知県名古屋市中区栄1-2-3", u"愛知県名古屋市中区栄1-2-3");
        set(Field::Name1, u"山田 太郎", u"山田 太郎");
    }

    void set(std::size_t field, std::u16string landmarks, std::u16string positions)
    {
        reading.values[field] = std::move(landmarks);
        positional[field] = std::move(positions);
    }

    ReadingReview review() const { return ReviewReadings(reading, positional, markers, held); }

    LandmarkReading reading;
    FieldValues positional;
    FieldShapes held{};
};

TEST_F(ReadingReviewTest, MailOfTheSamplesShapeHasNothingToAsk)
{
    const ReadingReview nothing = review();
    EXPECT_FALSE(nothing.NeedsQuestion());
    EXPECT_TRUE(nothing.fields.empty());
    EXPECT_EQ(nothing.defined, 3);
    EXPECT_EQ(nothing.missing, 0);
}

TEST_F(ReadingReviewTest, ShowsBothValuesOfEveryDifferingField)
{
    // The postal code moved down a line; the positions took the kana there.
    reading.findings[Field::PostalCode] = Found(3, 4);
    set(Field::PostalCode, u"460-0008", u"トウ ケンイチ");
    // The name ended by its fixed text; the positions kept part of the kana.
    set(Field::Name1, u"山田 太郎", u"山田 太郎　様(ヤ");
    // The address line is not in the mail.
    reading.findings[Field::Address1] = NotFound(4);
    set(Field::Address1, u"", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");

    const ReadingReview differing = review();
    const std::vector<std::u16string> expected{
        u"郵便番号：「460-0008」（見本と同じ位置では「トウ ケンイチ」）",
        u"住所１行目：メールに見つかりません（見本と同じ位置では「ABCDEFGHIJKLMNOPQRS…」）",
        u"氏名１：「山田 太郎」（見本と同じ位置では「山田 太郎　様(ヤ」）",
    };
    EXPECT_EQ(differing.fields, expected);
    EXPECT_TRUE(differing.readingsDiffer);
    EXPECT_FALSE(differing.OtherKind());
    EXPECT_EQ(ReadingsButtons(differing), MessageButtons::YesNoCancel);
}

TEST_F(ReadingReviewTest, ValueOutOfShapeIsAskedAboutWhenTheReadingsAgree)
{
    set(Field::PostalCode, u"トウ ケンイチ", u"トウ ケンイチ");
    // The address is held to no shape: any value is fine.
    set(Field::Address1, u"電話：03-1234-5678", u"電話：03-1234-5678");

    const ReadingReview misfit = review();
    EXPECT_EQ(misfit.fields,
              std::vector<std::u16string>{u"郵便番号：「トウ ケンイチ」は郵便番号の形ではありません"});
    EXPECT_FALSE(misfit.readingsDiffer);
    EXPECT_EQ(ReadingsButtons(misfit), MessageButtons::YesNo);
    EXPECT_EQ(ReadingsQuestion(misfit), u"このメールの次の項目を確かめて下さい。\r\n"
                                        u"　郵便番号：「トウ ケンイチ」は郵便番号の形ではありません\r\n\r\n"
                                        u"はい：このまま出力する\r\n"
                                        u"いいえ：何も出力しない\r\n"
                                        u"このまま出力しますか？");
}

TEST_F(ReadingReviewTest, ShapeIsCheckedOnTheValueThatYesWouldWrite)
{
    // The landmarks took a heading for the name; the positions had the name.
    reading.findings[Field::Name1] = Found(5, 6);
    set(Field::Name1, u"■お届け先", u"山田 太郎");
    // The positions' value misses its shape, the landmarks' does not: nothing more to say.
    reading.findings[Field::PostalCode] = Found(3, 4);
    set(Field::PostalCode, u"460-0008", u"お名前：山田");

    const std::vector<std::u16string> expected{
        u"郵便番号：「460-0008」（見本と同じ位置では「お名前：山田」）",
        u"氏名１：「■お届け先」は名前の形ではありません（見本と同じ位置では「山田 太郎」）",
    };
    EXPECT_EQ(review().fields, expected);
}

TEST_F(ReadingReviewTest, UnsurePlaceIsSaidForItsFieldEvenWhenTheReadingsAgree)
{
    reading.findings[Field::Address1].unsure = true;
    reading.findings[Field::Name1].unsure = true;
    set(Field::Name1, u"山田 太郎", u"");

    const std::vector<std::u16string> expected{
        u"住所１行目：「愛知県名古屋市中区栄1-2-3」。前後の見出しが食い違うため、どの行の値か確かではありません",
        u"氏名１：「山田 太郎」（見本と同じ位置では空欄）。前後の見出しが食い違うため、どの行の値か確かではありません",
    };
    const ReadingReview unsure = review();
    EXPECT_EQ(unsure.fields, expected);
    EXPECT_EQ(ReadingsButtons(unsure), MessageButtons::YesNoCancel);
}

TEST_F(ReadingReviewTest, MailOfAnotherKindIsSaidPlainlyWithCancelFirst)
{
    reading.findings[Field::PostalCode] = NotFound(3);
    reading.findings[Field::Name1] = NotFound(5);
    set(Field::PostalCode, u"", u"お問い合わせ内容：");
    set(Field::Name1, u"", u"");

    const ReadingReview other = review();
    EXPECT_TRUE(other.OtherKind());
    EXPECT_EQ(ReadingsButtons(other), MessageButtons::YesNoCancelDefaultCancel);
    EXPECT_EQ(
        ReadingsQuestion(other),
        u"このメールは、見本のメールとは別の種類のメールのようです（設定した3項目のうち2項目が見つかりません）。\r\n"
        u"　郵便番号：メールに見つかりません（見本と同じ位置では「お問い合わせ内容：」）\r\n\r\n"
        u"はい：見出しに合わせて読んだ値を使う\r\n"
        u"いいえ：見本のメールと同じ位置の値を使う\r\n"
        u"キャンセル：何も出力しない\r\n"
        u"それでも出力しますか？");

    // Half of the fields missing is not yet most of them.
    reading.findings[Field::Name1] = Found(5, 5);
    EXPECT_FALSE(review().OtherKind());
    EXPECT_TRUE(review().NeedsQuestion());
}

TEST(ReadingsQuestionTest, ListsEveryFieldAndEndsWithTheQuestion)
{
    ReadingReview review;
    review.readingsDiffer = true;
    review.defined = 25;
    for (int field = 0; field < 12; ++field) {
        review.fields.push_back(u"項目" + std::u16string(1, static_cast<char16_t>(u'Ａ' + field)));
    }
    const std::u16string question = ReadingsQuestion(review);
    EXPECT_TRUE(question.starts_with(
        u"このメールは見本のメールと形が違います。次の項目を確かめて下さい。\r\n　項目Ａ\r\n"));
    EXPECT_NE(question.find(u"\r\n　項目Ｌ\r\n\r\nはい："), std::u16string::npos);
    EXPECT_TRUE(
        question.ends_with(u"キャンセル：何も出力しない\r\n見出しに合わせて読んだ値で出力しますか？"));
    EXPECT_EQ(question.find(u"ほか"), std::u16string::npos);
}

TEST(ReadingReviewShortening, NeverSplitsACharacter)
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
        u"データ１：「ABCDEFGHIJKLMNOPQ𠮷…」（見本と同じ位置では空欄）",
        u"データ２：「ABCDEFGHIJKLMNOPQR…」（見本と同じ位置では空欄）",
    };
    EXPECT_EQ(ReviewReadings(reading, positional, markers, FieldShapes{}).fields, expected);
}

} // namespace
} // namespace quilla
