/*
 * Tests how field values are cut from mail lines by a compiled pattern, by three routes: CutFields
 * on ready-made lines, ExtractFields, which goes through a scratch file written with the code page
 * codec, and ExtractFieldsInMemory, which uses a CodePageRoundTrip and must give exactly what the
 * file route gives. The markers, the codec and namePattern are built once at namespace scope and
 * shared by every test. namePattern is compiled from markers, so markers must be defined above it:
 * within one file, namespace-scope objects are initialised in the order they are defined.
 */
#include "core/FieldExtraction.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using Lines = std::vector<std::u16string>;

const MarkerSet markers = BuildMarkers();
const IconvAnsiCodec codec;

// Field::Name1 on line 3, column 5, trail 2.
const PatternState namePattern = CompilePattern({u"注文確認", u"", u"お名前：<--氏名１--> 様"}, markers);

// The name becomes the test's name through the lambda at the end of the instantiation, so it may
// hold only letters, digits and underscores.
struct CutCase
{
    const char* name;
    Lines mail;
    std::u16string value;
};

class CutFieldsTest : public ::testing::TestWithParam<CutCase>
{
};

TEST_P(CutFieldsTest, CutsByLineColumnAndTrail)
{
    const FieldValues values = CutFields(GetParam().mail, namePattern);
    EXPECT_EQ(values[Field::Name1], GetParam().value);
    // The pattern holds a single marker, so apart from index 4 every field must come back empty.
    for (std::size_t field = 0; field < values.size(); ++field) {
        if (field != 4) {
            EXPECT_TRUE(values[field].empty()) << "undefined field " << field;
        }
    }
}

// With column 5 and trail 2, "お名前：山田太郎 様" loses its first 4 units and its last 2 (" 様"), leaving
// "山田太郎". "お名前：山田太郎" loses "郎" and the unit before it instead, giving "山田". "お名前：A" is only one
// unit past the column, fewer than the trail, so it stays whole.
INSTANTIATE_TEST_SUITE_P(
    Mails, CutFieldsTest,
    ::testing::Values(CutCase{"ValueBetweenLeadInAndTail", {u"x", u"y", u"お名前：山田太郎 様"}, u"山田太郎"},
                      CutCase{"TailIsCutEvenWhenTheMailHasNone", {u"x", u"y", u"お名前：山田太郎"}, u"山田"},
                      CutCase{"ValueExactlyTheTrailIsEmpty", {u"x", u"y", u"お名前：山田"}, u""},
                      CutCase{"LineShorterThanTheColumn", {u"x", u"y", u"お名前"}, u""},
                      CutCase{"ColumnJustPastTheLineEnd", {u"x", u"y", u"お名前："}, u""},
                      CutCase{"ValueShorterThanTheTrailStaysWhole", {u"x", u"y", u"お名前：A"}, u"A"},
                      CutCase{"MailTooShort", {u"x", u"y"}, u""}, CutCase{"NoMail", {}, u""},
                      CutCase{"CommasAndBlanksStay", {u"", u"", u"お名前： 山,田，様 様"}, u" 山,田，様"}),
    [](const auto& testCase) { return testCase.param.name; });

// In "<--氏名１--> <--氏名２--> 様" the first marker is 9 units long, so the second marker starts at
// column 11. The mail line "山田 太郎 様" has only 7 units, so Name2 starts past its end and comes back
// empty.
TEST(CutFieldsTest, EveryDefinedFieldIsCutFromItsOwnLine)
{
    const PatternState pattern =
        CompilePattern({u"〒<--郵便番号-->", u"<--氏名１--> <--氏名２--> 様", u"TEL <--TEL１-->"}, markers);
    const FieldValues values = CutFields({u"〒100-0001", u"山田 太郎 様", u"TEL 03-1234-5678"}, pattern);
    EXPECT_EQ(values[Field::PostalCode], u"100-0001");
    // The second marker's column includes the first marker's length, not its value's.
    EXPECT_EQ(values[Field::Name1], u"山田 太郎 様");
    EXPECT_EQ(values[Field::Name2], u"");
    EXPECT_EQ(values[Field::Phone1], u"03-1234-5678");
}

// The closing "\r\n" gives a fourth, empty line. The comma inside the value is kept in the value.
TEST(ExtractFieldsTest, SplitsTheMailThroughTheScratchFile)
{
    testing::ScratchFolder folder;
    const auto scratch = folder / "zetra.tmp";
    const Extraction extraction =
        ExtractFields(u"注文確認\r\n\r\nお名前：山田,太郎 様\r\n", namePattern, scratch, codec);
    EXPECT_EQ(extraction.MailLines, (Lines{u"注文確認", u"", u"お名前：山田,太郎 様", u""}));
    EXPECT_EQ(extraction.FieldValue[Field::Name1], u"山田,太郎");
    EXPECT_TRUE(extraction.Scratch);
    EXPECT_TRUE(std::filesystem::exists(scratch)); // the scratch copy stays
}

