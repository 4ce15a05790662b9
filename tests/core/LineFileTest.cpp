/*
 * Tests the stored line format by writing texts with WriteLineFile, then checking the raw bytes
 * with ReadBytes or reading them back with ReadLineFile, all through one shared IconvAnsiCodec.
 * The expected bytes show the rules: each stored line starts with "::>" and ends with CR LF, an
 * ASCII comma is stored as "#$%&", a full-width comma as "##$$%%&&", and text goes out in code
 * page 932. Each test works in its own ScratchFolder, so file names repeat freely. The failure
 * tests check that a failed read yields no lines and a failed write leaves files and folders as
 * they were.
 */
#include "core/LineFile.h"

#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla {
namespace {

using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;
using Lines = std::vector<std::u16string>;

const IconvAnsiCodec codec;

TEST(LineFileTest, StoresEscapesStartMarksAndCrLfInCodePage932)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.sys";
    // The CR LF splits the text into two lines, and each gets its own start mark. The last line
    // also gets a CR LF although the text has none.
    ASSERT_TRUE(WriteLineFile(file, u"a,b\r\nx，y", codec));
    EXPECT_EQ(ReadBytes(file), "::>a#$%&b\r\n::>x##$$%%&&y\r\n");

    // Writing to the same name replaces all the earlier content. The ASCII marker characters keep
    // their single bytes among the code page 932 ones.
    ASSERT_TRUE(WriteLineFile(file, u"お名前：<--氏名１--> 様", codec));
    EXPECT_EQ(ReadBytes(file),
              "::>\x82\xa8\x96\xbc\x91\x4f\x81\x46<--\x8e\x81\x96\xbc\x82\x50--> \x97\x6c\r\n");
}

struct RoundTrip
{
    const char* name;
    std::u16string text;
    Lines lines;
};

class LineFileRoundTrip : public ::testing::TestWithParam<RoundTrip>
{
};

TEST_P(LineFileRoundTrip, ReadsBackTheLinesTheRulesSay)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.tmp";
    ASSERT_TRUE(WriteLineFile(file, GetParam().text, codec));
    const LineFileContents contents = ReadLineFile(file, codec);
    EXPECT_TRUE(contents.status);
    EXPECT_EQ(contents.lines, GetParam().lines);
}

// Only CR LF ends a line, so a lone CR or LF stays inside its line. The empty text is one empty
// line. Text already holding "#$%&", "##$$%%&&" or "::>" reads back as a comma, a full-width comma
// and nothing, so "x#$%&y::>z##$$%%&&" becomes "x,yz，".
INSTANTIATE_TEST_SUITE_P(
    Texts, LineFileRoundTrip,
    ::testing::Values(RoundTrip{"EmptyTextIsOneEmptyLine", u"", Lines{u""}},
                      RoundTrip{"CommasComeBack", u"a,b\r\nx，y", Lines{u"a,b", u"x，y"}},
                      RoundTrip{"TrailingCrLfAddsAnEmptyLastLine", u"a\r\nb\r\n", Lines{u"a", u"b", u""}},
                      RoundTrip{"BlanksAtBothEndsAreKept", u"  lead\r\ntrail  \r\n\u3000全角\u3000",
                                Lines{u"  lead", u"trail  ", u"\u3000全角\u3000"}},
                      RoundTrip{"LeadingQuoteIsKept", u"\"quoted\" rest", Lines{u"\"quoted\" rest"}},
                      RoundTrip{"LoneCrAndLfStayInTheLine", u"a\rb\nc\r\nd", Lines{u"a\rb\nc", u"d"}},
                      RoundTrip{"OwnEscapeTextsDoNotSurvive", u"x#$%&y::>z##$$%%&&", Lines{u"x,yz，"}},
                      RoundTrip{"EmptyLinesInTheMiddle", u"a\r\n\r\n\r\nb", Lines{u"a", u"", u"", u"b"}}),
    [](const auto& testCase) { return testCase.param.name; });

