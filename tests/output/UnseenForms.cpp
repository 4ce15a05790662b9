/*
 * Builds a fixed catalogue of eleven mail layouts, each paired with mails shaped after it and the
 * field values a reader should take from each one. Every layout function writes a marked sample
 * whose <--...--> markers name the fields, plus two or three customers' values. Its variants are:
 * the sample filled for a customer (SampleShape); the sample changed by added or dropped lines,
 * quoting, forwarding or double spacing (Reshaped); and a different notice from the same sender,
 * with empty expected values (OtherKind). Reading and With build and adjust the expected values,
 * while the MailVariants functions shape the mail texts. UnseenForms builds all layouts once and
 * returns that same vector on every call.
 */
#include "tests/output/UnseenForms.h"

#include "tests/output/MailVariants.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace quilla::testing {

namespace {

using FieldTexts = std::initializer_list<std::pair<Field, std::u16string_view>>;

// Starts from default FieldValues and sets only the listed fields, so a field the customer lacks
// stays at its default, as a blank in the mail would.
FieldValues Reading(FieldTexts texts)
{
    FieldValues values;
    for (const auto& [field, text] : texts) {
        values[field] = text;
    }
    return values;
}

// Takes the base values by copy and overwrites only the listed fields, so a variant's expectation
// can differ from a customer's while that customer's own set, shared by other cases, is untouched.
// A later pair for the same field wins.
FieldValues With(FieldValues values, FieldTexts changes)
{
    for (const auto& [field, text] : changes) {
        values[field] = text;
    }
    return values;
}

// A form plug-in's notice on a building-materials maker's web site: "label: value"
// lines, a free comment under its label, the plug-in's footer.
FormLayout CatalogueRequest()
{
    // Each "label: value" line keeps its value on the same line as the label. The free comment
    // spans three marker lines under its label, so Memo1 to Memo3 each take exactly one line.
    const std::u16string marked = uR"MAIL(株式会社ハルモ建材 ウェブサイトのフォームから資料請求がありました。

お名前: <--氏名１-->
フリガナ: <--氏名２-->
会社名: <--住所３行目（会社名など）-->
メールアドレス: <--メールアドレス-->
電話番号: <--TEL１-->
郵便番号: <--郵便番号-->
ご住所: <--住所１行目-->
ご希望の資料: <--データ１-->
ご質問・ご要望:
<--メモ１行目（金額）-->
<--メモ２行目-->
<--メモ３行目-->

--
このメールは 株式会社ハルモ建材 (https://harumo-kenzai.example.jp) のお問い合わせフォームから送信されました)MAIL";
    // This first customer fills all eleven markers of the sample, so the cases built on it expect
    // every field to hold a value.
    const FieldValues sasaki = Reading({
        {Field::Name1, u"佐々木 大輔"},
        {Field::Name2, u"ササキ ダイスケ"},
        {Field::Address3, u"佐々木設計事務所"},
        {Field::MailAddress, u"d.sasaki@sasaki-sekkei.example.jp"},
        {Field::Phone1, u"052-971-3308"},
        {Field::PostalCode, u"460-0008"},
        {Field::Address1, u"愛知県名古屋市中区栄2丁目10-19 栄ビル5F"},
        {Field::Data1, u"外壁材カタログ 2024年版"},
        {Field::Memo1, u"施工事例集があれば一緒にお送りください。"},
        {Field::Memo2, u"来月、展示場に伺う予定です。"},
        {Field::Memo3, u"よろしくお願いいたします。"},
    });
    // The second customer has no company, so in this customer's mails the 会社名 line carries no
    // value and Address3 is expected empty.
    const FieldValues yamamoto = Reading({
        {Field::Name1, u"山本 恵子"},
        {Field::Name2, u"ヤマモト ケイコ"},
        {Field::MailAddress, u"keiko.y@mail.example.ne.jp"},
        {Field::Phone1, u"090-3321-8765"},
        {Field::PostalCode, u"4850041"},
        {Field::Address1, u"愛知県小牧市小牧3-115"},
        {Field::Data1, u"屋根材・外壁材 総合カタログ"},
        {Field::Memo1, u"新築の計画中です。"},
        {Field::Memo2, u"屋根材のサンプルもいただけますか。"},
        {Field::Memo3, u"送付先は上記の住所でお願いします。"},
    });
    // Typed on a phone with full-width digits and a capitalised address.
    const FieldValues sasakiFullWidth =
        With(sasaki, {
                         {Field::MailAddress, u"D.Sasaki@Sasaki-Sekkei.example.jp"},
                         {Field::Phone1, u"０５２－９７１－３３０８"},
                         {Field::PostalCode, u"〒４６０－０００８"},
                     });
    // OneLineComment is written out in full with an empty company line and one comment line, so
    // Memo2 and Memo3 are expected empty. FullWidthDigits expects the typed text kept as is:
    // full-width digits, capitals, and the 〒 inside the value, since this pattern puts no 〒 before
    // the marker. Each Word-in case adds a fifth member naming the one field replaced by words.
    return {
        "CatalogueRequest",
        marked,
        {
            {"AnotherCustomer", Filled(marked, sasaki), MailKind::SampleShape, sasaki},
            {"OneLineComment", uR"MAIL(株式会社ハルモ建材 ウェブサイトのフォームから資料請求がありました。

お名前: 山本 恵子
フリガナ: ヤマモト ケイコ
会社名:
メールアドレス: keiko.y@mail.example.ne.jp
電話番号: 090-3321-8765
郵便番号: 4850041
ご住所: 愛知県小牧市小牧3-115
ご希望の資料: 屋根材・外壁材 総合カタログ
ご質問・ご要望:
カタログのみ希望します。

--
このメールは 株式会社ハルモ建材 (https://harumo-kenzai.example.jp) のお問い合わせフォームから送信されました)MAIL",
             MailKind::Reshaped,
             With(yamamoto,
                  {{Field::Memo1, u"カタログのみ希望します。"}, {Field::Memo2, u""}, {Field::Memo3, u""}})},
            {"QuotedReply",
             QuotedReply(Filled(marked, yamamoto), u"> ",
                         u"山本様\n\n資料請求ありがとうございます。明日発送いたします。"),
             MailKind::Reshaped, yamamoto},
            {"UnderHeaderBlock", WithHeaderBlock(Filled(marked, sasaki)), MailKind::Reshaped, sasaki},
            {"WordInPhone",
             Replaced(Filled(marked, sasaki), u"052-971-3308", u"携帯にお願いします"),
             MailKind::Reshaped,
             With(sasaki, {{Field::Phone1, u"携帯にお願いします"}}),
             {Field::Phone1}},
            {"FullWidthDigits", Filled(marked, sasakiFullWidth), MailKind::SampleShape, sasakiFullWidth},
            {"ForwardedByOutlookAsText", Forwarded(Filled(marked, yamamoto), Forwarding::OutlookPlainText),
             MailKind::Reshaped, yamamoto},
            {"InquiryInstead",
             uR"MAIL(株式会社ハルモ建材 ウェブサイトのフォームからお問い合わせがありました。

お名前: 中島 翔
メールアドレス: sho.nakajima@example.com
お問い合わせの種類: 施工について
お問い合わせ内容:
ベランダの防水工事もお願いできますか。
築20年の木造二階建てです。

--
このメールは 株式会社ハルモ建材 (https://harumo-kenzai.example.jp) のお問い合わせフォームから送信されました)MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// A restaurant's booking service: "label　：value" padded with full-width
// blanks between rules, the booker's name alone on its line before 様.
FormLayout RestaurantBooking()
{
    // The booker's name stands alone before " 様" under the ■ご予約者 heading, with no label of its
    // own, and the two Memo lines sit under ■ご要望 with no labels either.
    const std::u16string marked = uR"MAIL(【新規予約】トラットリア・ソーレ 様

ネット予約が入りました。内容をご確認ください。

━━━━━━━━━━━━━━━━━━━━
予約番号　：<--データ１-->
来店日時　：<--データ２-->
人数　　　：<--データ３-->
コース　　：<--データ４-->
━━━━━━━━━━━━━━━━━━━━
■ご予約者
<--氏名１--> 様
フリガナ　：<--氏名２-->
電話番号　：<--TEL１-->
メール　　：<--メールアドレス-->

■ご要望
<--メモ１行目（金額）-->
<--メモ２行目-->

予約の確認・変更は管理画面から行えます。
https://yoyaku.example.jp/admin/)MAIL";
    const FieldValues matsuda = Reading({
        {Field::Data1, u"R-240615-0087"},
        {Field::Data2, u"2024年6月15日(土) 19:00"},
        {Field::Data3, u"4名（大人3名・子ども1名）"},
        {Field::Data4, u"シェフおまかせコース"},
        {Field::Name1, u"松田 由美"},
        {Field::Name2, u"マツダ ユミ"},
        {Field::Phone1, u"080-5512-0934"},
        {Field::MailAddress, u"yumi.matsuda@example.com"},
        {Field::Memo1, u"誕生日のお祝いです。デザートプレートにメッセージをお願いします。"},
        {Field::Memo2, u"子ども用の椅子をご用意いただけると助かります。"},
    });
    // The second booking is the base both for its own cases and for the guest from abroad below.
    const FieldValues ono = Reading({
        {Field::Data1, u"R-240622-0112"},
        {Field::Data2, u"2024年6月22日(土) 12:00"},
        {Field::Data3, u"2名"},
        {Field::Data4, u"ランチコース"},
        {Field::Name1, u"大野 健"},
        {Field::Name2, u"オオノ ケン"},
        {Field::Phone1, u"03-5789-2210"},
        {Field::MailAddress, u"ken.ono@example.ne.jp"},
        {Field::Memo1, u"窓際の席を希望します。"},
        {Field::Memo2, u"13時半には出たいので、料理は早めに出していただけると助かります。"},
    });
    // The guest's set keeps the second booking and changes only name, reading, phone and mail
    // address, so GuestFromAbroad differs from it in exactly those four fields.
    const FieldValues clarke = With(ono, {
                                             {Field::Name1, u"Emily Clarke"},
                                             {Field::Name2, u"エミリー クラーク"},
                                             {Field::Phone1, u"+81 90-4521-7781"},
                                             {Field::MailAddress, u"emily.clarke@example.co.uk"},
                                         });
    // AllergyLineAdded inserts a labelled line after the course line and still expects the first
    // booking's values, so every later field must be found one line lower. QuotedReply marks
    // quotes with a full-width "＞". WordInPhone expects "なし" in Phone1 exactly as written.
    // CancellationInstead shares the service's footer but holds no booking to read.
    return {
        "RestaurantBooking",
        marked,
        {
            {"AnotherCustomer", Filled(marked, matsuda), MailKind::SampleShape, matsuda},
            {"AllergyLineAdded",
             Replaced(Filled(marked, matsuda), u"コース　　：シェフおまかせコース\n",
                      u"コース　　：シェフおまかせコース\nアレルギー：えび・かに\n"),
             MailKind::Reshaped, matsuda},
            {"QuotedReply",
             QuotedReply(Filled(marked, ono), u"＞",
                         u"大野様\n\nご予約ありがとうございます。お待ちしております。"),
             MailKind::Reshaped, ono},
            {"ForwardedByGmail", Forwarded(Filled(marked, matsuda), Forwarding::Gmail), MailKind::Reshaped,
             matsuda},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, matsuda)), Forwarding::OutlookJapanese),
             MailKind::Reshaped, matsuda},
            {"GuestFromAbroad", Filled(marked, clarke), MailKind::SampleShape, clarke},
            {"WordInPhone",
             Replaced(Filled(marked, ono), u"03-5789-2210", u"なし"),
             MailKind::Reshaped,
             With(ono, {{Field::Phone1, u"なし"}}),
             {Field::Phone1}},
            {"CancellationInstead",
             uR"MAIL(【キャンセル】トラットリア・ソーレ 様

以下のご予約がキャンセルされました。

予約番号：R-240615-0087
来店日時：2024年6月15日(土) 19:00
お名前：松田 由美 様
キャンセル理由：体調不良のため

予約の確認・変更は管理画面から行えます。
https://yoyaku.example.jp/admin/)MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// A parts maker's quotation request: each label in brackets on a line of its
// own, the value on the next line.
FormLayout QuotationRequest()
{
    // Every label is a bracketed line of its own with the value on the next line. The address
    // takes three lines: 〒 with the postal code, then Address1, then Address2.
    const std::u16string marked = uR"MAIL(お見積り依頼フォームより送信がありました。

[会社名]
<--住所３行目（会社名など）-->
[部署名]
<--データ１-->
[ご担当者名]
<--氏名１-->
[所在地]
〒<--郵便番号-->
<--住所１行目-->
<--住所２行目-->
[電話番号]
<--TEL１-->
[FAX番号]
<--TEL２-->
[E-mail]
<--メールアドレス-->
[品名・型番]
<--データ２-->
[数量]
<--データ３-->
[希望納期]
<--データ４-->
[備考]
<--メモ１行目（金額）-->
<--メモ２行目-->

送信日時：2024/05/28 14:03:51
送信元：https://www.kotobuki-seiki.example.co.jp/contact/estimate/)MAIL";
    // The first requester fills every marker, including the building line and the FAX number.
    const FieldValues murai = Reading({
        {Field::Address3, u"株式会社ミナト電装"},
        {Field::Data1, u"資材購買部"},
        {Field::Name1, u"村井 直人"},
        {Field::PostalCode, u"532-0011"},
        {Field::Address1, u"大阪府大阪市淀川区西中島5-6-13"},
        {Field::Address2, u"新大阪第一ビル8階"},
        {Field::Phone1, u"06-6305-7721"},
        {Field::Phone2, u"06-6305-7722"},
        {Field::MailAddress, u"n.murai@minato-denso.example.co.jp"},
        {Field::Data2, u"ステンレスシャフト SS-12-300"},
        {Field::Data3, u"500本"},
        {Field::Data4, u"2024年7月末"},
        {Field::Memo1, u"図面を別途メールでお送りします。"},
        {Field::Memo2, u"分納でも構いません。"},
    });
    // The second requester has neither Address2 nor Phone2, which the NoBuildingNoFax mail mirrors
    // by leaving those lines out.
    const FieldValues ishikawa = Reading({
        {Field::Address3, u"有限会社北斗製作所"},
        {Field::Data1, u"製造課"},
        {Field::Name1, u"石川 さゆり"},
        {Field::PostalCode, u"381-2215"},
        {Field::Address1, u"長野県長野市稲里町中氷鉋1200-3"},
        {Field::Phone1, u"026-284-5530"},
        {Field::MailAddress, u"s-ishikawa@hokuto-ss.example.jp"},
        {Field::Data2, u"アルミブラケット AB-40"},
        {Field::Data3, u"1,200個"},
        {Field::Data4, u"8月上旬"},
        {Field::Memo1, u"見積書はPDFでお願いします。"},
        {Field::Memo2, u"至急ご回答いただけると助かります。"},
    });
    // NoBuildingNoFax is written out in full with the building line and both FAX lines gone, and
    // expects Address2 and Phone2 empty. WordInPostalCode expects the words without the 〒 the
    // pattern puts before the marker. The quote mark here is "| ". ForwardedDoubleSpaced is the
    // only case that combines two reshapings.
    return {
        "QuotationRequest",
        marked,
        {
            {"AnotherCustomer", Filled(marked, murai), MailKind::SampleShape, murai},
            {"NoBuildingNoFax", uR"MAIL(お見積り依頼フォームより送信がありました。

[会社名]
有限会社北斗製作所
[部署名]
製造課
[ご担当者名]
石川 さゆり
[所在地]
〒381-2215
長野県長野市稲里町中氷鉋1200-3
[電話番号]
026-284-5530
[E-mail]
s-ishikawa@hokuto-ss.example.jp
[品名・型番]
アルミブラケット AB-40
[数量]
1,200個
[希望納期]
8月上旬
[備考]
見積書はPDFでお願いします。
至急ご回答いただけると助かります。

送信日時：2024/05/29 09:12:07
送信元：https://www.kotobuki-seiki.example.co.jp/contact/estimate/)MAIL",
             MailKind::Reshaped, ishikawa},
            {"QuotedReply",
             QuotedReply(Filled(marked, murai), u"| ", u"村井様\n\nお見積りは本日中にお送りします。"),
             MailKind::Reshaped, murai},
            {"ForwardedByOutlook", Forwarded(Filled(marked, ishikawa), Forwarding::OutlookEnglish),
             MailKind::Reshaped, ishikawa},
            {"WordInPostalCode",
             Replaced(Filled(marked, murai), u"〒532-0011", u"〒わかりません"),
             MailKind::Reshaped,
             With(murai, {{Field::PostalCode, u"わかりません"}}),
             {Field::PostalCode}},
            {"ForwardedByThunderbird", Forwarded(Filled(marked, murai), Forwarding::ThunderbirdJapanese),
             MailKind::Reshaped, murai},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, murai)), Forwarding::OutlookJapanese), MailKind::Reshaped,
             murai},
        },
    };
}

// A cram school's trial lesson form: "◇label" lines, each value indented with
// a full-width blank on the line below.
FormLayout TrialLesson()
{
    // Every value line begins with a full-width blank. The two preferred dates carry their own
    // labels, 第1希望 and 第2希望, on the value lines under one heading.
    const std::u16string marked = uR"MAIL(学習塾ひかりゼミ 体験授業お申し込み

◇生徒のお名前
　<--氏名１-->
◇ふりがな
　<--氏名２-->
◇学年
　<--データ１-->
◇保護者のお名前
　<--データ２-->
◇ご住所
　〒<--郵便番号-->
　<--住所１行目-->
◇電話番号
　<--TEL１-->
◇メールアドレス
　<--メールアドレス-->
◇体験希望日
　第1希望：<--データ３-->
　第2希望：<--データ４-->
◇ご相談内容
　<--メモ１行目（金額）-->
　<--メモ２行目-->
　<--メモ３行目-->)MAIL";
    // The first student's values are used for the changed-line, forwarded and double-spaced cases;
    // the second student's for the plain, twice-quoted and Word-in cases.
    const FieldValues fujii = Reading({
        {Field::Name1, u"藤井 陽向"},
        {Field::Name2, u"ふじい ひなた"},
        {Field::Data1, u"中学2年"},
        {Field::Data2, u"藤井 真理子"},
        {Field::PostalCode, u"214-0014"},
        {Field::Address1, u"神奈川県川崎市多摩区登戸2-8-1"},
        {Field::Phone1, u"044-911-2834"},
        {Field::MailAddress, u"mariko.fujii@example.ne.jp"},
        {Field::Data3, u"6月8日（土）14:00"},
        {Field::Data4, u"6月15日（土）14:00"},
        {Field::Memo1, u"数学が苦手で、定期テストの点が伸び悩んでいます。"},
        {Field::Memo2, u"部活動（吹奏楽部）があるため、平日は19時以降を希望します。"},
        {Field::Memo3, u"個別指導と集団授業の違いも教えてください。"},
    });
    const FieldValues kobayashi = Reading({
        {Field::Name1, u"小林 蓮"},
        {Field::Name2, u"こばやし れん"},
        {Field::Data1, u"小学6年"},
        {Field::Data2, u"小林 智子"},
        {Field::PostalCode, u"206-0033"},
        {Field::Address1, u"東京都多摩市落合1-35 ライオンズ多摩センター302"},
        {Field::Phone1, u"090-7765-0081"},
        {Field::MailAddress, u"t.kobayashi@example.jp"},
        {Field::Data3, u"6月9日（日）10:00"},
        {Field::Data4, u"6月16日（日）10:00"},
        {Field::Memo1, u"中学受験を考えています。"},
        {Field::Memo2, u"算数を中心に見ていただきたいです。"},
        {Field::Memo3, u"兄弟割引はありますか。"},
    });
    // SecondDateLeftOut drops the whole second-date line and expects Data4 empty. QuotedTwice
    // quotes an already quoted reply, so the sample lines sit under two "> " marks. WordInPhone
    // expects the words and number without the line's leading full-width blank.
    return {
        "TrialLesson",
        marked,
        {
            {"AnotherCustomer", Filled(marked, kobayashi), MailKind::SampleShape, kobayashi},
            {"SecondDateLeftOut", Replaced(Filled(marked, fujii), u"　第2希望：6月15日（土）14:00\n", u""),
             MailKind::Reshaped, With(fujii, {{Field::Data4, u""}})},
            {"QuotedTwice",
             QuotedReply(
                 QuotedReply(Filled(marked, kobayashi), u"> ",
                             u"小林様\n\nお申し込みありがとうございます。6月9日にお待ちしております。"),
                 u"> ", u"承知しました。当日よろしくお願いします。\n小林"),
             MailKind::Reshaped, kobayashi},
            {"ForwardedByThunderbird", Forwarded(Filled(marked, fujii), Forwarding::ThunderbirdJapanese),
             MailKind::Reshaped, fujii},
            {"WordInPhone",
             Replaced(Filled(marked, kobayashi), u"　090-7765-0081", u"　携帯（母）090-7765-0081"),
             MailKind::Reshaped,
             With(kobayashi, {{Field::Phone1, u"携帯（母）090-7765-0081"}}),
             {Field::Phone1}},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, fujii)), Forwarding::OutlookEnglish), MailKind::Reshaped,
             fujii},
            {"AbsenceNoticeInstead",
             uR"MAIL(学習塾ひかりゼミ 欠席・振替のご連絡

◇生徒のお名前
　藤井 陽向
◇欠席する日
　6月12日（水）
◇理由
　学校行事のため
◇振替希望
　6月14日（金）19:00)MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// A form service's report of an answer: each label on a line of its own, the
// value below it, a blank line between the items; items left unanswered are
// left out.
FormLayout ExhibitorApplication()
{
    // The answer time sits on a label line above the first rule. Each item below it is label,
    // value and a blank line, and the single remark line Memo1 sits just above the closing rule.
    const std::u16string marked = uR"MAIL(フォームに新しい回答がありました。

フォーム名：クラフトマーケット2024 出展申込
回答日時：<--データ４-->

----------------------------------------
出展者名（屋号）
<--住所３行目（会社名など）-->

ご担当者名
<--氏名１-->

メールアドレス
<--メールアドレス-->

電話番号
<--TEL１-->

ウェブサイト・SNS
<--URL-->

出展区分
<--データ１-->

ブース数
<--データ２-->

電源の利用
<--データ３-->

備考
<--メモ１行目（金額）-->
----------------------------------------
回答を確認する：https://forms.example.com/r/3Hq8Zt)MAIL";
    // The answer time from the line above the rule is read into Data4, though it belongs to no
    // answered item.
    const FieldValues aoi = Reading({
        {Field::Data4, u"2024/05/20 21:14:07"},
        {Field::Address3, u"陶房あおい"},
        {Field::Name1, u"青井 美咲"},
        {Field::MailAddress, u"misaki@touboaoi.example.jp"},
        {Field::Phone1, u"0798-31-5520"},
        {Field::Url, u"https://www.instagram.com/tobo_aoi_example/"},
        {Field::Data1, u"陶芸・器"},
        {Field::Data2, u"1"},
        {Field::Data3, u"不要"},
        {Field::Memo1, u"テーブルは持参します。"},
    });
    const FieldValues komori = Reading({
        {Field::Data4, u"2024/05/22 08:03:55"},
        {Field::Address3, u"革工房 KOMORI"},
        {Field::Name1, u"小森 拓也"},
        {Field::MailAddress, u"komori.leather@example.com"},
        {Field::Phone1, u"080-4432-1907"},
        {Field::Url, u"https://komori-leather.example.jp"},
        {Field::Data1, u"革小物"},
        {Field::Data2, u"2"},
        {Field::Data3, u"利用する"},
        {Field::Memo1, u"搬入は前日を希望します。"},
    });
    // Keeps the first exhibitor's values but gives Url text that is not an address, so the
    // expectation is the text as typed.
    const FieldValues aoiOnInstagram = With(aoi, {{Field::Url, u"Instagram @tobo_aoi"}});
    // NoWebSite takes out the web-site item's label, value and following blank line, as the
    // service does for unanswered items, and expects Url empty. QuotedReply uses ">" with no space
    // after it. Three forwarding styles and a double-spaced forward all expect the sample's values
    // unchanged.
    return {
        "ExhibitorApplication",
        marked,
        {
            {"AnotherCustomer", Filled(marked, komori), MailKind::SampleShape, komori},
            {"SnsAccountAsWebSite", Filled(marked, aoiOnInstagram), MailKind::SampleShape, aoiOnInstagram},
            {"NoWebSite",
             Replaced(Filled(marked, aoi),
                      u"ウェブサイト・SNS\nhttps://www.instagram.com/tobo_aoi_example/\n\n", u""),
             MailKind::Reshaped, With(aoi, {{Field::Url, u""}})},
            {"QuotedReply",
             QuotedReply(Filled(marked, aoi), u">", u"青井様\n\n出展のお申し込みを受け付けました。"),
             MailKind::Reshaped, aoi},
            {"ForwardedByThunderbird", Forwarded(Filled(marked, komori), Forwarding::ThunderbirdEnglish),
             MailKind::Reshaped, komori},
            {"ForwardedByOutlook", Forwarded(Filled(marked, aoi), Forwarding::OutlookJapanese),
             MailKind::Reshaped, aoi},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, aoi)), Forwarding::OutlookJapanese), MailKind::Reshaped,
             aoi},
            {"WordInPhone",
             Replaced(Filled(marked, komori), u"080-4432-1907", u"メールでお願いします"),
             MailKind::Reshaped,
             With(komori, {{Field::Phone1, u"メールでお願いします"}}),
             {Field::Phone1}},
        },
    };
}

