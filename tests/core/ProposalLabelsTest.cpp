/*
 * Tests the pieces proposals are built from. KindOfLabel names the kind of value a label
 * introduces, and KindOfShape guesses a kind from a value's own text. IsTrailWord picks words such
 * as honorifics and units that follow a value. Tokenize cuts a line into tokens, keeping typed
 * values such as phone numbers, mail addresses and URLs whole. The PrintTo overload lets failures
 * show a ValueKind by name.
 */
#include "core/ProposalLabels.h"

#include "core/LineTokens.h"

#include <gtest/gtest.h>
#include <ostream>

namespace quilla {

void PrintTo(ValueKind kind, std::ostream* out)
{
    // The names are indexed by the kind's value, so this list must stay in the enum's order.
    constexpr const char* kNames[] = {"None", "PostalCode",  "Address", "Company", "Name", "Reading", "Phone",
                                      "Fax",  "MailAddress", "Url",     "Amount",  "Data", "FreeText"};
    *out << kNames[static_cast<int>(kind)];
}

namespace {

using enum ValueKind;

struct KindCase
{
    std::u16string text;
    ValueKind kind;
};

class KindOfLabelTest : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(KindOfLabelTest, NamesWhatTheLabelIsFor)
{
    EXPECT_EQ(KindOfLabel(GetParam().text), GetParam().kind);
}

// A label may carry brackets, a leading ■ or a colon of either width, as in "【所在地】" and "■ご注文者".
// 送料 and ご注文番号 are items, while 合計 and 月額 are amounts.
INSTANTIATE_TEST_SUITE_P(
    Labels, KindOfLabelTest,
    ::testing::Values(KindCase{u"郵便番号：", PostalCode}, KindCase{u"〒", PostalCode},
                      KindCase{u"ご住所", Address}, KindCase{u"【所在地】", Address},
                      KindCase{u"お届け先住所：", Address}, KindCase{u"お名前：", Name},
                      KindCase{u"■ご注文者", Name}, KindCase{u"お届け先", Name}, KindCase{u"姓：", Name},
                      KindCase{u"会社名：", Company}, KindCase{u"法人名", Company},
                      // A reading before a name: "お名前（フリガナ）" is the reading.
                      KindCase{u"お名前（フリガナ）：", Reading}, KindCase{u"カナ", Reading},
                      KindCase{u"電話番号（日中）：", Phone}, KindCase{u"ＴＥＬ", Phone},
                      KindCase{u"携帯", Phone}, KindCase{u"連絡先：", Phone}, KindCase{u"FAX番号：", Fax},
                      // A mail address before a phone: "携帯メール".
                      KindCase{u"携帯メール：", MailAddress}, KindCase{u"E-mail:", MailAddress},
                      KindCase{u"ホームページ", Url}, KindCase{u"URL：", Url},
                      // A method of payment is an item, a sum to pay the amount.
                      KindCase{u"お支払い方法：", Data}, KindCase{u"お支払い金額：", Amount},
                      KindCase{u"合計：", Amount}, KindCase{u"月額：", Amount}, KindCase{u"送料：", Data},
                      KindCase{u"ご注文番号：", Data}, KindCase{u"ご希望日：", Data},
                      KindCase{u"お問い合わせ内容：", FreeText}, KindCase{u"ご要望", FreeText},
                      KindCase{u"備考：", FreeText},
                      // ASCII words only as whole words; other words name nothing.
                      KindCase{u"Hotel:", None}, KindCase{u"ご挨拶", None}, KindCase{u"山田太郎", None}));

class KindOfShapeTest : public ::testing::TestWithParam<KindCase>
{
};

TEST_P(KindOfShapeTest, TellsAValueByItsShape)
{
    EXPECT_EQ(KindOfShape(GetParam().text), GetParam().kind);
}

// A postal code passes with or without 〒 and its hyphen, and a URL with or without a scheme. A
// name has no shape of its own, and the empty text gives None.
INSTANTIATE_TEST_SUITE_P(
    Shapes, KindOfShapeTest,
    ::testing::Values(KindCase{u"105-0011", PostalCode}, KindCase{u"〒1050011", PostalCode},
                      KindCase{u"03-5555-1234", Phone}, KindCase{u"090-5555-1234", Phone},
                      KindCase{u"0120-555-123", Phone}, KindCase{u"taro@example.jp", MailAddress},
                      KindCase{u"https://shop.example.jp/", Url}, KindCase{u"www.example.com", Url},
                      KindCase{u"3,980円", Amount}, KindCase{u"￥12,800", Amount},
                      KindCase{u"東京都港区芝公園1-2-3", Address}, KindCase{u"北海道札幌市", Address},
                      KindCase{u"ヤマダ タロウ", Reading}, KindCase{u"株式会社見本商事", Company},
                      // Not a phone (9 digits), not an amount (no yen), nothing.
                      KindCase{u"03-555-123", None}, KindCase{u"12,800", None}, KindCase{u"山田 太郎", None},
                      KindCase{u"", None}));

TEST(IsTrailWordTest, HonorificsAndUnitsAreTrails)
{
    // Trails are whole words, so "税込" counts as one and a given name does not.
    EXPECT_TRUE(IsTrailWord(u"様"));
    EXPECT_TRUE(IsTrailWord(u"円"));
    EXPECT_TRUE(IsTrailWord(u"税込"));
    EXPECT_FALSE(IsTrailWord(u"太郎"));
}

struct TokenCase
{
    std::u16string line;
    std::vector<std::u16string> tokens;
};

class TokenizeTest : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(TokenizeTest, KeepsTypedValuesWhole)
{
    const TokenCase& c = GetParam();
    std::vector<std::u16string> tokens;
    std::size_t covered = 0;
    // The tokens must cover the line exactly: each starts where the previous one ended and the
    // last ends at the line's size. No character is dropped or covered twice.
    for (const Token& token : Tokenize(c.line)) {
        EXPECT_EQ(token.start, covered);
        covered = token.end;
        tokens.emplace_back(TokenText(c.line, token));
    }
    EXPECT_EQ(covered, c.line.size());
    EXPECT_EQ(tokens, c.tokens);
}

// Typed values stay one token with their punctuation, such as "(03)5555-1234", full-width digits
// with ー, or a URL with ? and =. Labels, colons, blanks, brackets, 〒 and 円 come apart, and
// "12,800" keeps its comma.
INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizeTest,
    ::testing::Values(TokenCase{u"TEL：03-5555-1234", {u"TEL", u"：", u"03-5555-1234"}},
                      TokenCase{u"(03)5555-1234", {u"(03)5555-1234"}},
                      TokenCase{u"０３ー５５５５ー１２３４", {u"０３ー５５５５ー１２３４"}},
                      TokenCase{u"メール：taro.y@example.jp", {u"メール", u"：", u"taro.y@example.jp"}},
                      TokenCase{u"https://example.com/a?b=1", {u"https://example.com/a?b=1"}},
                      TokenCase{u"合計 12,800円", {u"合計", u" ", u"12,800", u"円"}},
                      TokenCase{u"〒105-0011 東京都港区", {u"〒", u"105-0011", u" ", u"東京都港区"}},
                      TokenCase{u"山田　太郎 様", {u"山田", u"　", u"太郎", u" ", u"様"}},
                      TokenCase{u"【お名前】", {u"【", u"お名前", u"】"}}, TokenCase{u"", {}}));

} // namespace
} // namespace quilla