// The "missing" folder does not exist, so the scratch file cannot be written. No lines are read
// and every value stays empty.
TEST(ExtractFieldsTest, UnwritableScratchFileGivesNoLinesAndEmptyValues)
{
    testing::ScratchFolder folder;
    const Extraction extraction =
        ExtractFields(u"x\r\ny\r\nお名前：山田太郎 様", namePattern, folder / "missing" / "zetra.tmp", codec);
    EXPECT_FALSE(extraction.Scratch);
    EXPECT_TRUE(extraction.MailLines.empty());
    EXPECT_EQ(extraction.FieldValue[Field::Name1], u"");
}

// The emoji is two UTF-16 units in both the pattern and the mail, and the codec writes it as two
// "?", one per unit. The URL therefore starts at the same unit index in both.
TEST(ExtractFieldsTest, SurrogatePairsBeforeTheValueKeepItsColumn)
{
    const PatternState pattern = CompilePattern({u"\U0001F600 <--URL-->"}, markers);
    testing::ScratchFolder folder;
    const Extraction extraction =
        ExtractFields(u"\U0001F600 https://example.jp/", pattern, folder / "zetra.tmp", codec);
    EXPECT_EQ(extraction.FieldValue[Field::Url], u"https://example.jp/");
}

// The batch reads each mail without the scratch file; the lines and values
// must be those the file gives, whatever the text holds: the escapes' own
// texts, lone CRs and LFs, characters the code page lacks, holds only as
// look-alikes or reads back as others, and line ends and surrogate pairs at
// the edges of the pieces a long mail is encoded in.
TEST(ExtractFieldsTest, InMemoryGivesWhatTheScratchFileGives)
{
    const PatternState pattern = CompilePattern(
        {u"注文", u"お名前：<--氏名１--> 様", u"<--メモ１行目-->", u"TEL <--TEL１-->"}, markers);
    std::vector<std::u16string> texts{
        u"",
        u"注文\r\nお名前：山田,太郎 様\r\nx，y\r\nTEL 03-1234-5678\r\n",
        u"注文\rまだ\nお名前：#$%&::>##$$%%&& 様\r\n\r\n",
        u"\U0001F600\r\nお名前：caf\u00e9 \u2212\u301c\uff5e 様\r\n",
        u"注文\r\nお名前：\u00a5 \u2460 \u2235 \u00a0 \uff71 \ufffd \ue000 \u9ad9 \u0001\u007f 様\r\n",
        u"\r\n\r\n\r\n",
    };
    // Halves of surrogate pairs alone, as a damaged mail may hold them.
    texts.push_back(u"注文\r\nお名前：" + std::u16string(1, char16_t{0xD800}) + u" 様\r\nTEL " +
                    std::u16string(1, char16_t{0xDC00}));
    // Lead counts just below, at and just above 32768, and at 65535, move each tail's CR LF,
    // surrogate pair or full-width comma across those unit counts.
    for (const std::size_t lead : {32766U, 32767U, 32768U, 65535U}) {
        for (const std::u16string_view tail : {u"\r\nお名前：a,b 様", u"\U0001F600\r\nc", u"，\r\n"}) {
            texts.push_back(std::u16string(lead, u'a') + std::u16string(tail));
        }
    }
    // One round trip and one scratch path serve every text. Whatever the round trip learnt from
    // earlier texts must not change the later results, and each ExtractFields call rewrites the
    // same file.
    const CodePageRoundTrip roundTrip(codec);
    testing::ScratchFolder folder;
    const auto scratch = folder / "zetra.tmp";
    for (const std::u16string& text : texts) {
        const Extraction throughFile = ExtractFields(text, pattern, scratch, codec);
        // If the file route failed there would be nothing to compare against, so the test stops
        // here.
        ASSERT_TRUE(throughFile.Scratch);
        const Extraction inMemory = ExtractFieldsInMemory(text, pattern, roundTrip);
        EXPECT_EQ(inMemory.MailLines, throughFile.MailLines) << text.size() << " units";
        EXPECT_EQ(inMemory.FieldValue, throughFile.FieldValue) << text.size() << " units";
        EXPECT_TRUE(inMemory.Scratch);
    }
}

} // namespace
} // namespace quilla