// A shopping mall's notice to a shop: the order and its goods first, then
// where it goes, the customer's name alone before 様, the building on a line
// of its own that the mall leaves out when there is none.
FormLayout MallShippingNotice()
{
    const std::u16string marked = uR"MAIL([ソラマチモール] 発送準備のお願い

手織り工房いとへん 御中

ご注文が確定しました。発送の準備をお願いします。

注文番号：<--データ１-->
注文日時：<--データ２-->

■ご注文商品
商品名：<--データ３-->
数量　：<--データ４-->
小計　：<--メモ１行目（金額）-->円

■お届け先
<--氏名１--> 様
〒<--郵便番号-->
<--住所１行目-->
<--住所２行目-->
TEL <--TEL１-->

■配送方法
<--データ５-->
■お届け希望日
<--データ６-->

このメールはソラマチモールから自動送信されています。)MAIL";
    const FieldValues kawaguchi = Reading({
        {Field::Data1, u"240603-00421"},
        {Field::Data2, u"2024-06-03 09:41"},
        {Field::Data3, u"手織りコースター 藍染め 4枚組"},
        {Field::Data4, u"2"},
        {Field::Memo1, u"4,400"},
        {Field::Name1, u"川口 恵美"},
        {Field::PostalCode, u"920-0853"},
        {Field::Address1, u"石川県金沢市本町2-15-1"},
        {Field::Address2, u"ポルテ金沢 1203号室"},
        {Field::Phone1, u"076-224-8817"},
        {Field::Data5, u"ゆうパケット"},
        {Field::Data6, u"指定なし"},
    });
    // The postal code without a hyphen is expected as written, and the building line is the one
    // NoBuildingLine removes.
    const FieldValues takagi = Reading({
        {Field::Data1, u"240604-00457"},
        {Field::Data2, u"2024-06-04 22:18"},
        {Field::Data3, u"さをり織りストール（生成り）"},
        {Field::Data4, u"1"},
        {Field::Memo1, u"12,800"},
        {Field::Name1, u"高木 一郎"},
        {Field::PostalCode, u"0600042"},
        {Field::Address1, u"北海道札幌市中央区大通西10丁目"},
        {Field::Address2, u"南大通ビル4F"},
        {Field::Phone1, u"011-231-0456"},
        {Field::Data5, u"宅急便"},
        {Field::Data6, u"2024-06-09"},
    });
    // NoBuildingLine removes the building line and expects Address2 empty. GiftWrapLineAdded adds
    // a line after the subtotal and still expects every later field one line lower.
    // ReviewNoticeInstead keeps the mall's greeting and footer but carries no order.
    return {
        "MallShippingNotice",
        marked,
        {
            {"AnotherCustomer", Filled(marked, kawaguchi), MailKind::SampleShape, kawaguchi},
            {"NoBuildingLine", Replaced(Filled(marked, takagi), u"南大通ビル4F\n", u""), MailKind::Reshaped,
             With(takagi, {{Field::Address2, u""}})},
            {"GiftWrapLineAdded",
             Replaced(Filled(marked, kawaguchi), u"小計　：4,400円\n",
                      u"小計　：4,400円\nギフト包装：あり（のし不要）\n"),
             MailKind::Reshaped, kawaguchi},
            {"QuotedReply",
             QuotedReply(Filled(marked, takagi), u"> ", u"発送しました。追跡番号は後ほどお知らせします。"),
             MailKind::Reshaped, takagi},
            {"ForwardedByGmail", Forwarded(Filled(marked, takagi), Forwarding::Gmail), MailKind::Reshaped,
             takagi},
            {"ReviewNoticeInstead",
             uR"MAIL([ソラマチモール] 新しいレビューが投稿されました

手織り工房いとへん 御中

商品「手織りコースター 藍染め 4枚組」に新しいレビューが投稿されました。

評価：★★★★★
投稿者：めぐ さん
タイトル：色がきれいです

このメールはソラマチモールから自動送信されています。)MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// A booking site's notice to an inn: one "label：value" line per item, the
// labels padded to one width with full-width blanks.
FormLayout InnBooking()
{
    // Labels are padded with full-width blanks to seven characters, so each value starts right
    // after the colon in the same column. Memo1 here includes its 円 because nothing follows the
    // marker, and the request line is Memo2.
    const std::u16string marked = uR"MAIL(宿泊予約通知（新規）

湯宿 かすみ荘 ご担当者様

予約サイト「たびまど」から新しい予約が入りました。

予約番号　　　：<--データ１-->
チェックイン日：<--データ２-->
泊数　　　　　：<--データ３-->
部屋タイプ　　：<--データ４-->
人数　　　　　：<--データ５-->
料金合計　　　：<--メモ１行目（金額）-->

宿泊者氏名　　：<--氏名１-->
氏名（カナ）　：<--氏名２-->
電話番号　　　：<--TEL１-->
郵便番号　　　：<--郵便番号-->
住所　　　　　：<--住所１行目-->
メール　　　　：<--メールアドレス-->
到着予定時刻　：<--データ６-->
ご要望　　　　：<--メモ２行目-->

-----
たびまど 施設管理画面 https://tabimado.example.jp/facility/)MAIL";
    const FieldValues ishida = Reading({
        {Field::Data1, u"TM-88120347"},
        {Field::Data2, u"2024年7月20日"},
        {Field::Data3, u"2泊"},
        {Field::Data4, u"和室10畳（露天風呂付き）"},
        {Field::Data5, u"大人2名"},
        {Field::Memo1, u"64,800円"},
        {Field::Name1, u"石田 浩二"},
        {Field::Name2, u"イシダ コウジ"},
        {Field::Phone1, u"090-8812-4471"},
        {Field::PostalCode, u"251-0025"},
        {Field::Address1, u"神奈川県藤沢市鵠沼石上1-4-2"},
        {Field::MailAddress, u"koji.ishida@example.ne.jp"},
        {Field::Data6, u"15:30"},
        {Field::Memo2, u"記念日のため、夕食時にケーキを用意できますか。"},
    });
    // The request "特になし" is expected in Memo2 like any other text.
    const FieldValues watanabe = Reading({
        {Field::Data1, u"TM-88125512"},
        {Field::Data2, u"2024年8月3日"},
        {Field::Data3, u"1泊"},
        {Field::Data4, u"洋室ツイン"},
        {Field::Data5, u"大人1名・子供1名"},
        {Field::Memo1, u"23,100円"},
        {Field::Name1, u"渡辺 さくら"},
        {Field::Name2, u"ワタナベ サクラ"},
        {Field::Phone1, u"0467-22-3381"},
        {Field::PostalCode, u"248-0006"},
        {Field::Address1, u"神奈川県鎌倉市小町1-9-7"},
        {Field::MailAddress, u"sakura.w@example.com"},
        {Field::Data6, u"18:00"},
        {Field::Memo2, u"特になし"},
    });
    // CouponLineAdded inserts a padded coupon line after the total and expects the first guest's
    // values unchanged. QuotedTwice nests two "> " replies. WordInPostalCode expects "不明" in
    // PostalCode. CancellationInstead repeats some labels of a booking, yet its expected values
    // are empty.
    return {
        "InnBooking",
        marked,
        {
            {"AnotherCustomer", Filled(marked, watanabe), MailKind::SampleShape, watanabe},
            {"CouponLineAdded",
             Replaced(Filled(marked, ishida), u"料金合計　　　：64,800円\n",
                      u"料金合計　　　：64,800円\nクーポン利用　：夏の早割クーポン（3,000円引き）\n"),
             MailKind::Reshaped, ishida},
            {"QuotedTwice",
             QuotedReply(
                 QuotedReply(Filled(marked, ishida), u"> ", u"石田様の件、ケーキの手配をお願いします。"),
                 u"> ", u"手配済みです。"),
             MailKind::Reshaped, ishida},
            {"ForwardedByOutlook", Forwarded(Filled(marked, watanabe), Forwarding::OutlookJapanese),
             MailKind::Reshaped, watanabe},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, watanabe)), Forwarding::OutlookEnglish),
             MailKind::Reshaped, watanabe},
            {"WordInPostalCode",
             Replaced(Filled(marked, ishida), u"251-0025", u"不明"),
             MailKind::Reshaped,
             With(ishida, {{Field::PostalCode, u"不明"}}),
             {Field::PostalCode}},
            {"CancellationInstead",
             uR"MAIL(宿泊予約通知（キャンセル）

湯宿 かすみ荘 ご担当者様

予約サイト「たびまど」で以下の予約がキャンセルされました。

予約番号　　　：TM-88120347
チェックイン日：2024年7月20日
宿泊者氏名　　：石田 浩二
キャンセル料　：なし

-----
たびまど 施設管理画面 https://tabimado.example.jp/facility/)MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// An appliance maker's repair acknowledgement: opens with the customer's name
// and 様, labels padded with blanks and no colon, the symptom as free text
// under its label, the pick-up address under a heading.
FormLayout RepairRequest()
{
    // The name opens the mail before " 様" with no label, and labels are padded with full-width
    // blanks and take no colon. The two symptom lines follow the 症状 label, and the pick-up date
    // line comes right after them, so a longer or shorter symptom moves that line.
    const std::u16string marked = uR"MAIL(<--氏名１--> 様

この度は修理のお申し込みをいただき、誠にありがとうございます。
以下の内容で受け付けいたしました。

受付番号　　<--データ１-->
製品名　　　<--データ２-->
製造番号　　<--データ３-->
ご購入時期　<--データ４-->
症状
<--メモ１行目（金額）-->
<--メモ２行目-->
引取希望日　<--データ５-->

【お引取り先】
〒<--郵便番号-->
<--住所１行目-->
<--住所２行目-->
電話　<--TEL１-->
携帯　<--TEL２-->

株式会社ナギサ電機 修理受付センター
フリーダイヤル 0120-556-210（受付時間 9:00-18:00）)MAIL";
    const FieldValues okamoto = Reading({
        {Field::Name1, u"岡本 孝"},
        {Field::Data1, u"RP-2406-01938"},
        {Field::Data2, u"全自動コーヒーメーカー NC-A57"},
        {Field::Data3, u"57A0031842"},
        {Field::Data4, u"2022年11月"},
        {Field::Memo1, u"電源は入りますが、抽出ボタンを押しても水が出ません。"},
        {Field::Memo2, u"異音（カタカタという音）がします。"},
        {Field::Data5, u"6月10日（月）午前"},
        {Field::PostalCode, u"567-0032"},
        {Field::Address1, u"大阪府茨木市西駅前町8-1"},
        {Field::Address2, u"メゾン西駅前 405"},
        {Field::Phone1, u"072-623-1189"},
        {Field::Phone2, u"090-2231-7745"},
    });
    // This customer's mobile number is the text WordInMobile replaces with "なし".
    const FieldValues morita = Reading({
        {Field::Name1, u"森田 あかね"},
        {Field::Data1, u"RP-2406-02211"},
        {Field::Data2, u"ハンディ掃除機 NV-H20"},
        {Field::Data3, u"H20B11077"},
        {Field::Data4, u"2023年3月"},
        {Field::Memo1, u"充電ランプが点滅したまま充電できません。"},
        {Field::Memo2, u"バッテリーの交換が必要でしょうか。"},
        {Field::Data5, u"6月12日（水）午後"},
        {Field::PostalCode, u"812-0011"},
        {Field::Address1, u"福岡県福岡市博多区博多駅前3-2-8"},
        {Field::Address2, u"住吉ハイツ 2F"},
        {Field::Phone1, u"092-441-0093"},
        {Field::Phone2, u"080-6620-1158"},
    });
    // OneLineSymptom drops the second symptom line and expects Memo2 empty. ThreeLineSymptom adds
    // a line that belongs to no field and pushes the pick-up date down. AnsweredInsideTheQuote
    // puts the customer's unquoted answer inside the quoted sample after the pick-up line, and the
    // expected values are still those of the quoted request.
    return {
        "RepairRequest",
        marked,
        {
            {"AnotherCustomer", Filled(marked, okamoto), MailKind::SampleShape, okamoto},
            {"OneLineSymptom", Replaced(Filled(marked, morita), u"バッテリーの交換が必要でしょうか。\n", u""),
             MailKind::Reshaped, With(morita, {{Field::Memo2, u""}})},
            {"ThreeLineSymptom",
             Replaced(Filled(marked, okamoto), u"異音（カタカタという音）がします。\n",
                      u"異音（カタカタという音）がします。\n購入店の保証書があります。\n"),
             MailKind::Reshaped, okamoto},
            {"QuotedReply",
             QuotedReply(Filled(marked, morita), u">", u"引取日を6月13日に変更できますか。\n森田"),
             MailKind::Reshaped, morita},
            {"ForwardedByThunderbird", Forwarded(Filled(marked, okamoto), Forwarding::ThunderbirdJapanese),
             MailKind::Reshaped, okamoto},
            {"AnsweredInsideTheQuote",
             Replaced(
                 QuotedReply(Filled(marked, morita), u"> ", u"森田です。下に書きました。"),
                 u"> 引取希望日　6月12日（水）午後\n",
                 u"> 引取希望日　6月12日（水）午後\n\nこの日は不在になりました。13日の午後に変更できますか。\n\n"),
             MailKind::Reshaped, morita},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, okamoto)), Forwarding::OutlookJapanese),
             MailKind::Reshaped, okamoto},
            {"WordInMobile",
             Replaced(Filled(marked, morita), u"携帯　080-6620-1158", u"携帯　なし"),
             MailKind::Reshaped,
             With(morita, {{Field::Phone2, u"なし"}}),
             {Field::Phone2}},
        },
    };
}

