/*
 * Tests the rules that tie field values to shapes, using three parameterized tables. FitsShape
 * judges single values, ShapeNamedBy reads label text, and HeldShapes decides which fields of a
 * pattern compiled by CompilePattern are held to which shape. The HeldShapes cases compare the
 * whole FieldShapes result, so a field given a shape the case does not list fails as surely as a
 * missing one. PrintTo lets failure messages name shapes instead of numbers.
 */
#include "core/ValueShapes.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quilla {

// The shape's name in failure messages.
void PrintTo(ValueShape shape, std::ostream* out)
{
    // Indexed by the shape's underlying value, so these names must follow the order of
    // ValueShape's values from 0. A shape added to ValueShape needs a name here in its place.
    constexpr const char* kNames[] = {"None", "PostalCode", "Phone", "MailAddress", "Url", "Name"};
    *out << kNames[static_cast<int>(shape)];
}

namespace {

using enum ValueShape;

// One FitsShape row: `fits` is whether `value` should pass as a value of `shape`.
struct FitCase
{
    ValueShape shape;
    std::u16string value;
    bool fits;
};

class FitsShapeTest : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(FitsShapeTest, TellsAValueOfItsShapeFromOneTakenFromElsewhere)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(FitsShape(c.shape, c.value), c.fits);
}

// Digit counts decide most rows. A postal code needs 7 digits split 3-4, so "460-008" (6 digits),
// "46000080" (8) and "4600-008" (7, split 4-3) fail, while an empty value fits. A phone starting
// 0800 needs 11 digits, so "0800-123-456" (10) fails where "0120-123-456" (10) passes. +81
// standing for the leading 0, as in "+81 90-1234-5678", is accepted, but "+1 212 555 0100" is not.
INSTANTIATE_TEST_SUITE_P(
    Values, FitsShapeTest,
    ::testing::Values(
        // Postal codes: 7 digits, 〒, a hyphen of any width, full-width digits.
        FitCase{PostalCode, u"460-0008", true}, FitCase{PostalCode, u"4600008", true},
        FitCase{PostalCode, u"〒460-0008", true}, FitCase{PostalCode, u"〒 460-0008 ", true},
        FitCase{PostalCode, u"４６０－０００８", true}, FitCase{PostalCode, u"460ー0008", true},
        FitCase{PostalCode, u"トウ ケンイチ", false}, FitCase{PostalCode, u"460-008", false},
        FitCase{PostalCode, u"46000080", false}, FitCase{PostalCode, u"460-0008 名古屋市", false},
        FitCase{PostalCode, u"4600-008", false}, FitCase{PostalCode, u"", true},
        // Phones: 10 digits for fixed lines, 0120 and 0570; 11 for mobiles, IP phones and 0800.
        FitCase{Phone, u"03-1234-5678", true}, FitCase{Phone, u"052(123)4567", true},
        FitCase{Phone, u"090-1234-5678", true}, FitCase{Phone, u"09012345678", true},
        FitCase{Phone, u"０９０－１２３４－５６７８", true}, FitCase{Phone, u"0120-123-456", true},
        FitCase{Phone, u"0800-123-4567", true}, FitCase{Phone, u"0570-000-123", true},
        FitCase{Phone, u"050 1234 5678", true}, FitCase{Phone, u"+81 90-1234-5678", true},
        FitCase{Phone, u"+81-3-1234-5678", true}, FitCase{Phone, u"＋81 (0)3 1234 5678", true},
        FitCase{Phone, u"03-1234-5678（代表）", true}, FitCase{Phone, u"090-1234-567", false},
        FitCase{Phone, u"090-1234-56789", false}, FitCase{Phone, u"03-1234-56789", false},
        FitCase{Phone, u"0800-123-456", false}, FitCase{Phone, u"1234-567-890", false},
        FitCase{Phone, u"+1 212 555 0100", false}, FitCase{Phone, u"山田 太郎", false},
        FitCase{Phone, u"03-1234-5678（内線 12）", false}, FitCase{Phone, u"TEL 03-1234-5678", false},
        // Mail addresses: one @ (of either width) and a domain with a dot.
        FitCase{MailAddress, u"taro@example.jp", true},
        FitCase{MailAddress, u" taro.yamada+shop@mail.example.co.jp", true},
        FitCase{MailAddress, u"taro＠example.jp", true}, FitCase{MailAddress, u"taro@localhost", false},
        FitCase{MailAddress, u"taro@@example.jp", false}, FitCase{MailAddress, u"a@b@example.jp", false},
        FitCase{MailAddress, u"@example.jp", false}, FitCase{MailAddress, u"taro@example..jp", false},
        FitCase{MailAddress, u"taro@example.jp.", false},
        FitCase{MailAddress, u"taro yamada@example.jp", false}, FitCase{MailAddress, u"山田 太郎", false},
        FitCase{MailAddress, u"03-1234-5678", false},
        // URLs: with or without the scheme, a host with a dot.
        FitCase{Url, u"https://shop.example.jp/", true},
        FitCase{Url, u"http://example.jp:8080/a?b=c#d", true}, FitCase{Url, u"www.example.jp", true},
        FitCase{Url, u"HTTPS://EXAMPLE.JP", true}, FitCase{Url, u"https://例え.jp/", true},
        FitCase{Url, u"特になし", false}, FitCase{Url, u"https://", false},
        FitCase{Url, u"http://example", false}, FitCase{Url, u"1.000", false},
        FitCase{Url, u"https://example.jp/ a", false},
        // Names: anything a person is called, but no label, heading or header line.
        FitCase{Name, u"山田 太郎", true}, FitCase{Name, u"ヤマダ ワカナ", true},
        FitCase{Name, u"Taro Yamada", true}, FitCase{Name, u"見本株式会社 営業部", true},
        FitCase{Name, u"お名前", false}, FitCase{Name, u"【お名前】", false}, FitCase{Name, u"ご住所", false},
        FitCase{Name, u"電話番号", false}, FitCase{Name, u"お名前：山田 太郎", false},
        FitCase{Name, u"From: Taro <taro@example.jp>", false},
        FitCase{Name, u"件名：ご注文ありがとうございます", false}, FitCase{Name, u"■ご注文者情報", false},
        FitCase{Name, u"---------- Forwarded message ---------", false}, FitCase{Name, u"> 山田 太郎", false},
        FitCase{Name, u"━━━━━━━━", false},
        // A field held to no shape takes anything.
        FitCase{None, u"■ 何でも：", true}));

