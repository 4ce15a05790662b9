#include "mail/MailIntake.h"

#include "core/Utf8Text.h"
#include "core/WholeFile.h"
#include "mail/HtmlText.h"
#include "mail/SystemMailDecoders.h"
#include "tests/support/ScratchFolder.h"

#include <QDateTime>
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace quilla {
namespace {

namespace fs = std::filesystem;

const fs::path fixtures = QUILLA_MAIL_FIXTURES;

std::string BytesOf(const fs::path& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileContents(path, bytes).ok) << path;
    return bytes;
}

// Every mail of the fixture set beside the text it must give.
TEST(MailFixturesTest, EachGivesTheTextAPersonReads)
{
    std::vector<fs::path> expectations;
    for (const fs::directory_entry& entry : fs::directory_iterator(fixtures)) {
        if (entry.path().string().ends_with(".expected.txt")) {
            expectations.push_back(entry.path());
        }
    }
    ASSERT_FALSE(expectations.empty()) << fixtures;
    for (const fs::path& expectation : expectations) {
        const std::string name = expectation.filename().string();
        // "order.eml" beside "order.expected.txt"; other files beside "<file>.expected.txt".
        fs::path mail = fixtures / name.substr(0, name.size() - std::string_view(".expected.txt").size());
        if (!fs::exists(mail)) {
            mail += ".eml";
        }
        const MailIntake intake = TextOfMailFile(mail);
        EXPECT_EQ(intake.problem, IntakeProblem::None) << mail.filename();
        EXPECT_EQ(intake.text, FromUtf8(BytesOf(expectation))) << mail.filename();
    }
}

// What this system's code page makes of every JIS X 0208 code and half-width
// kana, against the table the Linux build made (jis-table.utf16le, UTF-16LE,
// row by row, then the kana): ISO-2022-JP and EUC-JP mails read the same on
// Linux and on Windows, code for code.
TEST(MailFixturesTest, EveryJisCodeReadsAsTheLinuxBuildReadsIt)
{
    std::string table;
    const auto append = [&table](char16_t unit) {
        table.push_back(static_cast<char>(unit & 0xFF));
        table.push_back(static_cast<char>(unit >> 8));
    };
    const Cp932Table& system = SystemMailDecoders().japanese;
    for (unsigned row = 0x21; row <= 0x7E; ++row) {
        for (unsigned cell = 0x21; cell <= 0x7E; ++cell) {
            append(system.Jis(static_cast<unsigned char>(row), static_cast<unsigned char>(cell)));
        }
    }
    for (unsigned kana = 0xA1; kana <= 0xDF; ++kana) {
        append(system.Kana(static_cast<unsigned char>(kana)));
    }
    const std::string expected = BytesOf(fixtures / "jis-table.utf16le");
    if (table != expected) {
        const fs::path actual = fs::temp_directory_path() / "jis-table.utf16le.actual";
        std::ofstream(actual, std::ios::binary) << table;
        for (std::size_t at = 0; at + 1 < std::min(table.size(), expected.size()); at += 2) {
            if (table.compare(at, 2, expected, at, 2) != 0) {
                ADD_FAILURE() << "first difference at code " << at / 2 << "; this system's table is in "
                              << actual;
                break;
            }
        }
        FAIL() << "the tables differ (" << table.size() << " and " << expected.size() << " bytes)";
    }
}

TEST(MailFixturesTest, AnMboxFileGivesItsFirstMailAndHowManyItHeld)
{
    const MailIntake intake = TextOfMailFile(fixtures / "two-orders.mbox");
    EXPECT_EQ(intake.messages, 2u);
}

// The fields shown beside a mail's text: decoded, the date in this
// computer's time, the Message-ID without its brackets.
TEST(MailHeadersTest, DecodedAsAPersonReadsThem)
{
    const std::string mail = "From: =?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>\r\n"
                             "Subject: =?ISO-2022-JP?B?GyRCJDRDbUo4JCIkaiQsJEgkJiQ0JDYkJCReJDkbKEI=?=\r\n"
                             "\t=?ISO-2022-JP?B?GyRCLSEbKEI=?=\r\n"
                             "Date: Tue, 4 Jun 2024 09:05:00 +0900\r\n"
                             "Message-ID: <A-12.345@shop.example.jp>\r\n"
                             "MIME-Version: 1.0\r\n"
                             "Content-Type: text/plain; charset=ISO-2022-JP\r\n\r\n"
                             "\x1b$B!ZCmJ8![\x1b(B\r\n";
    const MailIntake intake = TextOfMailBytes(mail);
    EXPECT_EQ(intake.problem, IntakeProblem::None);
    EXPECT_EQ(intake.headers.from, u"山田 <yamada@example.jp>");
    EXPECT_EQ(intake.headers.subject, u"ご注文ありがとうございます①");
    // 2024-06-04 00:05 UTC, as this computer's clock shows it.
    const QString local =
        QDateTime::fromSecsSinceEpoch(1717459500).toLocalTime().toString(u"yyyy-MM-dd HH:mm");
    EXPECT_EQ(intake.headers.date, local.toStdU16String());
    EXPECT_EQ(intake.headers.messageId, "A-12.345@shop.example.jp");
}

TEST(MailHeadersTest, ADateNoProgramReadsStaysAsWritten)
{
    const MailIntake intake =
        TextOfMailBytes("From: shop@example.jp\r\nDate: early June\r\nSubject: x\r\n\r\nbody\r\n");
    EXPECT_EQ(intake.headers.date, u"early June");
    EXPECT_TRUE(intake.headers.messageId.empty());
}

TEST(MailHeadersTest, AnMboxFileGivesTheFirstMailsFields)
{
    const MailIntake intake =
        TextOfMailBytes("From a@example.jp Tue Jun  4 09:05:00 2024\n"
                        "From: a@example.jp\nSubject: first\nMessage-ID: <1@a>\n\none\n\n"
                        "From b@example.jp Tue Jun  4 09:06:00 2024\n"
                        "From: b@example.jp\nSubject: second\nMessage-ID: <2@b>\n\ntwo\n");
    EXPECT_EQ(intake.messages, 2u);
    EXPECT_EQ(intake.headers.subject, u"first");
    EXPECT_EQ(intake.headers.from, u"a@example.jp");
    EXPECT_EQ(intake.headers.messageId, "1@a");
}

// A mail without a text part still has its fields, for the row that says so.
TEST(MailHeadersTest, KeptWhereTheMailHasNoTextPart)
{
    const std::string mail =
        "From: a@example.jp\r\nSubject: photo\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: image/png\r\nContent-Disposition: attachment; filename=a.png\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--b--\r\n";
    const MailIntake intake = TextOfMailBytes(mail);
    EXPECT_EQ(intake.problem, IntakeProblem::NoTextPart);
    EXPECT_EQ(intake.headers.subject, u"photo");
}

struct RefusedCase
{
    const char* file;
    IntakeProblem problem;
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedFileTest, SaysWhyAndGivesNoText)
{
    const MailIntake intake = TextOfMailFile(fixtures / GetParam().file);
    EXPECT_EQ(intake.problem, GetParam().problem);
    EXPECT_TRUE(intake.text.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFileTest,
                         ::testing::Values(RefusedCase{"picture.png", IntakeProblem::NotText},
                                           RefusedCase{"outlook.msg", IntakeProblem::OutlookMessage},
                                           RefusedCase{"empty.eml", IntakeProblem::Empty},
                                           RefusedCase{"no-such-file.eml", IntakeProblem::Unreadable}));

TEST(MailFileTest, AFileBeyondTheLimitIsNotRead)
{
    testing::ScratchFolder scratch;
    const fs::path huge = scratch.path() / "huge.eml";
    std::ofstream(huge).put('x');
    fs::resize_file(huge, kLargestMailFile + 1); // sparse: nothing is written
    EXPECT_EQ(TextOfMailFile(huge).problem, IntakeProblem::TooLarge);
    fs::resize_file(huge, 16);
    EXPECT_EQ(TextOfMailFile(huge).problem, IntakeProblem::NotText); // NUL bytes
}

TEST(MailBytesTest, MailWithOnlyAnAttachmentHasNoTextPart)
{
    const std::string mail =
        "From: a@example.jp\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=b\r\n\r\n"
        "--b\r\nContent-Type: image/png\r\nContent-Disposition: attachment; filename=a.png\r\n"
        "Content-Transfer-Encoding: base64\r\n\r\niVBORw0KGgo=\r\n--b--\r\n";
    EXPECT_EQ(TextOfMailBytes(mail).problem, IntakeProblem::NoTextPart);
}

struct WholeBodyCase
{
    const char* name;
    const char* contentType;
    IntakeProblem problem;
};

class WholeBodyTest : public ::testing::TestWithParam<WholeBodyCase>
{
};

// A mail encrypted as a whole has no text to read until it is decrypted, and
// says so; an S/MIME mail only signed in the same wrapping is no encryption.
TEST_P(WholeBodyTest, SaysWhyThereIsNoText)
{
    const std::string mail = std::string("From: a@example.jp\r\nMIME-Version: 1.0\r\nContent-Type: ") +
                             GetParam().contentType +
                             "\r\n\r\n--b\r\nContent-Type: application/pgp-encrypted\r\n\r\nVersion: 1\r\n"
                             "--b\r\nContent-Type: application/octet-stream\r\n\r\n"
                             "-----BEGIN PGP MESSAGE-----\r\nhQEMA\r\n-----END PGP MESSAGE-----\r\n--b--\r\n";
    EXPECT_EQ(TextOfMailBytes(mail).problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Mails, WholeBodyTest,
    ::testing::Values(
        WholeBodyCase{"PgpMime", "multipart/encrypted; protocol=\"application/pgp-encrypted\"; boundary=b",
                      IntakeProblem::Encrypted},
        WholeBodyCase{"SmimeEnveloped", "application/pkcs7-mime; smime-type=enveloped-data; name=smime.p7m",
                      IntakeProblem::Encrypted},
        WholeBodyCase{"SmimeOlderName", "application/x-pkcs7-mime; name=smime.p7m", IntakeProblem::Encrypted},
        WholeBodyCase{"SmimeSignedOnly", "application/pkcs7-mime; smime-type=signed-data; name=smime.p7m",
                      IntakeProblem::NoTextPart},
        WholeBodyCase{"AttachmentsOnly", "multipart/mixed; boundary=b", IntakeProblem::NoTextPart}),
    [](const auto& tested) { return tested.param.name; });

// Text that only looks like the start of a mail header is text.
TEST(MailBytesTest, TextWithAColonIsText)
{
    const MailIntake intake = TextOfMailBytes("注文番号: 1\nお名前: 山田\n");
    EXPECT_EQ(intake.problem, IntakeProblem::None);
    EXPECT_EQ(intake.text, u"注文番号: 1\r\nお名前: 山田\r\n");
    // UTF-16 with its byte order mark, as some editors save text.
    const std::string utf16("\xFF\xFE"
                            "a\0\r\0\n\0",
                            8);
    EXPECT_EQ(TextOfMailBytes(utf16).text, u"a\r\n");
}

// A broken header block is set right only where it has a field every mail
// has: a note whose first line looks like a field stays text, whole.
TEST(MailBytesTest, TextWithAFieldLikeFirstLineButNoMailFieldIsText)
{
    const MailIntake intake = TextOfMailBytes("Note: call back\nMr Yamada, order 12\n");
    EXPECT_EQ(intake.problem, IntakeProblem::None);
    EXPECT_EQ(intake.text, u"Note: call back\r\nMr Yamada, order 12\r\n");
}

struct HtmlCase
{
    const char* name;
    QString html;
    std::u16string text;
};

class HtmlTextTest : public ::testing::TestWithParam<HtmlCase>
{
};

TEST_P(HtmlTextTest, ReadsAsABrowserShowsIt)
{
    EXPECT_EQ(TextOfHtml(GetParam().html), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlTextTest,
    ::testing::Values(
        HtmlCase{"ParagraphsAndBreaks",
                 QStringLiteral("<p>ご注文  ありがとう\nございます</p><p>注文番号：A-1<br>合計：3,240円</p>"),
                 u"ご注文 ありがとう ございます\r\n注文番号：A-1\r\n合計：3,240円"},
        HtmlCase{"TableRowsOnOneLine",
                 QStringLiteral(
                     "<table><tr><th>商品</th><th>数量</th></tr><tr><td>緑茶</td><td>2</td></tr></table>"
                     "<div>以上</div>"),
                 u"商品\t数量\r\n緑茶\t2\r\n以上"},
        HtmlCase{"EntitiesAndNoBreakSpaces", QStringLiteral("<p>&lt;株&gt; &amp; &#12354;&nbsp;&yen;100</p>"),
                 u"<株> & あ ¥100"},
        HtmlCase{"ScriptsAndStylesLeftOut",
                 QStringLiteral(
                     "<html><head><title>t</title><style>p{color:red}</style></head><body>"
                     "<script>var x = 1;</script><p>本文</p><SCRIPT type=\"text/javascript\">y()</SCRIPT>"
                     "</body></html>"),
                 u"本文"},
        HtmlCase{"ListItemsAndHeadings",
                 QStringLiteral("<h1>お問い合わせ</h1><ul><li>一</li><li>二</li></ul>"),
                 u"お問い合わせ\r\n一\r\n二"},
        // A template laid out in one cell of an outer table: its breaks and
        // the rows of the table inside it stay lines of their own.
        HtmlCase{"LayoutCellKeepsItsLines",
                 QStringLiteral("<table><tr><td>ご注文ありがとうございます<br>注文番号：A-7<br>"
                                "<table><tr><td>お名前</td><td>山田 花子</td></tr>"
                                "<tr><td>電話</td><td>052-000-1122</td></tr></table>"
                                "<p>以上</p></td></tr></table>"),
                 u"ご注文ありがとうございます\r\n注文番号：A-7\r\nお名前\t山田 花子\r\n電話\t052-000-"
                 u"1122\r\n以上"},
        // Three tables deep, a label beside a value of several lines.
        HtmlCase{"LabelBesideAValueOfSeveralLines",
                 QStringLiteral("<table><tr><td><table><tr><td><table>"
                                "<tr><th>お届け先</th><td>〒460-0008<br>愛知県名古屋市中区架空1-2<br>"
                                "コーポ301</td></tr><tr><th>備考</th><td></td></tr>"
                                "</table></td></tr></table></td></tr></table>"),
                 u"お届け先\t〒460-0008\r\n愛知県名古屋市中区架空1-2\r\nコーポ301\r\n備考\t"},
        // A spacer cell in a layout row stands for nothing.
        HtmlCase{"SpacerCellOfALayoutRowLeftOut",
                 QStringLiteral("<table><tr><td width=\"20\"></td><td>一行目<br>二行目</td>"
                                "<td>&nbsp;</td></tr></table>"),
                 u"一行目\r\n二行目"},
        HtmlCase{
            "PicturesAsTheirAlternativeText",
            QStringLiteral("<p><img src=\"logo.png\" alt=\"ミナモ雑貨店\"> ご注文<img src=\"spacer.gif\">"
                           "確認</p><table><tr><td><img src=\"x.gif\"></td><td>合計</td></tr></table>"),
            u"ミナモ雑貨店 ご注文確認\r\n\t合計"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

} // namespace
} // namespace quilla

// Qt's HTML reading lays out with fonts, which need a GUI application.
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
