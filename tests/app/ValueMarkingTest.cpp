#include "app/ValueMarking.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quilla {

void PrintTo(const ValueMark& mark, std::ostream* out)
{
    *out << "{field " << mark.field << ", line " << mark.line << ", start " << mark.start << ", length "
         << mark.length << ", "
         << (mark.agreement == MarkAgreement::AsPositioned ? "as positioned" : "found elsewhere") << "}";
}

namespace {

using Lines = std::vector<std::u16string>;
using enum MarkAgreement;

const MarkerSet markers = BuildMarkers();

const PatternState orderer = CompilePattern(
    {
        u"■ご注文者",
        u"お名前：<--氏名１-->　様",
        u"〒<--郵便番号-->",
        u"電話：<--TEL１-->",
        u"メール：<--メールアドレス-->",
    },
    markers);

const Lines sampleShape = {
    u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001", u"電話：03-1234-5678", u"メール：taro@example.jp",
};

struct MarkingCase
{
    const char* name;
    Lines mail;
    std::vector<ValueMark> marks;
    std::u16string missingFields;
};

class ValueMarkingTest : public ::testing::TestWithParam<MarkingCase>
{
};

TEST_P(ValueMarkingTest, MarksWhatTheLandmarksFindAndNamesWhatIsMissing)
{
    const ValueMarking marking = MarkValues(GetParam().mail, orderer, markers);
    EXPECT_EQ(marking.marks, GetParam().marks);
    EXPECT_EQ(marking.missingFields, GetParam().missingFields);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ValueMarkingTest,
    ::testing::Values(
        MarkingCase{"SampleShapeIsGreenThroughout",
                    sampleShape,
                    {{Field::PostalCode, 2, 1, 8, AsPositioned, u"郵便番号"},
                     {Field::Name1, 1, 4, 5, AsPositioned, u"氏名１"},
                     {Field::Phone1, 3, 3, 12, AsPositioned, u"TEL１"},
                     {Field::MailAddress, 4, 4, 15, AsPositioned, u"メールアドレス"}},
                    u""},
        // A greeting above the block: every value is found a line lower.
        MarkingCase{"MovedLinesAreAmber",
                    {u"ご注文ありがとうございます", u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001",
                     u"電話：03-1234-5678", u"メール：taro@example.jp"},
                    {{Field::PostalCode, 3, 1, 8, FoundElsewhere, u"郵便番号"},
                     {Field::Name1, 2, 4, 5, FoundElsewhere, u"氏名１"},
                     {Field::Phone1, 4, 3, 12, FoundElsewhere, u"TEL１"},
                     {Field::MailAddress, 5, 4, 15, FoundElsewhere, u"メールアドレス"}},
                    u""},
        // A kana reading after the name: ended at "　様", not where the positions end it.
        MarkingCase{"ReBoundedValueIsAmberOnItsOwnLine",
                    {u"■ご注文者", u"お名前：山田 太郎　様(ヤマダ タロウ)", u"〒100-0001",
                     u"電話：03-1234-5678", u"メール：taro@example.jp"},
                    {{Field::PostalCode, 2, 1, 8, AsPositioned, u"郵便番号"},
                     {Field::Name1, 1, 4, 5, FoundElsewhere, u"氏名１"},
                     {Field::Phone1, 3, 3, 12, AsPositioned, u"TEL１"},
                     {Field::MailAddress, 4, 4, 15, AsPositioned, u"メールアドレス"}},
                    u""},
        MarkingCase{"MissingFieldsAreNamedInFieldOrder",
                    {u"■ご注文者", u"お名前：山田 太郎　様", u"お問い合わせ内容：配送について"},
                    {{Field::Name1, 1, 4, 5, AsPositioned, u"氏名１"}},
                    u"メールに見つからない項目：郵便番号、TEL１、メールアドレス"},
        // The phone's line is there with nothing on it: found, so not missing, but nothing to mark.
        MarkingCase{
            "EmptyValueIsNeitherMarkedNorMissing",
            {u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001", u"電話：", u"メール：taro@example.jp"},
            {{Field::PostalCode, 2, 1, 8, AsPositioned, u"郵便番号"},
             {Field::Name1, 1, 4, 5, AsPositioned, u"氏名１"},
             {Field::MailAddress, 4, 4, 15, AsPositioned, u"メールアドレス"}},
            u""},
        // An empty text box: no note that every field is missing.
        MarkingCase{"EmptyMailGetsNothing", {u""}, {}, u""}, MarkingCase{"NoLinesGetNothing", {}, {}, u""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ValueMarkingEdgesTest, WithoutAPatternNothingIsMarkedOrMissing)
{
    const ValueMarking marking = MarkValues(sampleShape, PatternState{}, markers);
    EXPECT_TRUE(marking.marks.empty());
    EXPECT_TRUE(marking.missingFields.empty());
}

} // namespace
} // namespace quilla
