/*
 * Checks ProposePattern, which takes whole mail texts and proposes, for each field, a span of the
 * first mail to turn into a marker, along with its certainty, label and evidence. The helpers turn
 * proposals into a map from field to text over the first mail's lines and check that the proposals
 * are well formed. That lets each case state its expectation as the values a person would mark.
 * The parameterised forms cover labelled lines, values sharing characters across mails, labels on
 * their own lines, lines that come and go, order items and a single mail. The single tests cover
 * unlabelled values, continuation lines, padded labels, lines only one mail has, empty input and
 * MailTextLines.
 */
#include "core/PatternProposal.h"

#include "core/FieldTable.h"
#include "core/TextLines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <ostream>

namespace quilla {

// Failures print a Certainty by name. The names are indexed by the enum's value, so this list must
// follow the enum's order.
void PrintTo(Certainty certainty, std::ostream* out)
{
    constexpr const char* kNames[] = {"Unsure", "Likely", "Sure"};
    *out << kNames[static_cast<int>(certainty)];
}

namespace {

using Lines = std::vector<std::u16string>;

std::u16string Mail(const Lines& lines)
{
    // Each mail case can be written as lines and joined into the one text ProposePattern takes per
    // mail.
    return JoinLines(lines);
}

// The proposals as field → the first mail's text they would replace.
std::map<std::size_t, std::u16string> ValuesOf(const std::vector<Proposal>& proposals, const Lines& first)
{
    std::map<std::size_t, std::u16string> values;
    for (const Proposal& proposal : proposals) {
        // Line, start and length index the first mail's lines. If a field is proposed twice, the
        // later span wins in the map.
        values[proposal.field] = first[proposal.line].substr(proposal.start, proposal.length);
    }
    return values;
}

// Every proposal within its line, none over another, each field once.
void ExpectWellFormed(const std::vector<Proposal>& proposals, const Lines& first)
{
    for (std::size_t at = 0; at < proposals.size(); ++at) {
        const Proposal& one = proposals[at];
        // This is ASSERT rather than EXPECT because a failure here must end the check before the
        // substring length below reads a line that does not exist.
        ASSERT_LT(one.line, first.size());
        EXPECT_LE(one.start + one.length, first[one.line].size());
        for (std::size_t other = at + 1; other < proposals.size(); ++other) {
            const Proposal& two = proposals[other];
            EXPECT_NE(one.field, two.field);
            if (one.line == two.line) {
                // Two spans on one line are apart when one ends at or before the other starts, so
                // touching spans pass.
                EXPECT_TRUE(one.start + one.length <= two.start || two.start + two.length <= one.start)
                    << "fields " << one.field << " and " << two.field << " overlap";
            }
        }
    }
}

struct ProposalCase
{
    const char* name;
    std::vector<Lines> mails;
    std::map<std::size_t, std::u16string> expected; // field → value in the first mail
    Certainty certainty;                            // of every proposal
};

class ProposePatternTest : public ::testing::TestWithParam<ProposalCase>
{
};

TEST_P(ProposePatternTest, MarksTheValuesAPersonMarks)
{
    const ProposalCase& c = GetParam();
    std::vector<std::u16string> texts;
    for (const Lines& mail : c.mails) {
        texts.push_back(Mail(mail));
    }
    // All mails go in together, and the spans are judged against the first mail only.
    const std::vector<Proposal> proposals = ProposePattern(texts);
    ExpectWellFormed(proposals, c.mails.front());
    EXPECT_EQ(ValuesOf(proposals, c.mails.front()), c.expected);
    // Proposals come sorted by field, which the later tests rely on when they read proposals[0],
    // proposals[1] and back().
    EXPECT_TRUE(
        std::is_sorted(proposals.begin(), proposals.end(),
                       [](const Proposal& left, const Proposal& right) { return left.field < right.field; }));
    for (const Proposal& proposal : proposals) {
        EXPECT_EQ(proposal.certainty, c.certainty) << "field " << proposal.field;
    }
}

// Labels and trails stay outside the spans, so "お名前：山田 太郎 様" gives "山田 太郎" and "合計金額：3,980円" gives
// "3,980". Memo1 takes the amount, so free-text lines start at Memo2, as in Drift and OneMail.
INSTANTIATE_TEST_SUITE_P(
    Forms, ProposePatternTest,
    ::testing::Values(
        // Labels name every value; a 様 and a 円 after it are its trail.
        ProposalCase{"Labels",
                     {{u"ご注文ありがとうございます。", u"お名前：山田 太郎 様", u"郵便番号：105-0011",
                       u"ご住所：東京都港区芝公園1-2-3", u"電話番号：03-5555-1234",
                       u"メール：taro@example.jp", u"合計金額：3,980円"},
                      {u"ご注文ありがとうございます。", u"お名前：鈴木 花子 様", u"郵便番号：160-0022",
                       u"ご住所：東京都新宿区新宿4-5-6 青葉ハイツ201", u"電話番号：090-5555-6789",
                       u"メール：hanako@example.com", u"合計金額：12,800円"},
                      {u"ご注文ありがとうございます。", u"お名前：佐藤 一郎 様", u"郵便番号：530-0001",
                       u"ご住所：大阪府大阪市北区梅田1-1", u"電話番号：06-5555-0000",
                       u"メール：ichiro@example.jp", u"合計金額：980円"}},
                     {{Field::PostalCode, u"105-0011"},
                      {Field::Address1, u"東京都港区芝公園1-2-3"},
                      {Field::Name1, u"山田 太郎"},
                      {Field::Phone1, u"03-5555-1234"},
                      {Field::MailAddress, u"taro@example.jp"},
                      {Field::Memo1, u"3,980"}},
                     Certainty::Sure},
        // Values that share their first or last characters stay whole: the
        // family name, the exchange of a phone number, a mail's domain, the
        // ward of an address.
        ProposalCase{"SharedCharacters",
                     {{u"氏名：山田 太郎", u"郵便番号：〒105-0011", u"TEL：03-5555-1234",
                       u"住所：東京都港区芝公園1-2-3", u"E-mail：taro@example.jp"},
                      {u"氏名：山田 花子", u"郵便番号：〒105-0022", u"TEL：03-5555-9876",
                       u"住所：東京都港区芝浦4-5-6", u"E-mail：hanako@example.jp"}},
                     {{Field::PostalCode, u"105-0011"},
                      {Field::Address1, u"東京都港区芝公園1-2-3"},
                      {Field::Name1, u"山田 太郎"},
                      {Field::Phone1, u"03-5555-1234"},
                      {Field::MailAddress, u"taro@example.jp"}},
                     Certainty::Sure},
        // A label on a line of its own names the line under it; the postal
        // code before the address makes two values; a reading is 氏名２
        // where there is no second name.
        ProposalCase{"LabelLines",
                     {{u"■お名前", u"山田 太郎", u"■フリガナ", u"ヤマダ タロウ", u"■ご住所",
                       u"〒105-0011 東京都港区芝公園1-2-3", u"グリーンビル3F"},
                      {u"■お名前", u"鈴木 花子", u"■フリガナ", u"スズキ ハナコ", u"■ご住所",
                       u"〒160-0022 東京都新宿区新宿4-5-6", u"青葉ハイツ201"}},
                     {{Field::PostalCode, u"105-0011"},
                      {Field::Address1, u"東京都港区芝公園1-2-3"},
                      {Field::Address2, u"グリーンビル3F"},
                      {Field::Name1, u"山田 太郎"},
                      {Field::Name2, u"ヤマダ タロウ"}},
                     Certainty::Sure},
        // Drift: an optional line in another mail, a comment of another
        // length; the comment's lines go to the memo lines, the lines all
        // mails share are never proposed.
        ProposalCase{
            "Drift",
            {{u"お問い合わせがありました。", u"お名前：山田 太郎", u"お問い合わせ内容：",
              u"商品の在庫について教えてください。", u"入荷の予定はありますか。", u"",
              u"送信元：お問い合わせフォーム"},
             {u"お問い合わせがありました。", u"お名前：鈴木 花子", u"会社名：株式会社見本",
              u"お問い合わせ内容：", u"見積もりをお願いします。", u"", u"送信元：お問い合わせフォーム"},
             {u"お問い合わせがありました。", u"お名前：佐藤 一郎", u"お問い合わせ内容：",
              u"配送日の指定はできますか。", u"急ぎではありません。", u"よろしくお願いします。", u"",
              u"送信元：お問い合わせフォーム"}},
            {{Field::Name1, u"山田 太郎"},
             {Field::Memo2, u"商品の在庫について教えてください。"},
             {Field::Memo3, u"入荷の予定はありますか。"}},
            Certainty::Sure},
        // Items of the order: データ in the mail's order, likely where no
        // label names them.
        ProposalCase{
            "DataItems",
            {{u"注文番号：A-10023", u"商品名：ブレンドコーヒー 200g", u"数量：2"},
             {u"注文番号：A-10031", u"商品名：紅茶 100g", u"数量：1"}},
            {{Field::Data1, u"A-10023"}, {Field::Data2, u"ブレンドコーヒー 200g"}, {Field::Data3, u"2"}},
            Certainty::Sure},
        // One mail: labels and shapes alone, and all unsure.
        ProposalCase{"OneMail",
                     {{u"ご注文内容", u"==========", u"【お名前】", u"山田 太郎", u"〒105-0011",
                       u"東京都港区芝公園1-2-3", u"TEL 03-5555-1234", u"ご要望：午前中に届けてください", u"",
                       u"サンプル商店"}},
                     {{Field::PostalCode, u"105-0011"},
                      {Field::Address1, u"東京都港区芝公園1-2-3"},
                      {Field::Name1, u"山田 太郎"},
                      {Field::Phone1, u"03-5555-1234"},
                      {Field::Memo2, u"午前中に届けてください"}},
                     Certainty::Unsure}),
    [](const ::testing::TestParamInfo<ProposalCase>& param) { return std::string(param.param.name); });

TEST(ProposePatternTest, AValueUnlabelledThatDiffersIsLikely)
{
    // The first line is the same in both mails and is not proposed. The second differs but has no
    // label, so it becomes Data1, with the evidence showing a difference and no label.
    const std::vector<Proposal> proposals = ProposePattern(
        {JoinLines({u"ご確認ください。", u"ABC-123"}), JoinLines({u"ご確認ください。", u"XYZ-987"})});
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_EQ(proposals[0].field, Field::Data1);
    EXPECT_EQ(proposals[0].line, 1u);
    EXPECT_EQ(proposals[0].certainty, Certainty::Likely);
    EXPECT_TRUE(proposals[0].evidence.differs);
    EXPECT_FALSE(proposals[0].evidence.label);
}

TEST(ProposePatternTest, TwoValuesOnALineAroundAMarkOfTheForm)
{
    const Lines first{u"商品: 紅茶 × 2", u"株式会社見本商事"};
    // The "商品: " label and the " × " between the values stay out of the spans. The line holding
    // only a company name goes to Address3.
    const std::vector<Proposal> proposals =
        ProposePattern({JoinLines(first), JoinLines({u"商品: コーヒー豆 200g × 10", u"有限会社例題堂"})});
    ExpectWellFormed(proposals, first);
    EXPECT_EQ(ValuesOf(proposals, first), (std::map<std::size_t, std::u16string>{
                                              {Field::Address3, u"株式会社見本商事"},
                                              {Field::Data1, u"紅茶"},
                                              {Field::Data2, u"2"},
                                          }));
}

TEST(ProposePatternTest, AnAddressGoesOnToItsNextLineUnderTheSameLabel)
{
    // With one mail or with two, the second line has no label of its own. It is proposed as
    // Address2 and carries the "住所：" label from the line above.
    for (const std::vector<std::u16string>& mails :
         {std::vector<std::u16string>{JoinLines({u"住所：東京都港区見本町1-2-3", u"見本ビル3F"})},
          std::vector<std::u16string>{
              JoinLines({u"住所：東京都港区見本町1-2-3", u"見本ビル3F"}),
              JoinLines({u"住所：大阪府大阪市北区架空町7-8", u"グリーンハイツ201"})}}) {
        const std::vector<Proposal> proposals = ProposePattern(mails);
        // There are two proposals sorted by field, so index 1 is the continuation line.
        ASSERT_EQ(proposals.size(), 2u);
        EXPECT_EQ(proposals[1].field, Field::Address2);
        EXPECT_EQ(proposals[1].line, 1u);
        EXPECT_EQ(proposals[1].label, u"住所：");
    }
}

TEST(ProposePatternTest, ALabelOfAColumnOfLabelsEndsAtItsBlanks)
{
    // The name shares its family name and a full-width blank, and stands
    // alone: no label. The labels padded to one column are labels, also the
    // one the table of labels does not know.
    const Lines first{u"山田　太郎 様", u"", u"受付番号　　RP-2406-01938", u"製造番号　　57A0031842",
                      u"ご購入時期　2022年11月"};
    const std::vector<Proposal> proposals =
        ProposePattern({JoinLines(first), JoinLines({u"山田　花子 様", u"", u"受付番号　　RP-2406-02011",
                                                     u"製造番号　　57A0044120", u"ご購入時期　2023年2月"})});
    ExpectWellFormed(proposals, first);
    EXPECT_EQ(ValuesOf(proposals, first), (std::map<std::size_t, std::u16string>{
                                              {Field::Name1, u"山田　太郎"},
                                              {Field::Data1, u"RP-2406-01938"},
                                              {Field::Data2, u"57A0031842"},
                                              {Field::Data3, u"2022年11月"},
                                          }));
    // The padding blank belongs to the label text, not the value.
    EXPECT_EQ(proposals.back().label, u"ご購入時期　");
    EXPECT_EQ(proposals.back().certainty, Certainty::Likely);
}

TEST(ProposePatternTest, ALineOnlyTheFirstMailHasIsUnsure)
{
    // The 会社名 line has no counterpart in the second mail, so only it is Unsure. Address3 sorts
    // before Name1.
    const std::vector<Proposal> proposals =
        ProposePattern({JoinLines({u"お名前：山田 太郎", u"会社名：株式会社見本", u"以上"}),
                        JoinLines({u"お名前：鈴木 花子", u"以上"})});
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0].field, Field::Address3);
    EXPECT_EQ(proposals[0].certainty, Certainty::Unsure);
    EXPECT_EQ(proposals[1].field, Field::Name1);
    EXPECT_EQ(proposals[1].certainty, Certainty::Sure);
    EXPECT_EQ(proposals[1].label, u"お名前：");
}

TEST(ProposePatternTest, NoMailsNoProposals)
{
    // Neither an empty list nor mails with no text give a proposal.
    EXPECT_TRUE(ProposePattern({}).empty());
    EXPECT_TRUE(ProposePattern({u"", u""}).empty());
}

TEST(MailTextLinesTest, SplitsAtEveryKindOfLineEnd)
{
    // CR LF counts as one line end, and a lone LF or CR each end a line too. A trailing line end
    // gives an empty last line.
    EXPECT_EQ(MailTextLines(u"a\r\nb\nc\rd"), (Lines{u"a", u"b", u"c", u"d"}));
    EXPECT_EQ(MailTextLines(u"a\r\n"), (Lines{u"a", u""}));
}

} // namespace
} // namespace quilla