// A theatre company's ticket form sent by an old form mailer: "label = value"
// lines in the form's order, the sender's address and browser at the end.
FormLayout TicketOrder()
{
    // Each line is label, " = ", value, in the form's order. The sender's IP and browser lines
    // after the rule are fixed text with no marker.
    const std::u16string marked = uR"MAIL(公演チケット申込フォームから送信されました。

公演日時 = <--データ１-->
券種 = <--データ２-->
枚数 = <--データ３-->
お名前 = <--氏名１-->
フリガナ = <--氏名２-->
郵便番号 = <--郵便番号-->
住所 = <--住所１行目-->
電話 = <--TEL１-->
メールアドレス = <--メールアドレス-->
受取方法 = <--データ４-->
連絡事項 = <--メモ１行目（金額）-->

---
送信元IP: 198.51.100.23
ブラウザ: Mozilla/5.0 (Windows NT 10.0; Win64; x64))MAIL";
    const FieldValues ueda = Reading({
        {Field::Data1, u"7月6日（土）18:30開演"},
        {Field::Data2, u"一般"},
        {Field::Data3, u"2"},
        {Field::Name1, u"上田 美穂"},
        {Field::Name2, u"ウエダ ミホ"},
        {Field::PostalCode, u"330-0063"},
        {Field::Address1, u"埼玉県さいたま市浦和区高砂2-5-3"},
        {Field::Phone1, u"048-822-6190"},
        {Field::MailAddress, u"miho.ueda@example.jp"},
        {Field::Data4, u"当日受付"},
        {Field::Memo1, u"車椅子席を希望します。"},
    });
    // The postal code without a hyphen is expected as written.
    const FieldValues nakamura = Reading({
        {Field::Data1, u"7月7日（日）13:00開演"},
        {Field::Data2, u"学生"},
        {Field::Data3, u"1"},
        {Field::Name1, u"中村 颯太"},
        {Field::Name2, u"ナカムラ ソウタ"},
        {Field::PostalCode, u"1540012"},
        {Field::Address1, u"東京都世田谷区駒沢1-4-15 コーポ駒沢201"},
        {Field::Phone1, u"090-1189-4402"},
        {Field::MailAddress, u"sota.n@example.ac.jp"},
        {Field::Data4, u"郵送"},
        {Field::Memo1, u"学生証は当日提示します。"},
    });
    // Keeps the first buyer's values and changes only the name to Latin letters and the phone's
    // punctuation.
    const FieldValues uedaInLatin = With(ueda, {
                                                   {Field::Name1, u"Ueda Miho"},
                                                   {Field::Phone1, u"(048) 822-6190"},
                                               });
    // NameInLatinLetters keeps the sample's shape. SchoolLineAdded inserts a labelled line after
    // the ticket kind and expects every later field one line lower. QuotedReply uses a full-width
    // "＞". WordInPostalCode expects a place name in PostalCode. InquiryInstead shares the mailer's
    // " = " lines and footer but is a question.
    return {
        "TicketOrder",
        marked,
        {
            {"AnotherCustomer", Filled(marked, nakamura), MailKind::SampleShape, nakamura},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, ueda)), Forwarding::OutlookJapanese), MailKind::Reshaped,
             ueda},
            {"NameInLatinLetters", Filled(marked, uedaInLatin), MailKind::SampleShape, uedaInLatin},
            {"SchoolLineAdded",
             Replaced(Filled(marked, nakamura), u"券種 = 学生\n", u"券種 = 学生\n学校名 = 駒沢芸術大学\n"),
             MailKind::Reshaped, nakamura},
            {"QuotedReply",
             QuotedReply(Filled(marked, ueda), u"＞", u"上田様\n\n車椅子席をご用意いたします。"),
             MailKind::Reshaped, ueda},
            {"ForwardedByGmail", Forwarded(Filled(marked, ueda), Forwarding::Gmail), MailKind::Reshaped,
             ueda},
            {"WordInPostalCode",
             Replaced(Filled(marked, ueda), u"330-0063", u"さいたま市浦和区"),
             MailKind::Reshaped,
             With(ueda, {{Field::PostalCode, u"さいたま市浦和区"}}),
             {Field::PostalCode}},
            {"InquiryInstead",
             uR"MAIL(お問い合わせフォームから送信されました。

お名前 = 上田 美穂
メールアドレス = miho.ueda@example.jp
お問い合わせ内容 = 駐車場はありますか。

---
送信元IP: 198.51.100.23
ブラウザ: Mozilla/5.0 (Windows NT 10.0; Win64; x64))MAIL",
             MailKind::OtherKind,
             {}},
        },
    };
}