// Long mails are escaped and encoded a stretch at a time; a line end or an
// escape at any place near the stretches' edges (2^15 and 2^16 units) is
// stored as in a short text.
TEST(LineFileTest, LongTextsAreStoredAsTheRulesSayWhereverTheirLineEndsFall)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.tmp";
    // These lengths sit one or two units either side of 32768 and 65536, so the tail's line end or
    // escape straddles a stretch edge. For example, with 32767 the CR is the last unit of the
    // first stretch and the LF the first of the next.
    for (const std::size_t lead : {32765U, 32766U, 32767U, 32768U, 32769U, 65534U, 65535U, 65536U}) {
        for (const std::u16string_view tail : {u"\r\nb,c，d", u"\rx", u",\r\n", u"，，"}) {
            std::u16string text(lead, u'a');
            text += tail;
            ASSERT_TRUE(WriteLineFile(file, text, codec));
            std::string expected = "::>" + std::string(lead, 'a');
            for (const char16_t unit : tail) {
                // The tails hold only ASCII besides the two commas, so each other unit is one
                // byte.
                expected += unit == u','    ? "#$%&"
                            : unit == u'，' ? "##$$%%&&"
                                            : std::string(1, static_cast<char>(unit));
                // A start mark follows each CR LF, but not a lone CR. The tail ",\r\n" gives
                // "#$%&\r\n::>" and then the final CR LF, a last line of "::>" alone.
                if (expected.ends_with("\r\n")) {
                    expected += "::>";
                }
            }
            expected += "\r\n";
            EXPECT_EQ(ReadBytes(file), expected) << "after " << lead << " units";
        }
    }
    // The 100000 commas escape to 400000 bytes on one line, far past both edges, and must still
    // read back as that single line.
    const std::u16string commas(100000, u',');
    ASSERT_TRUE(WriteLineFile(file, commas, codec));
    const LineFileContents contents = ReadLineFile(file, codec);
    ASSERT_EQ(contents.lines.size(), 1U);
    EXPECT_EQ(contents.lines[0], commas);
}

TEST(LineFileTest, UnrepresentableCharactersKeepPositionsOnTheLine)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.tmp";
    // U+00E9 and the emoji (a surrogate pair) are not in code page 932.
    ASSERT_TRUE(WriteLineFile(file, u"caf\u00e9 \U0001F600 氏名", codec));
    // Each UTF-16 unit that cannot be stored becomes one "?". The one-unit U+00E9 gives one and
    // the two-unit emoji gives two, so later columns do not shift.
    EXPECT_EQ(ReadLineFile(file, codec).lines, Lines{u"caf? ?? 氏名"});
}

TEST(LineFileTest, MissingFileGivesNoLinesAndAFailure)
{
    ScratchFolder folder;
    const LineFileContents contents = ReadLineFile(folder / "absent.sys", codec);
    EXPECT_FALSE(contents.status);
    EXPECT_FALSE(contents.status.reason.empty());
    EXPECT_TRUE(contents.lines.empty());
}

TEST(LineFileTest, AFolderInPlaceOfTheFileReadsAsAFailure)
{
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "zetra.sys");
    const LineFileContents contents = ReadLineFile(folder / "zetra.sys", codec);
    EXPECT_FALSE(contents.status);
    EXPECT_TRUE(contents.lines.empty());
}

TEST(LineFileTest, DamagedFileStillReadsEveryLine)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.sys";
    // No CR LF at the end, a bare LF inside, and a lead byte with no trail byte.
    WriteBytes(file, "::>one\r\n::>two\nstill two\r\n::>bad\x81");
    // Reading does not stop at damage. The last line needs no CR LF, a bare LF stays in its line,
    // and the unfinished character becomes U+FFFD.
    EXPECT_EQ(ReadLineFile(file, codec).lines, (Lines{u"one", u"two\nstill two", u"bad\uFFFD"}));
}

TEST(LineFileTest, FailedWriteLeavesTheOldFileWhole)
{
    ScratchFolder folder;
    const auto file = folder / "zetra.sys";
    ASSERT_TRUE(WriteLineFile(file, u"old pattern <--氏名１-->", codec));
    const std::string before = ReadBytes(file);
    // The replacement cannot be staged: its temporary name is taken by a folder.
    std::filesystem::create_directory(folder / "zetra.sys.new");
    const IoStatus status = WriteLineFile(file, u"new", codec);
    EXPECT_FALSE(status);
    EXPECT_FALSE(status.reason.empty());
    EXPECT_EQ(ReadBytes(file), before);
}

TEST(LineFileTest, WriteIntoAMissingFolderFails)
{
    ScratchFolder folder;
    // The write fails, and afterwards the missing folder still does not exist.
    EXPECT_FALSE(WriteLineFile(folder / "no-such-folder" / "zetra.tmp", u"mail", codec));
    EXPECT_FALSE(std::filesystem::exists(folder / "no-such-folder"));
}

} // namespace
} // namespace quilla