struct LabelCase
{
    std::u16string label;
    ValueShape shape;
};

class ShapeNamedByTest : public ::testing::TestWithParam<LabelCase>
{
};

TEST_P(ShapeNamedByTest, NamesTheShapeOnlyWhereTheLabelSaysIt)
{
    EXPECT_EQ(ShapeNamedBy(GetParam().label), GetParam().shape);
}

// A shape word must stand as a word of the label, not inside another. "Hotel: " contains "tel" and
// "メールマガジン" contains "メール", yet both give None. A label naming two kinds, as in "ご連絡方法（電話・メール）",
// names neither. "ご住所：〒" gives PostalCode from its 〒 alone.
INSTANTIATE_TEST_SUITE_P(
    Labels, ShapeNamedByTest,
    ::testing::Values(LabelCase{u"〒", PostalCode}, LabelCase{u"郵便番号：", PostalCode},
                      LabelCase{u"ご住所：〒", PostalCode}, LabelCase{u"【郵便番号】", PostalCode},
                      LabelCase{u"Zip Code: ", PostalCode}, LabelCase{u"電話番号：", Phone},
                      LabelCase{u"■ お電話番号（日中）：", Phone}, LabelCase{u"TEL1:", Phone},
                      LabelCase{u"ＴＥＬ２　", Phone}, LabelCase{u"[携帯番号] ", Phone},
                      LabelCase{u"携帯電話：", Phone}, LabelCase{u"Tel.", Phone}, LabelCase{u"FAX：", Phone},
                      LabelCase{u"メール：", MailAddress}, LabelCase{u"E-mail: ", MailAddress},
                      LabelCase{u"携帯メール：", MailAddress}, LabelCase{u"PCメールアドレス", MailAddress},
                      LabelCase{u"URL：", Url}, LabelCase{u"[ホームページ] ", Url},
                      LabelCase{u"お名前：", Name}, LabelCase{u"【ご芳名】", Name},
                      LabelCase{u"[フリガナ] ", Name}, LabelCase{u"ご予約者名：", Name},
                      // Labels that do not say it.
                      LabelCase{u"メールマガジン：", None}, LabelCase{u"ご連絡方法（電話・メール）：", None},
                      LabelCase{u"ご連絡先　：", None}, LabelCase{u"Hotel: ", None},
                      LabelCase{u"会員番号：", None}, LabelCase{u"会社名：", None}, LabelCase{u"", None}));

using Lines = std::vector<std::u16string>;

// Built once for the file and passed to both CompilePattern and HeldShapes in every case, so a
// pattern's shapes are read with the same markers it was compiled with.
const MarkerSet markers = BuildMarkers();

