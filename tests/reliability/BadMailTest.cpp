// Mails that strangers wrote: characters the code page cannot hold, control
// characters, the file format's own marks, markers, and sheer size. Extraction
// goes through the scratch file as always and gives what the rules say.

#include "core/FieldExtraction.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

const IconvAnsiCodec codec;
// Field::Name1 on line 3 at column 5 with a trail of 2.
const PatternState namePattern = CompilePattern({u"ご注文", u"", u"お名前：<--氏名１--> 様"}, BuildMarkers());

std::u16string NameMail(std::u16string_view name)
{
    return u"ご注文\r\n\r\nお名前：" + std::u16string(name) + u" 様\r\n";
}

struct BadMailCase
{
    const char* name;
    std::u16string mail;
    std::size_t lines; // MailLines after extraction
    std::u16string value;
};

class BadMailTest : public ::testing::TestWithParam<BadMailCase>
{
protected:
    ScratchFolder scratch;
};

TEST_P(BadMailTest, ExtractsByTheRules)
{
    const Extraction extraction = ExtractFields(GetParam().mail, namePattern, scratch / "zetra.tmp", codec);

    EXPECT_EQ(extraction.MailLines.size(), GetParam().lines);
    EXPECT_EQ(extraction.FieldValue[Field::Name1], GetParam().value);
    for (std::size_t field = 0; field < extraction.FieldValue.size(); ++field) {
        if (field != Field::Name1) {
            EXPECT_TRUE(extraction.FieldValue[field].empty()) << "undefined field " << field;
        }
    }
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Mails, BadMailTest,
    ::testing::Values(
        BadMailCase{"NulCharactersStay", NameMail(u"山\0田"s), 4, u"山\0田"s},
        // One "?" per code unit that code page 932 cannot hold: the tail is cut
        // at the same place as for any other name.
        BadMailCase{"LoneSurrogatesBecomeOneQuestionMarkEach", NameMail(u"\xD800山田\xDC00"), 4, u"?山田?"},
        BadMailCase{"OutsideCodePage932KeepsPositions", NameMail(u"José 😀"), 4, u"Jos? ??"},
        // What code page 932 holds only as a look-alike comes back as that, one
        // character for one: a price keeps its digits and the tail its place.
        BadMailCase{"LookAlikesKeepPositions", NameMail(u"¥1,000〜−‖—¢£¬‾"), 4, u"\\1,000～－∥―￠￡￢~"},
        BadMailCase{"OnlyLineBreaks", u"\r\n\r\n\r\n", 4, u""},
        BadMailCase{"LoneCrAndLfStayInTheLine", NameMail(u"山\r田\n"), 4, u"山\r田\n"},
        // Text of the system's own: a marker is only text in a mail; the file
        // format's start mark and escapes are undone like in any stored line.
        BadMailCase{"MarkerTextInTheMail", NameMail(u"<--氏名１-->"), 4, u"<--氏名１-->"},
        BadMailCase{"StartMarkInTheMail", NameMail(u"a::>b"), 4, u"ab"},
        BadMailCase{"CommaEscapeInTheMail", NameMail(u"a#$%&b"), 4, u"a,b"},
        BadMailCase{"FullWidthCommaEscapeInTheMail", NameMail(u"a##$$%%&&b"), 4, u"a，b"}),
    [](const auto& tested) { return tested.param.name; });

TEST(BadMailTest, LineOfTenMebibytesIsCutWhole)
{
    const ScratchFolder scratch;
    const std::u16string name(5 * 1024 * 1024, u'あ'); // 10 MiB of UTF-16

    const Extraction extraction = ExtractFields(NameMail(name), namePattern, scratch / "zetra.tmp", codec);

    ASSERT_EQ(extraction.MailLines.size(), 4u);
    EXPECT_EQ(extraction.FieldValue[Field::Name1].size(), name.size());
    EXPECT_TRUE(extraction.FieldValue[Field::Name1] == name);
}

} // namespace
} // namespace quilla::testing
