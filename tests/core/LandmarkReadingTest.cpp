#include "core/LandmarkReading.h"

#include "core/QuotePrefix.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <tuple>

namespace quilla {
namespace {

using Lines = std::vector<std::u16string>;

const MarkerSet markers = BuildMarkers();

// An order confirmation as shop systems send them: a heading, the order,
// the items (as many lines as the order has), the orderer.
const Lines orderPattern = {
    u"■ご注文内容",
    u"注文番号：<--データ１-->",
    u"商品：見本の品 1個",
    u"合計：<--メモ１行目（金額）-->円",
    u"",
    u"■ご注文者",
    u"お名前：<--氏名１-->　様(ミホン ハナ)",
    u"〒<--郵便番号-->",
    u"<--住所１行目-->",
    u"<--住所２行目-->",
    u"電話：<--TEL１-->",
    u"メール：<--メールアドレス-->",
    u"────────",
};

// A form service's reservation notice: a label on a line of its own, the
// value on the line under it.
const Lines labelLinePattern = {
    u"ご予約フォームより送信されました",
    u"■お名前",
    u"<--氏名１-->",
    u"■ご住所",
    u"〒<--郵便番号-->",
    u"<--住所１行目-->",
    u"■電話番号",
    u"<--TEL１-->",
    u"■ご要望",
    u"<--メモ２行目-->",
};

// A restaurant's reservation notice, which opens with the customer's name.
const Lines reservationPattern = {
    u"<--氏名１--> 様",
    u"",
    u"この度はご予約いただき誠にありがとうございます。",
    u"以下の内容で承りました。",
    u"ご予約日：<--データ１-->",
    u"人数：<--データ２-->名",
    u"お電話番号：<--TEL１-->",
    u"",
    u"当日のお越しをお待ちしております。",
};

struct Expected
{
    std::size_t field;
    std::u16string value;
    bool moved;
    bool reBounded;
    bool unsure = false;
};

struct ShapeCase
{
    const char* name;
    Lines pattern;
    Lines mail;
    std::vector<Expected> expected;
    std::vector<std::size_t> notFound;
};

class LandmarkReadingTest : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(LandmarkReadingTest, ReadsWhatAPersonReads)
{
    const ShapeCase& shape = GetParam();
    const LandmarkReading reading =
        ReadByLandmarks(shape.mail, CompilePattern(shape.pattern, markers), markers);
    for (const Expected& expected : shape.expected) {
        const FieldFinding& finding = reading.findings[expected.field];
        EXPECT_EQ(reading.values[expected.field], expected.value) << "field " << expected.field;
        ASSERT_GE(finding.mailLine, 1);
        EXPECT_EQ(shape.mail[static_cast<std::size_t>(finding.mailLine) - 1].substr(
                      static_cast<std::size_t>(finding.start), expected.value.size()),
                  expected.value)
            << "field " << expected.field;
        EXPECT_TRUE(finding.found) << "field " << expected.field;
        EXPECT_EQ(finding.moved, expected.moved) << "field " << expected.field;
        EXPECT_EQ(finding.reBounded, expected.reBounded) << "field " << expected.field;
        EXPECT_EQ(finding.unsure, expected.unsure) << "field " << expected.field;
    }
    for (const std::size_t field : shape.notFound) {
        EXPECT_TRUE(reading.findings[field].defined) << "field " << field;
        EXPECT_FALSE(reading.findings[field].found) << "field " << field;
        EXPECT_TRUE(reading.values[field].empty()) << "field " << field;
    }
}

Lines OrderMail(const Lines& items, const std::u16string& nameLine, bool withPhone = true)
{
    Lines mail = {u"■ご注文内容", u"注文番号：A-1001"};
    mail.insert(mail.end(), items.begin(), items.end());
    mail.insert(mail.end(), {u"合計：3,240円", u"", u"■ご注文者", nameLine, u"〒100-0001",
                             u"東京都千代田区千代田1-1", u"オルヴァビル 3F"});
    if (withPhone) {
        mail.push_back(u"電話：03-1234-5678");
    }
    mail.insert(mail.end(), {u"メール：taro@example.jp", u"────────"});
    return mail;
}

const std::u16string nameLine = u"お名前：山田 太郎　様(ヤマダ タロウ)";

INSTANTIATE_TEST_SUITE_P(
    Shapes, LandmarkReadingTest,
    ::testing::Values(
        ShapeCase{"SampleShape",
                  orderPattern,
                  OrderMail({u"商品：有機緑茶 2個"}, nameLine),
                  {{Field::Data1, u"A-1001", false, false},
                   {Field::Memo1, u"3,240", false, false},
                   {Field::PostalCode, u"100-0001", false, false},
                   {Field::Address1, u"東京都千代田区千代田1-1", false, false},
                   {Field::Address2, u"オルヴァビル 3F", false, false},
                   {Field::Phone1, u"03-1234-5678", false, false},
                   {Field::MailAddress, u"taro@example.jp", false, false}},
                  {}},
        // The kana after the name is longer than the sample's: the positions
        // leave part of it in the name; its own fixed text "　様(" ends it.
        ShapeCase{"NameFollowedByKanaOfAnotherLength",
                  orderPattern,
                  OrderMail({u"商品：有機緑茶 2個"}, nameLine),
                  {{Field::Name1, u"山田 太郎", false, true}},
                  {}},
        // Three items instead of one push the orderer two lines down.
        ShapeCase{"MoreItemsMoveTheOrdererDown",
                  orderPattern,
                  OrderMail({u"商品：有機緑茶 2個", u"商品：ほうじ茶 1個", u"商品：湯呑み 2個"}, nameLine),
                  {{Field::Data1, u"A-1001", false, false},
                   {Field::Memo1, u"3,240", true, false},
                   {Field::Name1, u"山田 太郎", true, true},
                   {Field::PostalCode, u"100-0001", true, false},
                   {Field::Address1, u"東京都千代田区千代田1-1", true, false},
                   {Field::Address2, u"オルヴァビル 3F", true, false},
                   {Field::Phone1, u"03-1234-5678", true, false},
                   {Field::MailAddress, u"taro@example.jp", true, false}},
                  {}},
        // No item line at all pulls everything after it up.
        ShapeCase{"NoItemLineMovesEverythingUp",
                  orderPattern,
                  OrderMail({}, nameLine),
                  {{Field::Memo1, u"3,240", true, false}, {Field::Address2, u"オルヴァビル 3F", true, false}},
                  {}},
        // The customer left the phone out: it is not cut from the mail line below.
        ShapeCase{"LeftOutLineIsNotFound",
                  orderPattern,
                  OrderMail({u"商品：有機緑茶 2個"}, nameLine, false),
                  {{Field::MailAddress, u"taro@example.jp", true, false}},
                  {Field::Phone1}},
        // Only the first half of the mail was pasted.
        ShapeCase{"HalfAMail",
                  orderPattern,
                  {u"■ご注文内容", u"注文番号：A-1001", u"商品：有機緑茶 2個", u"合計：3,240円"},
                  {{Field::Data1, u"A-1001", false, false}, {Field::Memo1, u"3,240", false, false}},
                  {Field::Name1, Field::PostalCode, Field::Address1, Field::Address2, Field::Phone1, Field::MailAddress}},
        // Two fields on one line, which the positions cut at the sample's lengths.
        ShapeCase{
            "NameAndAddressOnOneLine",
            {u"差出人: <--氏名１--> <<--メールアドレス-->>"},
            {u"差出人: 山田 太郎 <taro.yamada@example.jp>"},
            {{Field::Name1, u"山田 太郎", false, true}, {Field::MailAddress, u"taro.yamada@example.jp", false, true}},
            {}},
        ShapeCase{
            "PostalCodeAndAddressOnOneLine",
            {u"住所：〒<--郵便番号-->　<--住所１行目-->"},
            {u"住所：〒100-0001　東京都千代田区千代田1-1"},
            {{Field::PostalCode, u"100-0001", false, true}, {Field::Address1, u"東京都千代田区千代田1-1", false, true}},
            {}},
        // A contact form whose questions came in another order: each found by its lead-in.
        ShapeCase{"ContactFormWithAQuestionAdded",
                  {u"お問い合わせがありました。", u"氏名: <--氏名１-->", u"ふりがな: <--氏名２-->",
                   u"電話: <--TEL１-->", u"内容:", u"<--メモ１行目（金額）-->"},
                  {u"お問い合わせがありました。", u"会社名: 株式会社オルヴァ", u"氏名: 山田 太郎",
                   u"ふりがな: やまだ たろう", u"電話: 03-1234-5678", u"内容:", u"見積もりをお願いします。"},
                  {{Field::Name1, u"山田 太郎", true, false},
                   {Field::Name2, u"やまだ たろう", true, false},
                   {Field::Phone1, u"03-1234-5678", true, false},
                   {Field::Memo1, u"見積もりをお願いします。", true, false}},
                  {}},
        // A shop system's order mail: lead-ins padded with full-width spaces,
        // a product block that grew by two lines, the kana in brackets.
        ShapeCase{"ShopOrderWithPaddedLeadIns",
                  {u"◎ご注文商品", u"商品名　：見本の品", u"数量　　：1", u"◎お客様情報",
                   u"お名前　：<--氏名１-->（ミホン ハナ）様", u"郵便番号：〒<--郵便番号-->",
                   u"住所　　：<--住所１行目-->", u"電話番号：<--TEL１-->"},
                  {u"◎ご注文商品", u"商品名　：有機緑茶", u"数量　　：2", u"商品名　：湯呑み", u"数量　　：1",
                   u"◎お客様情報", u"お名前　：山田 太郎（ヤマダ タロウ）様", u"郵便番号：〒100-0001",
                   u"住所　　：東京都千代田区千代田1-1", u"電話番号：03-1234-5678"},
                  {{Field::Name1, u"山田 太郎", true, true},
                   {Field::PostalCode, u"100-0001", true, false},
                   {Field::Address1, u"東京都千代田区千代田1-1", true, false},
                   {Field::Phone1, u"03-1234-5678", true, false}},
                  {}},
        // A contact form plug-in's notice: the sender's name and address on one
        // line, the message under a heading, a signature line that stays.
        ShapeCase{
            "ContactFormNoticeWithSender",
            {u"差出人: <--氏名１--> <<--メールアドレス-->>", u"題名: 見本", u"", u"メッセージ本文:",
             u"<--メモ１行目（金額）-->", u"", u"--", u"このメールはお問い合わせフォームから送信されました"},
            {u"差出人: 佐藤 一 <hajime@example.jp>", u"題名: 配送について", u"", u"メッセージ本文:",
             u"届け先を変更できますか。", u"", u"--", u"このメールはお問い合わせフォームから送信されました"},
            {{Field::Name1, u"佐藤 一", false, true},
             {Field::MailAddress, u"hajime@example.jp", false, true},
             {Field::Memo1, u"届け先を変更できますか。", false, false}},
            {}},
        // A cart system's order mail with the orderer and the delivery address
        // under the same lead-ins: the headings tell the two blocks apart, and
        // a longer item list moves both.
        ShapeCase{"OrdererAndDeliveryUnderTheSameLeadIns",
                  {u"************************************************", u"　ご注文商品明細",
                   u"************************************************", u"商品名: 見本の品", u"数量: 1",
                   u"************************************************", u"　ご注文者情報",
                   u"************************************************", u"お名前　：<--氏名１-->　様",
                   u"郵便番号：〒<--郵便番号-->", u"住所　　：<--住所１行目-->", u"電話番号：<--TEL１-->",
                   u"************************************************", u"　お届け先",
                   u"************************************************", u"お名前　：<--氏名２-->　様",
                   u"郵便番号：〒<--データ１-->", u"住所　　：<--データ２-->", u"電話番号：03-0000-0000"},
                  {u"************************************************", u"　ご注文商品明細",
                   u"************************************************", u"商品名: 有機緑茶", u"数量: 2",
                   u"商品名: 湯呑み", u"数量: 1", u"************************************************",
                   u"　ご注文者情報", u"************************************************",
                   u"お名前　：山田 太郎　様", u"郵便番号：〒100-0001", u"住所　　：東京都千代田区千代田1-1",
                   u"電話番号：03-1234-5678", u"************************************************",
                   u"　お届け先", u"************************************************",
                   u"お名前　：山田 花子　様", u"郵便番号：〒530-0001", u"住所　　：大阪府大阪市北区梅田1-1",
                   u"電話番号：06-1234-5678"},
                  {{Field::Name1, u"山田 太郎", true, false},
                   {Field::PostalCode, u"100-0001", true, false},
                   {Field::Address1, u"東京都千代田区千代田1-1", true, false},
                   {Field::Phone1, u"03-1234-5678", true, false},
                   {Field::Name2, u"山田 花子", true, false},
                   {Field::Data1, u"530-0001", true, false},
                   {Field::Data2, u"大阪府大阪市北区梅田1-1", true, false}},
                  {}},
        // A mall's order mail: the name and its kana in brackets on one line,
        // the postal code and the address on the next, written without lead-ins.
        ShapeCase{"MallOrderWithNameAndKanaOnOneLine",
                  {u"[受注番号] <--データ１-->", u"[日時]     2026-01-01 10:00:00", u"[注文者]   <--氏名１--> (<--氏名２-->) 様",
                   u"           〒<--郵便番号--> <--住所１行目-->", u"           (TEL) <--TEL１-->",
                   u"[支払方法] クレジットカード"},
                  {u"[受注番号] 123456-20261213-0001", u"[日時]     2026-12-13 09:41:07",
                   u"[注文者]   長谷川 美智子 (ハセガワ ミチコ) 様",
                   u"           〒060-0001 北海道札幌市中央区北一条西1-1-1 サンプルハイツ101",
                   u"           (TEL) 011-123-4567", u"[支払方法] 銀行振込"},
                  {{Field::Data1, u"123456-20261213-0001", false, false},
                   {Field::Name1, u"長谷川 美智子", false, true},
                   {Field::Name2, u"ハセガワ ミチコ", false, true},
                   {Field::PostalCode, u"060-0001", false, true},
                   {Field::Address1, u"北海道札幌市中央区北一条西1-1-1 サンプルハイツ101", false, true},
                   {Field::Phone1, u"011-123-4567", false, false}},
                  {}},
        // The mail was copied with the client's header lines above the body:
        // every line stands four lines lower.
        ShapeCase{"MailCopiedWithItsHeaders",
                  orderPattern,
                  [] {
                      Lines mail = {u"From: shop@example.jp", u"To: owner@example.jp",
                                    u"Subject: ご注文がありました", u""};
                      const Lines body = OrderMail({u"商品：有機緑茶 2個"}, nameLine);
                      mail.insert(mail.end(), body.begin(), body.end());
                      return mail;
                  }(),
                  {{Field::Data1, u"A-1001", true, false},
                   {Field::Name1, u"山田 太郎", true, true},
                   {Field::PostalCode, u"100-0001", true, false},
                   {Field::MailAddress, u"taro@example.jp", true, false}},
                  {}},
        // The customer added a comment of three lines under the total, and
        // left the building's name out of the address: the line is there, empty.
        ShapeCase{"CommentAddedAndAnAddressLineLeftEmpty",
                  {u"ご注文ありがとうございます。", u"合計：<--メモ１行目（金額）-->円", u"備考：",
                   u"<--メモ２行目-->", u"──お届け先──", u"住所：<--住所１行目-->", u"建物：<--住所３行目（会社名など）-->",
                   u"お名前：<--氏名１-->"},
                  {u"ご注文ありがとうございます。", u"合計：12,800円", u"備考：", u"午前中に届けてください。",
                   u"不在の場合は宅配ボックスへ。", u"よろしくお願いします。", u"──お届け先──",
                   u"住所：福岡県福岡市博多区博多駅前1-1", u"建物：", u"お名前：中村 翔"},
                  {{Field::Memo1, u"12,800", false, false},
                   {Field::Memo1 + 1, u"午前中に届けてください。", false, false},
                   {Field::Address1, u"福岡県福岡市博多区博多駅前1-1", true, false},
                   {Field::Address3, u"", true, false},
                   {Field::Name1, u"中村 翔", true, false}},
                  {}},
        // A label line / value line form whose address took two lines: every
        // value stands under its label; the first address line, under the
        // postal code, is unsure, since the label below moved one line more.
        ShapeCase{"LabelLinesAboveTheirValues",
                  labelLinePattern,
                  {u"ご予約フォームより送信されました", u"■お名前", u"高橋 美咲", u"■ご住所", u"〒530-0001",
                   u"大阪府大阪市北区梅田1-1", u"梅田タワー 12F", u"■電話番号", u"06-1234-5678", u"■ご要望",
                   u"窓側の席を希望します。"},
                  {{Field::Name1, u"高橋 美咲", false, false},
                   {Field::PostalCode, u"530-0001", false, false},
                   {Field::Address1, u"大阪府大阪市北区梅田1-1", false, false, true},
                   {Field::Phone1, u"06-1234-5678", true, false},
                   {Field::Memo1 + 1, u"窓側の席を希望します。", true, false}},
                  {}},
        // The phone was left empty and its line left out: the next label
        // stands under the phone's label, and no value is taken from it.
        ShapeCase{"ValueLineLeftOutUnderItsLabel",
                  labelLinePattern,
                  {u"ご予約フォームより送信されました", u"■お名前", u"高橋 美咲", u"■ご住所", u"〒530-0001",
                   u"大阪府大阪市北区梅田1-1", u"■電話番号", u"■ご要望", u"窓側の席を希望します。"},
                  {{Field::Address1, u"大阪府大阪市北区梅田1-1", false, false},
                   {Field::Memo1 + 1, u"窓側の席を希望します。", true, false}},
                  {Field::Phone1}},
        // The company line was left out above a message without a label, and
        // the rule below it was written otherwise: the message keeps its lines
        // (the line left out is counted) but is unsure.
        ShapeCase{"OptionalLineLeftOutAboveAMemo",
                  {u"お問い合わせ種別：<--データ１-->", u"お名前：<--氏名１-->", u"会社名：<--住所３行目（会社名など）-->",
                   u"<--メモ２行目-->", u"<--メモ３行目-->", u"----", u"フォームサービスより自動送信"},
                  {u"お問い合わせ種別：見積もり", u"お名前：小林 誠", u"商品の見積もりをお願いします。",
                   u"数量は100個です。", u"――――", u"フォームサービスより自動送信"},
                  {{Field::Data1, u"見積もり", false, false},
                   {Field::Name1, u"小林 誠", false, false},
                   {Field::Memo1 + 1, u"商品の見積もりをお願いします。", true, false, true},
                   {Field::Memo1 + 2, u"数量は100個です。", true, false, true}},
                  {Field::Address3}},
        // A comment of one line where the sample had two, between rules that
        // repeat (no landmarks): the second memo is not the rule after it.
        ShapeCase{"ShorterCommentLeavesTheRestEmpty",
                  {u"お名前：<--氏名１-->", u"----", u"<--メモ２行目-->", u"<--メモ３行目-->", u"----",
                   u"電話：<--TEL１-->", u"----"},
                  {u"お名前：小林 誠", u"----", u"よろしくお願いします。", u"----", u"電話：090-1234-5678", u"----"},
                  {{Field::Memo1 + 1, u"よろしくお願いします。", false, false},
                   {Field::Phone1, u"090-1234-5678", true, false}},
                  {Field::Memo1 + 2}},
        // A line added above a value without a lead-in, under a fixed line
        // whose text differs from the sample's: the landmarks above and below
        // disagree; the nearer one, below, places it, and it is unsure.
        ShapeCase{"LineAddedAboveAValueWithoutLeadIn",
                  {u"ご注文者：<--氏名１-->", u"お届け日：指定なし", u"<--データ１-->", u"お支払い：<--データ２-->"},
                  {u"ご注文者：中村 翔", u"会員番号：12345", u"お届け日：1月10日", u"午前中", u"お支払い：代金引換"},
                  {{Field::Data1, u"午前中", true, false, true}, {Field::Data2, u"代金引換", true, false}},
                  {}},
        // Lines no mail program writes above a notice that opens with the
        // name: the top of the mail says line 1, the landmark below says
        // line 3; the landmark places it, and it is unsure.
        ShapeCase{"UnknownLinesAboveANameWithoutLeadIn",
                  reservationPattern,
                  {u"※転送されたメールです", u"", u"高橋 美咲 様", u"", u"この度はご予約いただき誠にありがとうございます。",
                   u"以下の内容で承りました。", u"ご予約日：2026年2月14日", u"人数：4名", u"お電話番号：080-1111-2222", u"",
                   u"当日のお越しをお待ちしております。"},
                  {{Field::Name1, u"高橋 美咲", true, false, true},
                   {Field::Data1, u"2026年2月14日", true, false},
                   {Field::Phone1, u"080-1111-2222", true, false}},
                  {}},
        // An inquiry pasted where a reservation form's pattern is set: no
        // landmark anywhere, so the value lines placed by the mail's top alone
        // are unsure.
        ShapeCase{"MailOfAnotherKind",
                  labelLinePattern,
                  {u"お問い合わせありがとうございます。", u"担当の者よりご連絡いたします。", u"営業時間は平日10時から18時です。"},
                  {{Field::Name1, u"営業時間は平日10時から18時です。", false, false, true}},
                  {Field::PostalCode, Field::Phone1}},
        // A form of value lines alone, which has nothing else to find: its
        // values keep their lines, and are sure.
        ShapeCase{"PatternOfValueLinesAlone",
                  {u"<--氏名１-->", u"<--住所１行目-->", u"", u"<--TEL１-->"},
                  {u"山田 太郎", u"東京都千代田区千代田1-1", u"", u"03-1234-5678"},
                  {{Field::Name1, u"山田 太郎", false, false},
                   {Field::Address1, u"東京都千代田区千代田1-1", false, false},
                   {Field::Phone1, u"03-1234-5678", false, false}},
                  {}},
        // A blank line the sample has not, between a label and its value: the
        // stretch between the labels holds no more lines with ink than the
        // sample's, so the value is the line with ink under its label.
        ShapeCase{"BlankLineBetweenALabelAndItsValue",
                  labelLinePattern,
                  {u"ご予約フォームより送信されました", u"■お名前", u"", u"高橋 美咲", u"■ご住所", u"〒530-0001",
                   u"大阪府大阪市北区梅田1-1", u"■電話番号", u"06-1234-5678", u"■ご要望", u"窓側の席を希望します。"},
                  {{Field::Name1, u"高橋 美咲", true, false},
                   {Field::PostalCode, u"530-0001", true, false},
                   {Field::Phone1, u"06-1234-5678", true, false}},
                  {}},
        // A comment whose lines were spaced out by blank lines: the memo
        // lines take its lines with ink, in order, up to the closing line.
        ShapeCase{"CommentLinesSpacedOut",
                  {u"【お名前】<--氏名１-->", u"【お問い合わせ内容】", u"<--メモ１行目（金額）-->", u"<--メモ２行目-->", u"",
                   u"このメールはフォームから自動で送信されています。"},
                  {u"【お名前】佐藤 一", u"【お問い合わせ内容】", u"配送日を変更できますか。", u"", u"よろしくお願いします。", u"",
                   u"このメールはフォームから自動で送信されています。"},
                  {{Field::Memo1, u"配送日を変更できますか。", false, false},
                   {Field::Memo1 + 1, u"よろしくお願いします。", true, false}},
                  {}},
        // A mail spaced out by blank lines whose phone was left empty: the
        // labels around it leave no line with ink for it, so it stands on the
        // line under its label, empty and unsure, never silently empty; the
        // values around it are read as a person reads them.
        ShapeCase{"SpacedOutWithAValueLeftEmpty",
                  labelLinePattern,
                  {u"ご予約フォームより送信されました", u"", u"■お名前", u"", u"高橋 美咲", u"", u"■ご住所", u"",
                   u"〒530-0001", u"", u"大阪府大阪市北区梅田1-1", u"", u"■電話番号", u"", u"", u"", u"■ご要望", u"",
                   u"窓側の席を希望します。", u""},
                  {{Field::Name1, u"高橋 美咲", true, false},
                   {Field::Address1, u"大阪府大阪市北区梅田1-1", true, false},
                   {Field::Phone1, u"", true, false, true},
                   {Field::Memo1 + 1, u"窓側の席を希望します。", true, false}},
                  {}},
        // A line of text and a blank line added under a label: the stretch
        // is not spaced out (it has more lines with ink than the sample's),
        // and the value under the label lands on the blank line: unsure.
        ShapeCase{"BlankLineUnderALabelAmongAddedLines",
                  labelLinePattern,
                  {u"ご予約フォームより送信されました", u"■お名前", u"", u"高橋 美咲", u"（代理の者が伺います）", u"■ご住所",
                   u"〒530-0001", u"大阪府大阪市北区梅田1-1", u"■電話番号", u"06-1234-5678"},
                  {{Field::Name1, u"", false, false, true}, {Field::Phone1, u"06-1234-5678", true, false}},
                  {}},
        // A sample copied with its header lines: the mail's header lines are
        // read as the form's own.
        ShapeCase{"SampleWithHeaderLinesReadsThem",
                  {u"From: <--メールアドレス-->", u"Subject: ご注文がありました", u"", u"お名前：<--氏名１-->"},
                  {u"From: taro@example.jp", u"Subject: ご注文がありました", u"", u"お名前：山田 太郎"},
                  {{Field::MailAddress, u"taro@example.jp", false, false}, {Field::Name1, u"山田 太郎", false, false}},
                  {}},
        // A sample with table rows of its own, quoted in a reply: the rows
        // still meet the pattern's, and the value holds no quote mark.
        ShapeCase{"QuotedSampleWithTableRows",
                  {u"| 商品 | 数量 |", u"| 緑茶 | 1 |", u"お名前：<--氏名１-->"},
                  {u"> | 商品 | 数量 |", u"> | ほうじ茶 | 2 |", u"> お名前：山田 太郎"},
                  {{Field::Name1, u"山田 太郎", false, true}},
                  {}}),
    [](const auto& testCase) { return testCase.param.name; });

// A layout of a form, a mail of it as it was sent, and its values as a
// person reads them; every field the pattern marks is listed.
struct Layout
{
    const char* name;
    Lines pattern;
    Lines mail;
    std::vector<std::pair<std::size_t, std::u16string>> values;
};

// What a mail program does to a mail before it is pasted: quoting it in a
// reply, putting header lines or a forwarding block above it.
struct Wrapping
{
    const char* name;
    std::function<Lines(const Lines&)> wrap;
    bool quoted;
};

const Layout layouts[] = {
    {"FormPlugInNotice",
     {u"ウェブサイトのお問い合わせフォームから送信がありました。", u"", u"【お名前】<--氏名１-->",
      u"【フリガナ】<--氏名２-->", u"【メールアドレス】<--メールアドレス-->", u"【電話番号】<--TEL１-->",
      u"【お問い合わせ内容】", u"<--メモ１行目（金額）-->", u"<--メモ２行目-->", u"",
      u"このメールはフォームから自動で送信されています。"},
     {u"ウェブサイトのお問い合わせフォームから送信がありました。", u"", u"【お名前】佐藤 一",
      u"【フリガナ】サトウ ハジメ", u"【メールアドレス】hajime@example.jp", u"【電話番号】090-1234-5678",
      u"【お問い合わせ内容】", u"配送日を変更できますか。", u"よろしくお願いします。", u"",
      u"このメールはフォームから自動で送信されています。"},
     {{Field::Name1, u"佐藤 一"},
      {Field::Name2, u"サトウ ハジメ"},
      {Field::MailAddress, u"hajime@example.jp"},
      {Field::Phone1, u"090-1234-5678"},
      {Field::Memo1, u"配送日を変更できますか。"},
      {Field::Memo1 + 1, u"よろしくお願いします。"}}},
    {"LabelLineForm",
     labelLinePattern,
     {u"ご予約フォームより送信されました", u"■お名前", u"高橋 美咲", u"■ご住所", u"〒530-0001",
      u"大阪府大阪市北区梅田1-1", u"■電話番号", u"06-1234-5678", u"■ご要望", u"窓側の席を希望します。"},
     {{Field::Name1, u"高橋 美咲"},
      {Field::PostalCode, u"530-0001"},
      {Field::Address1, u"大阪府大阪市北区梅田1-1"},
      {Field::Phone1, u"06-1234-5678"},
      {Field::Memo1 + 1, u"窓側の席を希望します。"}}},
    {"ReservationOpeningWithTheName",
     reservationPattern,
     {u"高橋 美咲 様", u"", u"この度はご予約いただき誠にありがとうございます。", u"以下の内容で承りました。",
      u"ご予約日：2026年2月14日", u"人数：4名", u"お電話番号：080-1111-2222", u"",
      u"当日のお越しをお待ちしております。"},
     {{Field::Name1, u"高橋 美咲"},
      {Field::Data1, u"2026年2月14日"},
      {Field::Data2, u"4"},
      {Field::Phone1, u"080-1111-2222"}}},
    {"ShopOrderWithItemsAboveTheCustomer",
     orderPattern,
     OrderMail({u"商品：有機緑茶 2個", u"商品：湯呑み 1個"}, nameLine),
     {{Field::Data1, u"A-1001"},
      {Field::Memo1, u"3,240"},
      {Field::Name1, u"山田 太郎"},
      {Field::PostalCode, u"100-0001"},
      {Field::Address1, u"東京都千代田区千代田1-1"},
      {Field::Address2, u"オルヴァビル 3F"},
      {Field::Phone1, u"03-1234-5678"},
      {Field::MailAddress, u"taro@example.jp"}}},
    {"ContactNoticeWithASenderLine",
     {u"差出人: <--氏名１--> <<--メールアドレス-->>", u"題名: 見本", u"", u"メッセージ本文:",
      u"<--メモ１行目（金額）-->"},
     {u"差出人: 佐藤 一 <hajime@example.jp>", u"題名: 配送について", u"", u"メッセージ本文:",
      u"届け先を変更できますか。"},
     {{Field::Name1, u"佐藤 一"},
      {Field::MailAddress, u"hajime@example.jp"},
      {Field::Memo1, u"届け先を変更できますか。"}}},
};

Lines Joined(Lines above, const Lines& mail)
{
    above.insert(above.end(), mail.begin(), mail.end());
    return above;
}

// Every line behind `mark`; an empty line gets the mark without its space,
// as mail programs write it.
Lines Quoted(const Lines& mail, std::u16string_view mark)
{
    Lines quoted;
    for (const std::u16string& line : mail) {
        std::u16string_view bare = mark;
        if (line.empty() && bare.ends_with(u' ')) {
            bare.remove_suffix(1);
        }
        quoted.push_back(std::u16string(bare) + line);
    }
    return quoted;
}

Lines ReplyQuoting(const Lines& mail, std::u16string_view mark)
{
    return Joined({u"お世話になっております。", u"ご注文の件、承知しました。", u"",
                   u"2026年1月5日(月) 10:00 Shop <shop@example.jp>:"},
                  Quoted(mail, mark));
}

Lines ForwardedByGmail(const Lines& mail)
{
    return Joined({u"確認をお願いします。", u"", u"---------- Forwarded message ---------",
                   u"From: Shop <shop@example.jp>", u"Date: 2026年1月5日(月) 10:00",
                   u"Subject: ご注文がありました", u"To: <owner@example.jp>", u"", u""},
                  mail);
}

// An empty line after every line, as Outlook writes a mail's HTML as text.
Lines SpacedOut(const Lines& mail)
{
    Lines spaced;
    for (const std::u16string& line : mail) {
        spaced.insert(spaced.end(), {line, u""});
    }
    return spaced;
}

const Wrapping wrappings[] = {
    {"AsSent", [](const Lines& mail) { return mail; }, false},
    {"QuotedWithGreaterThan", [](const Lines& mail) { return ReplyQuoting(mail, u">"); }, true},
    {"QuotedWithGreaterThanAndSpace", [](const Lines& mail) { return ReplyQuoting(mail, u"> "); }, true},
    {"QuotedWithFullWidthGreaterThan", [](const Lines& mail) { return ReplyQuoting(mail, u"＞"); }, true},
    {"QuotedWithBar", [](const Lines& mail) { return ReplyQuoting(mail, u"| "); }, true},
    {"QuotedTwice", [](const Lines& mail) { return ReplyQuoting(mail, u"> > "); }, true},
    {"QuotedTwiceWithoutSpaces", [](const Lines& mail) { return ReplyQuoting(mail, u">>"); }, true},
    {"QuotedInAReplyToAReply",
     [](const Lines& mail) {
         return Joined({u"了解です。", u"", u"> 下の注文の確認をお願いします。", u">",
                        u"> 2026年1月5日(月) 10:00 Shop <shop@example.jp>:"},
                       Quoted(mail, u"> > "));
     },
     true},
    {"CopiedWithHeaderLines",
     [](const Lines& mail) {
         return Joined({u"From: Shop <shop@example.jp>", u"To: owner@example.jp",
                        u"Subject: ご注文がありました", u"Date: Mon, 5 Jan 2026 10:00:00 +0900", u""},
                       mail);
     },
     false},
    {"ForwardedByGmail", ForwardedByGmail, false},
    {"ForwardedByThunderbird",
     [](const Lines& mail) {
         return Joined({u"-------- Forwarded Message --------", u"Subject: \tご注文がありました",
                        u"Date: \tMon, 5 Jan 2026 10:00:00 +0900", u"From: \tShop <shop@example.jp>",
                        u"To: \towner@example.jp", u"", u""},
                       mail);
     },
     false},
    {"ForwardedByThunderbirdInJapanese",
     [](const Lines& mail) {
         return Joined({u"-------- 転送メッセージ --------", u"件名: \tご注文がありました",
                        u"日付: \t2026/01/05 10:00", u"差出人: \tShop <shop@example.jp>",
                        u"宛先: \towner@example.jp", u"", u""},
                       mail);
     },
     false},
    {"ForwardedByOutlook",
     [](const Lines& mail) {
         return Joined({u"転送します。", u"", u"________________________________",
                        u"From: Shop <shop@example.jp>", u"Sent: Monday, January 5, 2026 10:00 AM",
                        u"To: owner@example.jp", u"Subject: FW: ご注文がありました", u""},
                       mail);
     },
     false},
    {"ForwardedByOutlookInJapanese",
     [](const Lines& mail) {
         return Joined({u"-----Original Message-----", u"差出人: Shop <shop@example.jp>",
                        u"送信日時: 2026年1月5日 10:00", u"宛先: owner@example.jp",
                        u"件名: ご注文がありました", u""},
                       mail);
     },
     false},
    {"ForwardedThenQuoted", [](const Lines& mail) { return ReplyQuoting(ForwardedByGmail(mail), u"> "); },
     true},
    {"ForwardedByOutlookSpacedOut",
     [](const Lines& mail) {
         return Joined({u"________________________________", u"差出人: Shop <shop@example.jp>",
                        u"送信日時: 2026年1月5日 10:00", u"宛先: owner@example.jp",
                        u"件名: ご注文がありました", u""},
                       SpacedOut(mail));
     },
     false},
    {"SpacedOutThenQuoted", [](const Lines& mail) { return ReplyQuoting(SpacedOut(mail), u"> "); }, true},
};

class MailProgramsTest : public ::testing::TestWithParam<std::tuple<Layout, Wrapping>>
{
};

// Whatever a mail program did to the mail, the values are the ones a person
// reads, from where the mail has them, without a quote mark, and sure.
TEST_P(MailProgramsTest, ReadsWhatAPersonReads)
{
    const auto& [layout, wrapping] = GetParam();
    const Lines mail = wrapping.wrap(layout.mail);
    const LandmarkReading reading = ReadByLandmarks(mail, CompilePattern(layout.pattern, markers), markers);
    EXPECT_EQ(reading.unquoted, wrapping.quoted);
    for (const auto& [field, value] : layout.values) {
        const FieldFinding& finding = reading.findings[field];
        EXPECT_EQ(reading.values[field], value) << "field " << field;
        ASSERT_TRUE(finding.found) << "field " << field;
        const std::u16string& line = mail[static_cast<std::size_t>(finding.mailLine) - 1];
        const auto start = static_cast<std::size_t>(finding.start);
        EXPECT_EQ(line.substr(start, value.size()), value) << "field " << field;
        EXPECT_GE(start, QuotePrefixLength(line)) << "field " << field;
        EXPECT_FALSE(finding.unsure) << "field " << field;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, MailProgramsTest,
                         ::testing::Combine(::testing::ValuesIn(layouts), ::testing::ValuesIn(wrappings)),
                         [](const auto& testCase) {
                             return std::string(std::get<0>(testCase.param).name) + "_" +
                                    std::get<1>(testCase.param).name;
                         });

TEST(LandmarkReadingEdgesTest, EmptyMailAndPatternWithoutMarkers)
{
    const PatternState pattern = CompilePattern(orderPattern, markers);
    const LandmarkReading none = ReadByLandmarks({}, pattern, markers);
    EXPECT_TRUE(none.findings[Field::Name1].defined);
    EXPECT_FALSE(none.findings[Field::Name1].found);
    EXPECT_FALSE(none.findings[Field::Name2].defined);

    const LandmarkReading plain =
        ReadByLandmarks({u"a", u"b"}, CompilePattern({u"a", u"b"}, markers), markers);
    for (const FieldFinding& finding : plain.findings) {
        EXPECT_FALSE(finding.defined);
    }
}

// Many lines that are all alike, and a pattern of many alike lines: a
// separator that repeats is no landmark, and the fields keep their lines.
TEST(LandmarkReadingEdgesTest, RepeatedLinesAreNoLandmarks)
{
    Lines pattern(200, u"────────");
    pattern[100] = u"お名前：<--氏名１-->";
    pattern[101] = u"<--住所１行目-->";
    Lines mail(20000, u"────────");
    mail[100] = u"お名前：山田 太郎";
    mail[101] = u"東京都";
    const LandmarkReading reading = ReadByLandmarks(mail, CompilePattern(pattern, markers), markers);
    EXPECT_EQ(reading.values[Field::Name1], u"山田 太郎");
    EXPECT_EQ(reading.values[Field::Address1], u"東京都");
    EXPECT_FALSE(reading.findings[Field::Address1].moved);
}

} // namespace
} // namespace quilla