// A roastery's subscription receipt: the customer's name before 様 under the
// title, "label：value" lines under two headings, the amount before its unit.
FormLayout CoffeeSubscription()
{
    // The name stands before " 様" under the title. The amount marker sits before "円（税込）", so Memo1
    // holds the figure alone, and the postal code follows a "〒" written after its label.
    const std::u16string marked = uR"MAIL(珈琲豆の定期便 お申し込み受付（控え）

<--氏名１--> 様

このたびは定期便にお申し込みいただき、ありがとうございます。

━━ お申し込み内容 ━━
コース：<--データ１-->
お届け間隔：<--データ２-->
初回お届け日：<--データ３-->
お支払い方法：<--データ４-->
月額：<--メモ１行目（金額）-->円（税込）

━━ お届け先 ━━
郵便番号：〒<--郵便番号-->
ご住所：<--住所１行目-->
建物名：<--住所２行目-->
電話番号：<--TEL１-->
メール：<--メールアドレス-->

焙煎所ミナモ
https://minamo-roastery.example.jp)MAIL";
    // This subscriber has no Address2, so the filled sample keeps the bare "建物名：" line that
    // NoBuildingLine takes out.
    const FieldValues nishimura = Reading({
        {Field::Name1, u"西村 里奈"},
        {Field::Data1, u"深煎りブレンド 200g×2袋"},
        {Field::Data2, u"4週間ごと"},
        {Field::Data3, u"2024年6月10日"},
        {Field::Data4, u"クレジットカード"},
        {Field::Memo1, u"3,240"},
        {Field::PostalCode, u"603-8143"},
        {Field::Address1, u"京都府京都市北区小山下総町27"},
        {Field::Phone1, u"075-451-0027"},
        {Field::MailAddress, u"rina.nishimura@example.com"},
    });
    const FieldValues hasegawa = Reading({
        {Field::Name1, u"長谷川 誠"},
        {Field::Data1, u"飲み比べ 100g×3種"},
        {Field::Data2, u"2週間ごと"},
        {Field::Data3, u"2024年6月7日"},
        {Field::Data4, u"代金引換"},
        {Field::Memo1, u"2,980"},
        {Field::PostalCode, u"150-0001"},
        {Field::Address1, u"東京都渋谷区神宮前4-12-10"},
        {Field::Address2, u"表参道ヒルズレジデンス B棟 702"},
        {Field::Phone1, u"03-6447-1180"},
        {Field::MailAddress, u"makoto.hasegawa@example.co.jp"},
    });
    // The expected values keep the full-width postal code, the spaces in the phone number and the
    // plus-tagged, mixed-case mail address exactly as typed.
    const FieldValues nishimuraOnAPhone =
        With(nishimura, {
                            {Field::PostalCode, u"６０３８１４３"},
                            {Field::Phone1, u"075 451 0027"},
                            {Field::MailAddress, u"Rina.Nishimura+coffee@example.com"},
                        });
    // NoBuildingLine removes the empty building line and still expects the same values, in which
    // Address2 was already empty. Every field below that line then moves up by one. WordInPhone
    // expects the words in Phone1.
    return {
        "CoffeeSubscription",
        marked,
        {
            {"AnotherCustomer", Filled(marked, nishimura), MailKind::SampleShape, nishimura},
            {"TypedOnAPhone", Filled(marked, nishimuraOnAPhone), MailKind::SampleShape, nishimuraOnAPhone},
            {"NoBuildingLine", Replaced(Filled(marked, nishimura), u"建物名：\n", u""), MailKind::Reshaped,
             nishimura},
            {"QuotedReply",
             QuotedReply(Filled(marked, hasegawa), u"> ", u"お届け間隔を4週間ごとに変えられますか。\n長谷川"),
             MailKind::Reshaped, hasegawa},
            {"UnderHeaderBlock", WithHeaderBlock(Filled(marked, hasegawa)), MailKind::Reshaped, hasegawa},
            {"ForwardedByOutlook", Forwarded(Filled(marked, nishimura), Forwarding::OutlookEnglish),
             MailKind::Reshaped, nishimura},
            {"WordInPhone",
             Replaced(Filled(marked, hasegawa), u"03-6447-1180", u"日中はメールで"),
             MailKind::Reshaped,
             With(hasegawa, {{Field::Phone1, u"日中はメールで"}}),
             {Field::Phone1}},
        },
    };
}

