// A companion program that cannot be started is treated as not installed: the
// hand-off then offers the download page instead of starting it.

#include "platform/linux/LinuxPlatform.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

using std::filesystem::perms;

TEST(CompanionProgramTest, OnlyAnExecutableFileCountsAsTheProgram)
{
    const ScratchFolder scratch;
    LinuxPlatform platform;
    const auto program = scratch / "tellu.exe";

    EXPECT_FALSE(platform.IsProgramFile(program.u16string())) << "missing";

    std::filesystem::create_directory(program);
    EXPECT_FALSE(platform.IsProgramFile(program.u16string())) << "a folder";
    std::filesystem::remove(program);

    WriteBytes(program, "#!/bin/sh\n");
    std::filesystem::permissions(program, perms::owner_read | perms::owner_write);
    EXPECT_FALSE(platform.IsProgramFile(program.u16string())) << "not executable";

    std::filesystem::permissions(program, perms::owner_exec, std::filesystem::perm_options::add);
    EXPECT_TRUE(platform.IsProgramFile(program.u16string())) << "executable";
}

} // namespace
} // namespace quilla::testing
