// Line files cross between the systems: the Linux build's file reads back here,
// and what this build writes is byte for byte the fixture the Linux build reads.

#include "core/LineFile.h"
#include "platform/windows/WindowsAnsiCodec.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/CrossPlatformTexts.h"
#include "tests/windows/FixtureFiles.h"

#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

const WindowsAnsiCodec codec;

TEST(WindowsLineFile, ReadsTheFileTheLinuxBuildWrote)
{
    const LineFileContents contents = ReadLineFile("linux-written.sys", codec);
    ASSERT_TRUE(contents.status) << contents.status.reason;
    EXPECT_EQ(contents.lines, kLinuxWrittenLines);
}

TEST(WindowsLineFile, WritesTheBytesTheLinuxBuildReads)
{
    ScratchFolder folder;
    // Written twice: the second write replaces an existing file, as every save does.
    ASSERT_TRUE(WriteLineFile(folder / "zetra.tmp", u"an older, longer mail\r\n２行目\r\n３行目", codec));
    ASSERT_TRUE(WriteLineFile(folder / "zetra.tmp", kWindowsWrittenText, codec));
    const std::string written = ReadBytes(folder / "zetra.tmp");
    EXPECT_EQ(written, ReadFixture("windows-written.sys"))
        << "the Windows build now writes " << KeepActualBytes("windows-written.sys", written);
    EXPECT_EQ(ReadLineFile(folder / "zetra.tmp", codec).lines, kWindowsWrittenLines);
}

} // namespace
} // namespace quilla::testing