// One HeldShapes row: `pattern` holds the pattern's lines as CompilePattern takes them, and
// `expected` pairs each held field with its shape.
struct HeldCase
{
    // Also the test's name, through the name generator at the end of the instantiation, so each
    // must be unique and a valid gtest name.
    const char* name;
    Lines pattern;
    std::vector<std::pair<std::size_t, ValueShape>> expected; // every other field: None
};

class HeldShapesTest : public ::testing::TestWithParam<HeldCase>
{
};

TEST_P(HeldShapesTest, HoldsAFieldToAShapeOnlyWhereThePatternSaysWhatItIs)
{
    const HeldCase& c = GetParam();
    // Value-initialized, so every field starts at ValueShape's zero value. The loop then sets only
    // the listed fields, and the comparison below takes that list as exact.
    FieldShapes expected{};
    for (const auto& [field, shape] : c.expected) {
        expected[field] = shape;
    }
    EXPECT_EQ(HeldShapes(CompilePattern(c.pattern, markers), markers), expected);
}

// Traced on LabelLinesAbove: "郵便番号" above <--郵便番号--> keeps PostalCode. "ご連絡先", a label naming no
// shape, leaves <--TEL１--> unheld, though on its own it would be Phone (see FieldsWithoutLabels).
// "■お届け先" and the sentence above the name fields leave them Name. "お名前" makes Address3 a Name but
// not the TEL２ after it. In LeadInBeforeTheLineAbove, the lead-in "ご注文番号：" keeps Data1 unheld
// despite "メール" above it.
INSTANTIATE_TEST_SUITE_P(
    Patterns, HeldShapesTest,
    ::testing::Values(
        HeldCase{"LeadInsNameTheKind",
                 {u"■ご注文者", u"〒<--郵便番号-->", u"<--住所１行目-->", u"お名前：<--氏名１--> 様",
                  u"電話番号：<--TEL１-->", u"FAX：<--TEL２-->", u"メール：<--メールアドレス-->"},
                 {{Field::PostalCode, PostalCode},
                  {Field::Name1, Name},
                  {Field::Phone1, Phone},
                  {Field::Phone2, Phone},
                  {Field::MailAddress, MailAddress}}},
        // A field of its own shape, without a label, is held to it.
        HeldCase{"FieldsWithoutLabels",
                 {u"<--氏名１--> 様", u"", u"<--郵便番号-->", u"<--TEL１--> / <--TEL２-->",
                  u"<--メールアドレス-->", u"<--URL-->"},
                 {{Field::Name1, Name},
                  {Field::PostalCode, PostalCode},
                  {Field::Phone1, Phone},
                  {Field::Phone2, Phone},
                  {Field::MailAddress, MailAddress},
                  {Field::Url, Url}}},
        // The user put other data on fields of a shape: never held.
        HeldCase{"OtherDataOnFieldsOfAShape",
                 {u"会員番号：<--郵便番号-->", u"ご連絡先：<--TEL１-->",
                  u"メールマガジン：<--メールアドレス-->", u"会社名：<--氏名１--> <--氏名２-->",
                  u"会員番号：<--データ１--> <--URL-->"},
                 {}},
        // A data field whose label names a shape is held to it.
        HeldCase{
            "DataFieldsLabelledAsAShape",
            {u"【携帯電話】<--データ１-->", u"【E-mail】<--データ２-->", u"【ご注文番号】<--データ３-->"},
            {{Field::Data1, Phone}, {Field::Data2, MailAddress}}},
        // A label line directly above a value line names its kind; a heading
        // or a sentence there does not, and leaves the field's own shape.
        HeldCase{"LabelLinesAbove",
                 {u"郵便番号", u"<--郵便番号-->", u"ご連絡先", u"<--TEL１-->", u"【携帯電話】",
                  u"<--データ１-->", u"■お届け先", u"<--氏名１-->", u"ご予約ありがとうございます。",
                  u"<--氏名２--> 様", u"お名前", u"<--住所３行目（会社名など）--> <--TEL２-->"},
                 {{Field::PostalCode, PostalCode},
                  {Field::Data1, Phone},
                  {Field::Name1, Name},
                  {Field::Name2, Name},
                  {Field::Address3, Name}}},
        // A lead-in wins over the line above; a label line labels the first value of its line only.
        HeldCase{"LeadInBeforeTheLineAbove",
                 {u"メール", u"ご注文番号：<--データ１-->", u"電話番号", u"<--住所１行目--> <--データ２-->"},
                 {{Field::Address1, Phone}}}),
    [](const ::testing::TestParamInfo<HeldCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace quilla
