/*
 * MarkValues reads a mail's lines against a compiled pattern and returns one ValueMark per
 * non-empty value found. Each mark carries the field, zero-based line, start, length, how the
 * value's place agrees with the sample, and a tooltip. MarkValues also returns a note naming
 * fields defined in the pattern but not found. MarkReading does the same from a LandmarkReading,
 * so hand-made findings can be tested without a mail. Expected mark lists are compared whole, so
 * their order is checked too.
 */
#include "app/ValueMarking.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quilla {

// Lets gtest print a ValueMark readably when a comparison fails. The agreement is shown as words,
// and the tooltip is left out of the printed form.
void PrintTo(const ValueMark& mark, std::ostream* out)
{
    *out << "{field " << mark.field << ", line " << mark.line << ", start " << mark.start << ", length "
         << mark.length << ", "
         << (mark.agreement == MarkAgreement::AsPositioned     ? "as positioned"
             : mark.agreement == MarkAgreement::FoundElsewhere ? "found elsewhere"
                                                               : "unsure")
         << "}";
}

namespace {

using Lines = std::vector<std::u16string>;
using enum MarkAgreement;

// Built once and shared by every test, together with the orderer pattern compiled from it.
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

// The tooltips of a field's marks, as the user reads them.
std::u16string Same(std::u16string_view name)
{
    // Tooltip of a mark whose value stands where the sample had it: the field name plus a fixed
    // suffix.
    return std::u16string(name) + u"（見本と同じ位置で見つかりました）";
}
std::u16string Elsewhere(std::u16string_view name)
{
    // Tooltip of a mark whose value was found at another position than in the sample.
    return std::u16string(name) + u"（見本と違う位置で見つかりました）";
}

const Lines sampleShape = {
    u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001", u"電話：03-1234-5678", u"メール：taro@example.jp",
};

// One parameterised case: the mail's lines, the marks expected in order, and the expected
// missing-fields note.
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
        MarkingCase{"SampleShapeIsAsPositionedThroughout",
                    sampleShape,
                    {{Field::PostalCode, 2, 1, 8, AsPositioned, Same(u"郵便番号")},
                     {Field::Name1, 1, 4, 5, AsPositioned, Same(u"氏名１")},
                     {Field::Phone1, 3, 3, 12, AsPositioned, Same(u"TEL１")},
                     {Field::MailAddress, 4, 4, 15, AsPositioned, Same(u"メールアドレス")}},
                    u""},
        // A greeting above the block: every value is found a line lower.
        MarkingCase{"MovedLinesAreFoundElsewhere",
                    {u"ご注文ありがとうございます", u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001",
                     u"電話：03-1234-5678", u"メール：taro@example.jp"},
                    {{Field::PostalCode, 3, 1, 8, FoundElsewhere, Elsewhere(u"郵便番号")},
                     {Field::Name1, 2, 4, 5, FoundElsewhere, Elsewhere(u"氏名１")},
                     {Field::Phone1, 4, 3, 12, FoundElsewhere, Elsewhere(u"TEL１")},
                     {Field::MailAddress, 5, 4, 15, FoundElsewhere, Elsewhere(u"メールアドレス")}},
                    u""},
        // A kana reading after the name: ended at "　様", not where the positions end it.
        MarkingCase{"ReBoundedValueIsFoundElsewhereOnItsOwnLine",
                    {u"■ご注文者", u"お名前：山田 太郎　様(ヤマダ タロウ)", u"〒100-0001",
                     u"電話：03-1234-5678", u"メール：taro@example.jp"},
                    {{Field::PostalCode, 2, 1, 8, AsPositioned, Same(u"郵便番号")},
                     {Field::Name1, 1, 4, 5, FoundElsewhere, Elsewhere(u"氏名１")},
                     {Field::Phone1, 3, 3, 12, AsPositioned, Same(u"TEL１")},
                     {Field::MailAddress, 4, 4, 15, AsPositioned, Same(u"メールアドレス")}},
                    u""},
        MarkingCase{"MissingFieldsAreNamedInFieldOrder",
                    {u"■ご注文者", u"お名前：山田 太郎　様", u"お問い合わせ内容：配送について"},
                    {{Field::Name1, 1, 4, 5, AsPositioned, Same(u"氏名１")}},
                    u"メールに見つからない項目：郵便番号、TEL１、メールアドレス"},
        // The phone's line is there with nothing on it: found, so not missing, but nothing to mark.
        MarkingCase{
            "EmptyValueIsNeitherMarkedNorMissing",
            {u"■ご注文者", u"お名前：山田 太郎　様", u"〒100-0001", u"電話：", u"メール：taro@example.jp"},
            {{Field::PostalCode, 2, 1, 8, AsPositioned, Same(u"郵便番号")},
             {Field::Name1, 1, 4, 5, AsPositioned, Same(u"氏名１")},
             {Field::MailAddress, 4, 4, 15, AsPositioned, Same(u"メールアドレス")}},
            u""},
        // An empty text box: no note that every field is missing.
        MarkingCase{"EmptyMailGetsNothing", {u""}, {}, u""}, MarkingCase{"NoLinesGetNothing", {}, {}, u""}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(ValueMarkingEdgesTest, WithoutAPatternNothingIsMarkedOrMissing)
{
    // An empty PatternState defines no field, so nothing can be missing.
    const ValueMarking marking = MarkValues(sampleShape, PatternState{}, markers);
    EXPECT_TRUE(marking.marks.empty());
    EXPECT_TRUE(marking.missingFields.empty());
}

// A reading the landmarks were unsure of, made by hand: the name's line
// was placed by the landmarks around it, which disagree.
struct UnsureCase
{
    const char* name;
    // Sets the finding's moved flag; a moved value also has mailLine 3 rather than 2.
    bool moved;
    bool reBounded;
    // The value read; its length becomes the mark's length, 5 for "山田 太郎" and 2 for "山田".
    std::u16string value;
    std::vector<ValueMark> marks;
};

class UnsureMarkingTest : public ::testing::TestWithParam<UnsureCase>
{
};

// Builds a LandmarkReading by hand and calls MarkReading directly, so the unsure flag can be
// combined with each placement.
TEST_P(UnsureMarkingTest, UnsureOutranksWhereTheValueStands)
{
    LandmarkReading reading;
    reading.findings[Field::Name1] = {.defined = true,
                                      .found = true,
                                      .moved = GetParam().moved,
                                      .reBounded = GetParam().reBounded,
                                      .unsure = true,
                                      .patternLine = 2,
                                      .mailLine = GetParam().moved ? 3 : 2,
                                      .start = 4};
    reading.values[Field::Name1] = GetParam().value;
    // A sure neighbour keeps its own kind.
    reading.findings[Field::PostalCode] = {
        .defined = true, .found = true, .moved = true, .patternLine = 3, .mailLine = 4, .start = 1};
    reading.values[Field::PostalCode] = u"100-0001";

    std::vector<ValueMark> expected{{Field::PostalCode, 3, 1, 8, FoundElsewhere, Elsewhere(u"郵便番号")}};
    expected.insert(expected.end(), GetParam().marks.begin(), GetParam().marks.end());
    const ValueMarking marking = MarkReading(reading, markers);
    EXPECT_EQ(marking.marks, expected);
    EXPECT_EQ(marking.missingFields, u"");
}

// Whatever the finding's moved and reBounded flags, an unsure value gets this one tooltip.
const std::u16string unsureName =
    u"氏名１（前後の見出しが示す位置が食い違うため、正しい値か確かではありません）";

// A found but empty value gives no mark, and because it was found it is not named as missing.
INSTANTIATE_TEST_SUITE_P(
    Findings, UnsureMarkingTest,
    ::testing::Values(
        UnsureCase{
            "OnItsSampleLine", false, false, u"山田 太郎", {{Field::Name1, 1, 4, 5, Unsure, unsureName}}},
        UnsureCase{"OnAnotherLine", true, false, u"山田 太郎", {{Field::Name1, 2, 4, 5, Unsure, unsureName}}},
        UnsureCase{"BoundedOtherwise", false, true, u"山田", {{Field::Name1, 1, 4, 2, Unsure, unsureName}}},
        // Nothing to mark on its line: neither marked nor missing.
        UnsureCase{"Empty", true, false, u"", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Through the reading itself: a line added above a value without a lead-in,
// under a fixed line written otherwise than in the sample, so that the
// landmarks above and below disagree on the value's line.
TEST(ValueMarkingEdgesTest, ValueTheLandmarksDisagreeOnIsMarkedUnsure)
{
    // Data1 has a line of its own with no lead-in, between the fixed line "お届け日：指定なし" and "お支払い：".
    const PatternState pattern = CompilePattern(
        {u"ご注文者：<--氏名１-->", u"お届け日：指定なし", u"<--データ１-->", u"お支払い：<--データ２-->"},
        markers);
    const ValueMarking marking = MarkValues(
        {u"ご注文者：中村 翔", u"会員番号：12345", u"お届け日：1月10日", u"午前中", u"お支払い：代金引換"},
        pattern, markers);
    const std::vector<ValueMark> expected{
        {Field::Name1, 0, 5, 4, AsPositioned, Same(u"氏名１")},
        {Field::Data1, 3, 0, 3, Unsure,
         u"データ１（前後の見出しが示す位置が食い違うため、正しい値か確かではありません）"},
        {Field::Data2, 4, 5, 4, FoundElsewhere, Elsewhere(u"データ２")}};
    EXPECT_EQ(marking.marks, expected);
    EXPECT_EQ(marking.missingFields, u"");
}

TEST(ValueMarkingEdgesTest, AFieldNotFoundIsMissingEvenIfUnsure)
{
    LandmarkReading reading;
    // The finding is defined but not found, since found is left false. Not being found outranks
    // unsure, so there is no mark and TEL１ is named as missing.
    reading.findings[Field::Phone1] = {.defined = true, .unsure = true, .patternLine = 4};
    const ValueMarking marking = MarkReading(reading, markers);
    EXPECT_TRUE(marking.marks.empty());
    EXPECT_EQ(marking.missingFields, u"メールに見つからない項目：TEL１");
}

} // namespace
} // namespace quilla
