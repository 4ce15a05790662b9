/*
 * Checks ReadBatchMail, which reads one BatchMail of raw bytes against a BatchPattern built from
 * sample lines and gives a BatchRow with a status, a reason, field readings, headers and a text
 * hash. Helpers wrap a body in a UTF-8 plain-text mail and then in a BatchMail, and one pattern
 * built at namespace scope is shared by the tests. Cases cover matching and differing shapes,
 * short or empty comments, mails that cannot be read, hashing of decoded text, and several threads
 * reading against the same pattern.
 */
#include "batch/MailReading.h"

#include "platform/linux/IconvAnsiCodec.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace quilla {
namespace {

// Defined before orderPattern, which is built from it at namespace scope; such objects in one file
// are initialised in order of definition.
const IconvAnsiCodec codec;

// An empty messageId leaves the Message-ID header out entirely.
std::string Utf8Mail(std::string_view body, std::string_view messageId = "1@shop.example")
{
    std::string mail = "From: shop@shop.example\r\nSubject: order 1001\r\n";
    if (!messageId.empty()) {
        mail += "Message-ID: <" + std::string(messageId) + ">\r\n";
    }
    mail += "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
            "Content-Transfer-Encoding: 8bit\r\n\r\n";
    mail += body;
    return mail;
}

// Position 4 and number 5 differ, so a test can tell which row field each lands in.
BatchMail MailOf(std::string bytes)
{
    BatchMail mail;
    mail.position = 4;
    mail.source.file = "orders.mbox";
    mail.source.numberInFile = 5;
    mail.bytes = std::move(bytes);
    return mail;
}

// The same marker set goes to CompilePattern and to BatchPattern, so the compiled lines and the
// pattern agree on it.
BatchPattern PatternOf(std::vector<std::u16string> lines)
{
    const MarkerSet markers = BuildMarkers();
    return BatchPattern(CompilePattern(std::move(lines), markers), markers, codec);
}

// Shared by every test, the concurrent one included; its three markers are the fields the cases
// list as Name1, PostalCode and Phone1.
const BatchPattern orderPattern = PatternOf({u"ご注文ありがとうございます", u"お名前：<--氏名１--> 様",
                                             u"郵便番号：<--郵便番号-->", u"電話：<--TEL１-->"});

constexpr std::string_view kSampleBody = "ご注文ありがとうございます\r\nお名前：山田 太郎 様\r\n"
                                         "郵便番号：123-4567\r\n電話：03-1234-5678\r\n";

using Fields = std::bitset<kFieldCount>;

// Gives the bitset form of BatchRow's differing and outOfShape; an empty list gives no bits, as
// the {} in the cases does.
Fields FieldsOf(std::initializer_list<Field> fields)
{
    Fields set;
    for (const Field field : fields) {
        set.set(field);
    }
    return set;
}

// differing lists the fields the row reports as laid out unlike the sample, and outOfShape those
// whose value it flags, such as the phone value in the third case.
struct ReadingCase
{
    const char* name;
    std::string body;
    RowStatus status;
    std::u16string reason;
    Fields differing;
    Fields outOfShape;
};

class ReadBatchMailTest : public ::testing::TestWithParam<ReadingCase>
{
};

// Every case expects the landmark reading to be chosen, even when fields differ by position.
TEST_P(ReadBatchMailTest, GivesTheStatusAndTheReason)
{
    const BatchRow row = ReadBatchMail(MailOf(Utf8Mail(GetParam().body)), orderPattern);
    EXPECT_EQ(row.status, GetParam().status);
    EXPECT_EQ(row.reason, GetParam().reason);
    EXPECT_EQ(row.differing, GetParam().differing);
    EXPECT_EQ(row.outOfShape, GetParam().outOfShape);
    EXPECT_EQ(row.chosen, RowReading::Landmarks);
}

// A line added above moves all three fields; in the last case the row is FieldsMissing for Name1,
// while PostalCode is only counted as differing.
INSTANTIATE_TEST_SUITE_P(
    Mails, ReadBatchMailTest,
    ::testing::Values(
        ReadingCase{"SampleShapeIsOk", std::string(kSampleBody), RowStatus::Ok, u"見本と同じ形です", {}, {}},
        ReadingCase{"LineAddedAboveNeedsALook",
                    "（自動送信メール）\r\n" + std::string(kSampleBody),
                    RowStatus::NeedsLook,
                    u"見本と形が違います：郵便番号、氏名１、TEL１",
                    FieldsOf({Field::Name1, Field::PostalCode, Field::Phone1}),
                    {}},
        ReadingCase{
            "ValueOutOfShapeNeedsALook",
            "ご注文ありがとうございます\r\nお名前：山田 太郎 様\r\n郵便番号：123-4567\r\n電話：未記入\r\n",
            RowStatus::NeedsLook,
            u"値を確かめて下さい：TEL１",
            {},
            FieldsOf({Field::Phone1})},
        ReadingCase{"MailOfAnotherKindIsMissingFields",
                    "お問い合わせがありました\r\n種別：その他\r\n内容：営業時間を教えて下さい\r\n",
                    RowStatus::FieldsMissing,
                    u"見本の項目が見つかりません：氏名１",
                    FieldsOf({Field::PostalCode}),
                    {}}),
    [](const auto& tested) { return tested.param.name; });

// After a line is added above, positions reads Name1 at the sample's line and column and gets a
// slice of the greeting, while landmarks still finds the name by its surrounding text and Written
// gives that value.
TEST(ReadBatchMailTest, KeepsBothReadingsTheSourceAndTheHeaders)
{
    const BatchRow row =
        ReadBatchMail(MailOf(Utf8Mail("（自動送信メール）\r\n" + std::string(kSampleBody))), orderPattern);
    EXPECT_EQ(row.position, 4u);
    EXPECT_EQ(row.source.file, "orders.mbox");
    EXPECT_EQ(row.source.numberInFile, 5u);
    EXPECT_EQ(row.headers.from, u"shop@shop.example");
    EXPECT_EQ(row.headers.subject, u"order 1001");
    EXPECT_EQ(row.headers.messageId, "1@shop.example");
    EXPECT_EQ(row.landmarks[Field::Name1], u"山田 太郎");
    EXPECT_EQ(row.landmarks[Field::Phone1], u"03-1234-5678");
    EXPECT_EQ(row.positions[Field::Name1], u"りがとうござい");
    EXPECT_EQ(row.Written()[Field::Name1], u"山田 太郎");
}

// A comment shorter than the sample's leaves its later lines out: they are
// not found, and past the mail's end empty by position too, but nothing is
// missing: the row is not 項目なし however many lines the comment had.
TEST(ReadBatchMailTest, ShorterCommentIsNotMissingFields)
{
    // Memo lines three to five lie past the mail's last line.
    const BatchPattern pattern = PatternOf({u"お名前：<--氏名１--> 様", u"ご要望：", u"<--メモ２行目-->",
                                            u"<--メモ３行目-->", u"<--メモ４行目-->", u"<--メモ５行目-->"});
    const BatchRow row = ReadBatchMail(
        MailOf(Utf8Mail("お名前：山田 太郎 様\r\nご要望：\r\n午前中に届けて下さい\r\n")), pattern);
    EXPECT_NE(row.status, RowStatus::FieldsMissing) << std::string(row.reason.begin(), row.reason.end());
    EXPECT_EQ(row.landmarks[Field::Memo2], u"午前中に届けて下さい");
    EXPECT_EQ(row.landmarks[Field::Name1], u"山田 太郎");
}

// A form sent without a comment: the landmark reading places the comment's
// first line on the empty line after its heading; an empty comment is no
// missing field.
TEST(ReadBatchMailTest, CommentLeftOutWholeIsEmptyNotMissing)
{
    const BatchPattern pattern =
        PatternOf({u"お名前：<--氏名１--> 様", u"ご要望：", u"<--メモ２行目-->", u"<--メモ３行目-->"});
    const BatchRow row = ReadBatchMail(MailOf(Utf8Mail("お名前：山田 太郎 様\r\nご要望：\r\n")), pattern);
    EXPECT_EQ(row.status, RowStatus::Ok);
    EXPECT_EQ(row.Written()[Field::Memo2], u"");
    EXPECT_EQ(row.Written()[Field::Name1], u"山田 太郎");
}

struct UnreadableCase
{
    const char* name;
    BatchMail mail;
    std::u16string reason;
};

class UnreadableMailTest : public ::testing::TestWithParam<UnreadableCase>
{
};

// An unreadable row holds no field values: Written equals a default FieldValues.
TEST_P(UnreadableMailTest, IsARowWithTheReason)
{
    const BatchRow row = ReadBatchMail(GetParam().mail, orderPattern);
    EXPECT_EQ(row.status, RowStatus::Unreadable);
    EXPECT_EQ(row.reason, GetParam().reason);
    EXPECT_EQ(row.Written(), FieldValues{});
}

// With a well-formed mail in bytes, an Unreadable result can come only from problem.
BatchMail FromSource(SourceProblem problem, std::u16string reason = {})
{
    BatchMail mail;
    mail.problem = problem;
    mail.reason = std::move(reason);
    mail.bytes = Utf8Mail(kSampleBody); // never read when the source failed
    return mail;
}

// The first four cases fail on the bytes themselves; the last three carry a SourceProblem, and for
// Unreadable the system's text follows a fixed prefix.
INSTANTIATE_TEST_SUITE_P(
    Mails, UnreadableMailTest,
    ::testing::Values(
        UnreadableCase{"EmptyFile", MailOf(""), u"空のファイルです"},
        UnreadableCase{"Picture", MailOf(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)),
                       u"メールでもテキストでもありません"},
        UnreadableCase{"AttachmentsOnly",
                       MailOf("From: a@b.example\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed; boundary=xx\r\n\r\n--xx\r\n"
                              "Content-Type: application/pdf\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                              "JVBERi0xLjQK\r\n--xx--\r\n"),
                       u"読める本文がありません（添付ファイルだけなど）"},
        UnreadableCase{"Encrypted",
                       MailOf("From: a@b.example\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: application/pkcs7-mime; smime-type=enveloped-data\r\n"
                              "Content-Transfer-Encoding: base64\r\n\r\nMIAGCSqGSIb3DQEHA6CAMIACAQA=\r\n"),
                       u"暗号化されたメールです"},
        UnreadableCase{"Fifo", FromSource(SourceProblem::NotAFile),
                       u"ファイルではありません（パイプ、デバイスなど）"},
        UnreadableCase{"TooLarge", FromSource(SourceProblem::TooLarge), u"大きすぎます（64MB まで）"},
        UnreadableCase{"NoPermission", FromSource(SourceProblem::Unreadable, u"Permission denied"),
                       u"読み込めません: Permission denied"}),
    [](const auto& tested) { return tested.param.name; });

// The decoded text tells copies apart, whatever the transfer encoding.
TEST(ReadBatchMailTest, SameTextInAnotherEncodingHashesTheSame)
{
    // The base64 mail has no Subject or Message-ID header, so equal hashes also show that those
    // headers take no part in textHash.
    const BatchRow plain = ReadBatchMail(MailOf(Utf8Mail(kSampleBody)), orderPattern);
    const std::string base64 =
        "From: shop@shop.example\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\n"
        "44GU5rOo5paH44GC44KK44GM44Go44GG44GU44GW44GE44G+44GZDQrjgYrlkI3liY3vvJrlsbHnlLAg5aSq6YOOIOanmA0K"
        "6YO15L6/55Wq5Y+377yaMTIzLTQ1NjcNCumbu+ipse+8mjAzLTEyMzQtNTY3OA0K\r\n";
    const BatchRow encoded = ReadBatchMail(MailOf(base64), orderPattern);
    // ASSERT stops here if the base64 body failed, since comparing hashes would then mean nothing;
    // narrowing each UTF-16 unit to a char prints only ASCII reasons readably.
    ASSERT_EQ(encoded.status, RowStatus::Ok) << std::string(encoded.reason.begin(), encoded.reason.end());
    EXPECT_EQ(encoded.textHash, plain.textHash);
    const BatchRow other =
        ReadBatchMail(MailOf(Utf8Mail("（自動送信メール）\r\n" + std::string(kSampleBody))), orderPattern);
    EXPECT_NE(other.textHash, plain.textHash);
}

// Many mails are read at once on several threads: each gives the row it gives alone.
TEST(ReadBatchMailTest, ThreadsReadingAtOnceGiveTheRowsReadAlone)
{
    std::vector<BatchMail> mails;
    // variant % 4 adds 0 to 3 empty lines before the body, so the 40 mails take four shapes.
    for (int variant = 0; variant < 40; ++variant) {
        mails.push_back(MailOf(
            Utf8Mail(std::string(static_cast<std::size_t>(variant % 4), '\n') + std::string(kSampleBody))));
    }
    std::vector<BatchRow> alone;
    for (const BatchMail& mail : mails) {
        alone.push_back(ReadBatchMail(mail, orderPattern));
    }
    // Sized first so that each thread writes only its own slots: thread first takes first, first+4
    // and so on, so thread 1 reads 1, 5, 9 and no slot is shared.
    std::vector<BatchRow> together(mails.size());
    std::vector<std::thread> threads;
    for (std::size_t first = 0; first < 4; ++first) {
        threads.emplace_back([&, first] {
            for (std::size_t at = first; at < mails.size(); at += 4) {
                together[at] = ReadBatchMail(mails[at], orderPattern);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (std::size_t at = 0; at < mails.size(); ++at) {
        EXPECT_EQ(together[at].landmarks, alone[at].landmarks);
        EXPECT_EQ(together[at].positions, alone[at].positions);
        EXPECT_EQ(together[at].status, alone[at].status);
    }
}

} // namespace
} // namespace quilla
