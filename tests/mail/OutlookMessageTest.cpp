// Outlook messages dropped on a text box, written for each test by
// OutlookMessageWriter as MS-OXMSG lays them out.

#include "mail/MailIntake.h"
#include "tests/mail/OutlookMessageWriter.h"
#include "tests/mail/PublishedRtfExample.h"
#include "tests/support/UncompressedRtf.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::OutlookMessageWriter;
namespace msg = testing::msg;

// 2024-06-04 00:05 UTC
constexpr std::int64_t kSent = 1717459500;

// Formats a Unix time the way the intake is expected to show a date, in this computer's zone and
// to the minute, so the expectations hold whatever zone the test runs in.
std::u16string LocalTime(std::int64_t unixTime)
{
    return QDateTime::fromSecsSinceEpoch(unixTime)
        .toLocalTime()
        .toString(u"yyyy-MM-dd HH:mm")
        .toStdU16String();
}

TEST(OutlookMessageTest, PlainBodyAndTheFieldsBesideIt)
{
    // The sender's name and SMTP address come beside an Exchange-style address, the submit and
    // delivery times are an hour apart, and a compressed RTF body sits next to the plain one. The
    // expectations below show which of each pair the intake takes.
    const std::string bytes = OutlookMessageWriter()
                                  .Unicode(msg::kSubject, u"【注文確認】ご注文ありがとうございます")
                                  .Unicode(msg::kSenderName, u"山田 花子")
                                  .Unicode(msg::kSenderEmailAddress, u"/O=EXCHANGE/OU=FIRST/CN=YAMADA")
                                  .Unicode(msg::kSenderSmtpAddress, u"hanako@example.jp")
                                  .Time(msg::kClientSubmitTime, kSent)
                                  .Time(msg::kMessageDeliveryTime, kSent + 3600)
                                  .Unicode(msg::kInternetMessageId, u"<A-12.345@shop.example.jp>")
                                  .Unicode(msg::kBody, u"注文番号：A-12\r\nお名前：山田 花子\r\n")
                                  .Binary(msg::kRtfCompressed, testing::kPublishedCompressedRtf)
                                  .Bytes();
    const MailIntake intake = TextOfMailBytes(bytes);
    ASSERT_EQ(intake.problem, IntakeProblem::None);
    EXPECT_EQ(intake.text, u"注文番号：A-12\r\nお名前：山田 花子\r\n");
    EXPECT_EQ(intake.messages, 1u);
    EXPECT_EQ(intake.headers.subject, u"【注文確認】ご注文ありがとうございます");
    // The name is joined to the SMTP address in angle brackets; the Exchange-style address does
    // not appear.
    EXPECT_EQ(intake.headers.from, u"山田 花子 <hanako@example.jp>");
    // The submit time wins over the delivery time, which is kSent + 3600.
    EXPECT_EQ(intake.headers.date, LocalTime(kSent));
    EXPECT_EQ(intake.headers.messageId, "A-12.345@shop.example.jp");
}

// One body case: name becomes the test name's suffix, write adds body properties to a writer that
// already holds a subject, and text is what the intake must give.
struct BodyCase
{
    const char* name;
    std::function<void(OutlookMessageWriter&)> write;
    std::u16string text;
};

class OutlookBodyTest : public ::testing::TestWithParam<BodyCase>
{
};