// A cake shop's order from its cart: the goods first, then the customer, whose
// message stands without a label under the customer's lines, above the
// payment; the organisation line is left out when empty.
FormLayout CakeOrder()
{
    // The customer's message has no label: its two lines stand after a blank line below the
    // organisation line and above [お支払い]. So they are placed only by where they stand between the
    // customer block and the payment heading.
    const std::u16string marked = uR"MAIL(【ご予約確認】パティスリー ルポ

ご予約ありがとうございます。以下の内容で承りました。

[ご予約商品]
<--データ１-->
数量：<--データ２-->
メッセージプレート：<--データ３-->
受取日時：<--データ４-->
合計金額：<--メモ１行目（金額）-->

[ご予約者]
<--氏名１--> 様
TEL：<--TEL１-->
会社・団体名：<--住所３行目（会社名など）-->

<--メモ２行目-->
<--メモ３行目-->

[お支払い]
<--データ５-->

パティスリー ルポ
営業時間 10:00-19:00（火曜定休）)MAIL";
    // This customer fills the organisation line, so the cases built on these values keep that line
    // with a value.
    const FieldValues kato = Reading({
        {Field::Data1, u"苺のショートケーキ 5号"},
        {Field::Data2, u"1"},
        {Field::Data3, u"おたんじょうびおめでとう ゆいちゃん"},
        {Field::Data4, u"6月14日（金）17:00"},
        {Field::Memo1, u"4,860円"},
        {Field::Name1, u"加藤 千尋"},
        {Field::Phone1, u"090-5521-3307"},
        {Field::Address3, u"さくら保育園"},
        {Field::Memo2, u"ろうそくを大1本、小5本お願いします。"},
        {Field::Memo3, u"保冷剤を多めに入れてください。"},
        {Field::Data5, u"店頭でお支払い"},
    });
    // This customer has no organisation, so the filled sample keeps a bare "会社・団体名：" line.
    const FieldValues yoshida = Reading({
        {Field::Data1, u"ガトーショコラ 4号"},
        {Field::Data2, u"2"},
        {Field::Data3, u"なし"},
        {Field::Data4, u"6月15日（土）11:30"},
        {Field::Memo1, u"6,480円"},
        {Field::Name1, u"吉田 和也"},
        {Field::Phone1, u"080-3312-9054"},
        {Field::Memo2, u"車で30分ほどかかります。"},
        {Field::Memo3, u"箱は2つに分けてください。"},
        {Field::Data5, u"クレジットカード"},
    });
    // Removing the bare organisation line gives the mail as the shop sends it when the field is
    // empty. Several cases below then extend, forward or quote this one text.
    const std::u16string yoshidaMail = Replaced(Filled(marked, yoshida), u"会社・団体名：\n", u"");
    // NoOrganisationCouponAdded adds a coupon block between the message and [お支払い] and still
    // expects Data5 from the payment line below it. OneLineMessage drops the second message line
    // and expects Memo3 empty. ThreeLineMessage adds a third message line that belongs to no
    // field.
    return {
        "CakeOrder",
        marked,
        {
            {"AnotherCustomer", Filled(marked, kato), MailKind::SampleShape, kato},
            {"NoOrganisationLine", yoshidaMail, MailKind::Reshaped, yoshida},
            {"NoOrganisationCouponAdded",
             Replaced(yoshidaMail, u"[お支払い]\n", u"[クーポン]\nSUMMER500（500円引き）\n\n[お支払い]\n"),
             MailKind::Reshaped, yoshida},
            {"OneLineMessage", Replaced(Filled(marked, kato), u"保冷剤を多めに入れてください。\n", u""),
             MailKind::Reshaped, With(kato, {{Field::Memo3, u""}})},
            {"ThreeLineMessage",
             Replaced(Filled(marked, kato), u"保冷剤を多めに入れてください。\n",
                      u"保冷剤を多めに入れてください。\n受け取りは祖母が伺います。\n"),
             MailKind::Reshaped, kato},
            {"ForwardedDoubleSpaced",
             Forwarded(DoubleSpaced(Filled(marked, kato)), Forwarding::OutlookJapanese), MailKind::Reshaped,
             kato},
            {"ForwardedByGmail", Forwarded(yoshidaMail, Forwarding::Gmail), MailKind::Reshaped, yoshida},
            {"QuotedReply", QuotedReply(yoshidaMail, u"> ", u"受取時間を12時に変更したいです。\n吉田"),
             MailKind::Reshaped, yoshida},
        },
    };
}

} // namespace

// The function-local static is built on the first call, which the language runs once even when
// first calls overlap. Every later call returns a reference to that same vector, with the eleven
// layouts in the order listed.
const std::vector<FormLayout>& UnseenForms()
{
    static const std::vector<FormLayout> forms{
        CatalogueRequest(),     RestaurantBooking(),  QuotationRequest(), TrialLesson(),
        ExhibitorApplication(), MallShippingNotice(), InnBooking(),       RepairRequest(),
        TicketOrder(),          CoffeeSubscription(), CakeOrder(),
    };
    return forms;
}

} // namespace quilla::testing
