// The Windows codec against the bytes the Linux codec wrote for the same table.

#include "platform/windows/WindowsAnsiCodec.h"

#include "tests/windows/CrossPlatformTexts.h"
#include "tests/windows/FixtureFiles.h"

#include <windows.h>

#include <gtest/gtest.h>
#include <iterator>

namespace quilla::testing {
namespace {

// One codec, built once and shared by every test below; only its const Encode and Decode are
// called.
const WindowsAnsiCodec codec;

std::vector<std::string> ReadLinuxBytes()
{
    // The fixture splits into one byte string per kCodecTable row, in the table's order, so the
    // tests pair row i with entry i.
    return SplitCodecFixture(ReadFixture("codec-table.bin"));
}

TEST(WindowsAnsiCodec, RunsOnCodePage932)
{
    // Every expectation below assumes code page 932; on another page the later tests fail because
    // of the locale, not the codec.
    ASSERT_EQ(GetACP(), 932u) << "run the tests with a Japanese locale (LANG=ja_JP.UTF-8 under Wine)";
}

TEST(WindowsAnsiCodec, WritesTheLinuxBytesOrTheDocumentedDifference)
{
    const std::vector<std::string> linuxBytes = ReadLinuxBytes();
    ASSERT_EQ(linuxBytes.size(), std::size(kCodecTable));
    for (std::size_t i = 0; i < linuxBytes.size(); ++i) {
        const CodecCase& row = kCodecTable[i];
        if (row.whyWindowsDiffers.empty()) {
            EXPECT_EQ(codec.Encode(row.text), linuxBytes[i]) << row.label;
        } else {
            EXPECT_EQ(codec.Encode(row.text), row.windowsBytes) << row.label << ": " << row.whyWindowsDiffers;
            EXPECT_NE(linuxBytes[i], row.windowsBytes) << row.label << " no longer differs: drop its note";
        }
    }
}

TEST(WindowsAnsiCodec, ReadsTheLinuxBytesWithPositionsKept)
{
    const std::vector<std::string> linuxBytes = ReadLinuxBytes();
    ASSERT_EQ(linuxBytes.size(), std::size(kCodecTable));
    for (std::size_t i = 0; i < linuxBytes.size(); ++i) {
        const CodecCase& row = kCodecTable[i];
        const std::u16string decoded = codec.Decode(linuxBytes[i]);
        // Size is checked for every row: each UTF-16 unit of the source decodes to exactly one
        // unit, even where a character was replaced.
        EXPECT_EQ(decoded.size(), row.text.size()) << row.label;
        if (!row.readsBackAs.empty()) {
            EXPECT_EQ(decoded, row.readsBackAs) << row.label;
        } else if (linuxBytes[i].find('?') == std::string::npos && row.whyWindowsDiffers.empty()) {
            EXPECT_EQ(decoded, row.text) << row.label;
        }
    }
}

TEST(WindowsAnsiCodec, EachBadSequenceBecomesOneReplacementAsOnLinux)
{
    EXPECT_EQ(codec.Decode("\x82\xa8ok"), u"おok");
    // The literal is split so that b is not taken into the hex escape.
    EXPECT_EQ(codec.Decode("a\x81\x20"
                           "b"),
              u"a\uFFFD b");                           // lead byte followed by a blank
    EXPECT_EQ(codec.Decode("end\x82"), u"end\uFFFD");  // lead byte cut off at the end
    EXPECT_EQ(codec.Decode("\x85\x40x"), u"\uFFFD@x"); // an unassigned pair: one mark, then its trail byte
}

TEST(WindowsAnsiCodec, LongTextsTakeTheCharacterByCharacterPath)
{
    std::u16string text;
    std::u16string expected;
    for (int i = 0; i < 20000; ++i) {
        text += (i % 7 == 0) ? u"\U0001F600" : u"山";
        // The emoji is two UTF-16 units and becomes two '?'. The values i = 0, 7, ..., 19999 give
        // 2858 of them, so both strings hold 17142 + 2 × 2858 = 22858 units.
        expected += (i % 7 == 0) ? u"??" : u"山";
    }
    EXPECT_EQ(codec.Decode(codec.Encode(text)), expected);
}

} // namespace
} // namespace quilla::testing
