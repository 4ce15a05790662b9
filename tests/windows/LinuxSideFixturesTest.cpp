// The Linux half of the Linux/Windows file checks: the fixtures that the Windows
// build compares against are what this build's codec writes, and the file the
// Windows build wrote reads back here line for line.

#include "core/LineFile.h"
#include "platform/linux/IconvAnsiCodec.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/CrossPlatformTexts.h"
#include "tests/windows/FixtureFiles.h"

#include <gtest/gtest.h>
#include <iterator>

namespace quilla::testing {
namespace {

// One codec serves every test, so the bytes checked, the bytes written to the fixture and the
// bytes read back all come from the same conversion.
const IconvAnsiCodec codec;

TEST(LinuxSideFixtures, CodecTableHoldsTheLinuxCodecBytes)
{
    std::string written;
    for (const CodecCase& row : kCodecTable) {
        // Each row ends in CR LF, the separator SplitCodecFixture cuts on, so rows keep
        // kCodecTable's order.
        written += codec.Encode(row.text) + "\r\n";
    }
    EXPECT_EQ(written, ReadFixture("codec-table.bin"))
        << "the Linux codec now writes " << KeepActualBytes("codec-table.bin", written);
}

TEST(LinuxSideFixtures, CodecTableReadsBackWithPositionsKept)
{
    const std::vector<std::string> rows = SplitCodecFixture(ReadFixture("codec-table.bin"));
    // A fixture with another row count would let kCodecTable[i] run past its end.
    ASSERT_EQ(rows.size(), std::size(kCodecTable));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CodecCase& row = kCodecTable[i];
        const std::u16string decoded = codec.Decode(rows[i]);
        EXPECT_EQ(decoded.size(), row.text.size()) << row.label;
        if (!row.readsBackAs.empty()) {
            EXPECT_EQ(decoded, row.readsBackAs) << row.label;
        } else if (rows[i].find('?') == std::string::npos) {
            EXPECT_EQ(decoded, row.text) << row.label;
        }
    }
}

TEST(LinuxSideFixtures, PatternFileIsWhatTheLinuxBuildWrites)
{
    ScratchFolder folder;
    ASSERT_TRUE(WriteLineFile(folder / "zetra.sys", kLinuxWrittenText, codec));
    const std::string written = ReadBytes(folder / "zetra.sys");
    EXPECT_EQ(written, ReadFixture("linux-written.sys"))
        << "the Linux build now writes " << KeepActualBytes("linux-written.sys", written);
    // The lone LF stays inside its line, and look-alikes come back as the code page's own
    // characters.
    EXPECT_EQ(ReadLineFile(folder / "zetra.sys", codec).lines, kLinuxWrittenLines);
}

TEST(LinuxSideFixtures, FileWrittenOnWindowsReadsBackLineForLine)
{
    // Relative name, since the tests run in the fixtures folder.
    const LineFileContents contents = ReadLineFile("windows-written.sys", codec);
    ASSERT_TRUE(contents.status) << contents.status.reason;
    EXPECT_EQ(contents.lines, kWindowsWrittenLines);
}

} // namespace
} // namespace quilla::testing