TEST_P(OutlookBodyTest, GivesTheTextAPersonReads)
{
    OutlookMessageWriter writer;
    writer.Unicode(msg::kSubject, u"注文");
    // The subject goes in first, so each case's message has a field besides the body it adds.
    GetParam().write(writer);
    const MailIntake intake = TextOfMailBytes(writer.Bytes());
    EXPECT_EQ(intake.problem, IntakeProblem::None);
    EXPECT_EQ(intake.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, OutlookBodyTest,
    ::testing::Values(
        // An 8-bit body in the message's code page.
        BodyCase{
            "String8BodyInCodePage932",
            [](OutlookMessageWriter& writer) {
                // The 8-bit body carries no code page of its own; the message code page 932 is
                // what turns these bytes into the expected text.
                writer.Long(msg::kMessageCodePage, 932).String8(msg::kBody, "\x92\x8d\x95\xb6\r\nA-12\r\n");
            },
            u"注文\r\nA-12\r\n"},
        BodyCase{"HtmlBodyAlone",
                 [](OutlookMessageWriter& writer) {
                     // The HTML body is stored as binary and read through internet code page 65001
                     // (UTF-8); its paragraph and break become lines, with no break at the end.
                     writer.Long(msg::kInternetCodePage, 65001)
                         .Binary(msg::kHtml, "<html><body><p>\xE6\xB3\xA8\xE6\x96\x87\xE7\x95\xAA\xE5\x8F\xB7"
                                             "\xEF\xBC\x9A"
                                             "A-12<br>\xE5\x90\x88\xE8\xA8\x88\xEF\xBC\x9A"
                                             "3,240\xE5\x86\x86</p></body></html>");
                 },
                 u"注文番号：A-12\r\n合計：3,240円"},
        BodyCase{"UncompressedRtfBodyAlone",
                 [](OutlookMessageWriter& writer) {
                     writer.Binary(
                         msg::kRtfCompressed,
                         testing::UncompressedRtfProperty(
                             "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                             "\\'82\\'6c\\'82\\'72 \\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}"
                             "\\pard\\f0 \\'92\\'8d\\'95\\'b6\\'94\\'d4\\'8d\\'86\\'81\\'46A-12\\par "
                             "\\u20869?\\u31665?\\'81\\'46\\'8d\\'b2\\'82\\'b7\\par}"));
                 },
                 u"注文番号：A-12\r\n内箱：佐す\r\n"},
        // MS-OXRTFCP's compressed example as the only body.
        BodyCase{"CompressedRtfBodyAlone",
                 [](OutlookMessageWriter& writer) {
                     writer.Binary(msg::kRtfCompressed, testing::kPublishedCompressedRtf);
                 },
                 u"hello world"},
        BodyCase{"HtmlWrappedInRtf",
                 [](OutlookMessageWriter& writer) {
                     // RTF made from HTML (\fromhtml1): the \line sits inside an \htmlrtf span and
                     // the <br> tag lies outside, and the expected text holds only one break
                     // between the two lines.
                     writer.Binary(msg::kRtfCompressed,
                                   testing::UncompressedRtfProperty(
                                       "{\\rtf1\\ansi\\ansicpg932\\fromhtml1 \\deff0{\\fonttbl{\\f0\\fswiss "
                                       "Arial;}}{\\*\\htmltag19 <html>}{\\*\\htmltag34 <body>}\\htmlrtf "
                                       "{\\pard\\plain \\htmlrtf0 {\\*\\htmltag64 <p>}\\'92\\'8d\\'95\\'b6"
                                       "{\\*\\htmltag116 <br>}\\htmlrtf\\line\\htmlrtf0 A-12"
                                       "\\htmlrtf\\par\\htmlrtf0 {\\*\\htmltag72 </p>}\\htmlrtf }\\htmlrtf0 "
                                       "{\\*\\htmltag35 </body>}{\\*\\htmltag27 </html>}}"));
                 },
                 u"注文\r\nA-12"}),
    [](const ::testing::TestParamInfo<BodyCase>& example) { return std::string(example.param.name); });

TEST(OutlookMessageTest, WithoutABodyItHasNoTextPartButItsFields)
{
    const MailIntake intake = TextOfMailBytes(OutlookMessageWriter()
                                                  .Unicode(msg::kSubject, u"写真")
                                                  .Unicode(msg::kSenderSmtpAddress, u"a@example.jp")
                                                  .Time(msg::kMessageDeliveryTime, kSent)
                                                  .Bytes());
    // The fields are still read where the text is refused; from is the bare SMTP address because
    // no sender name is written.
    EXPECT_EQ(intake.problem, IntakeProblem::NoTextPart);
    EXPECT_TRUE(intake.text.empty());
    EXPECT_EQ(intake.headers.subject, u"写真");
    EXPECT_EQ(intake.headers.from, u"a@example.jp");
    EXPECT_EQ(intake.headers.date, LocalTime(kSent)); // delivered, where it was not sent
}

// A damaged file is refused with a reason; never a crash, never a wrong text.
TEST(OutlookMessageTest, DamagedFilesAreRefused)
{
    // A body of 3000 UTF-16 units, 6000 bytes, makes the file span many 512-byte sectors, so each
    // cut below lands inside its structure.
    const std::string good = OutlookMessageWriter()
                                 .Unicode(msg::kSubject, u"注文")
                                 .Unicode(msg::kBody, std::u16string(3000, u'注'))
                                 .Bytes();
    ASSERT_EQ(TextOfMailBytes(good).problem, IntakeProblem::None);
    // Eight bytes leave only part of the header, 512 leave only the header sector, and half or all
    // but one byte cut through later sectors; each must give a problem and no text.
    for (const std::size_t size : {std::size_t{8}, std::size_t{512}, good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(size);
        const MailIntake intake = TextOfMailBytes(good.substr(0, size));
        EXPECT_NE(intake.problem, IntakeProblem::None);
        EXPECT_TRUE(intake.text.empty());
    }
    // Every sector after the header's overwritten: the allocation table points nowhere.
    std::string badSectors = good;
    // The first 512 bytes stay intact, so the file is still taken for an Outlook message and is
    // refused as a damaged one.
    std::fill(badSectors.begin() + 512, badSectors.end(), '\xFE');
    EXPECT_EQ(TextOfMailBytes(badSectors).problem, IntakeProblem::OutlookMessage);
}

// A compound file that holds no message: a Word or Excel document.
TEST(OutlookMessageTest, ACompoundFileOfAnotherKindIsNoMail)
{
    testing::OutlookMessageWriter writer;
    // A writer with no properties still writes the named-properties storage and the properties
    // stream with its 32-byte header.
    std::string document = writer.Bytes();
    // The properties' stream renamed: the same file, but no message.
    const std::size_t name = document.find(std::string("_\0_\0p\0r\0o\0p", 12));
    ASSERT_NE(name, std::string::npos);
    document[name + 4] = 'q';
    // A compound file without the message's properties stream is refused as not text, not as an
    // Outlook message.
    EXPECT_EQ(TextOfMailBytes(document).problem, IntakeProblem::NotText);
}

} // namespace
} // namespace quilla
