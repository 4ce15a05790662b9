/*
 * Tests FileReplacement. Appended bytes stay out of the target until Commit, and only then take
 * the old file's place. An object destroyed without Commit leaves the old file as it was and no
 * other file in the folder. A failure is reported through IoStatus with the step that failed
 * (Create or Write) and a reason, and Status shows a failed creation straight after construction.
 * NamesIn lists the folder so that a temporary file left behind makes the test fail.
 */
#include "core/FileReplacement.h"

#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScratchFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

// The names in the folder, so that a left-over temporary file shows.
std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // The order of directory iteration is unspecified, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FileReplacementTest, PiecesTakeTheOldFilesPlaceWhenCommitted)
{
    const ScratchFolder folder;
    const fs::path target = folder / "out.csv";
    WriteBytes(target, "old\r\n");
    {
        FileReplacement file(target);
        ASSERT_TRUE(file.Append("a,b\r\n"));
        // Appending an empty piece counts as a success and adds nothing.
        ASSERT_TRUE(file.Append(""));
        ASSERT_TRUE(file.Append(std::string(100000, 'x')));
        EXPECT_EQ(ReadBytes(target), "old\r\n"); // nothing in place before the end
        EXPECT_TRUE(file.Commit().ok);
    }
    EXPECT_EQ(ReadBytes(target), "a,b\r\n" + std::string(100000, 'x'));
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"out.csv"});
}

TEST(FileReplacementTest, GivenUpBeforeTheEndLeavesTheOldFileAndNoOther)
{
    const ScratchFolder folder;
    const fs::path target = folder / "out.csv";
    WriteBytes(target, "old\r\n");
    {
        FileReplacement file(target);
        ASSERT_TRUE(file.Append(std::string(1 << 20, 'x')));
    }
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"out.csv"});

    {
        // The target never existed, so giving up must not create it either.
        FileReplacement file(folder / "new.csv");
        ASSERT_TRUE(file.Append("a\r\n"));
    }
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"out.csv"});
}

TEST(FileReplacementTest, AFolderThatIsNotThereFailsAtItsMaking)
{
    const ScratchFolder folder;
    // Creation already failed in the constructor. Append then refuses, and Commit repeats the
    // Create step together with a reason.
    FileReplacement file(fs::path(folder / "missing") / "out.csv");
    EXPECT_EQ(file.Status().failedStep, IoStep::Create);
    EXPECT_FALSE(file.Append("a\r\n"));
    const IoStatus committed = file.Commit();
    EXPECT_FALSE(committed.ok);
    EXPECT_EQ(committed.failedStep, IoStep::Create);
    EXPECT_FALSE(committed.reason.empty());
}

TEST(FileReplacementTest, AFullDiskLeavesTheOldFileAndNoOther)
{
    const ScratchFolder folder;
    const fs::path target = folder / "out.csv";
    WriteBytes(target, "old\r\n");
    IoStatus committed;
    {
        const testing::FileSizeLimit full(64 * 1024);
        FileReplacement file(target);
        // The loop offers up to 100 pieces of 1000 bytes, 100,000 bytes in all, more than the
        // 65,536 given to FileSizeLimit. It stops at the first Append that fails.
        for (int piece = 0; piece < 100 && file.Append(std::string(1000, 'x')); ++piece) {
        }
        committed = file.Commit();
    }
    EXPECT_FALSE(committed.ok);
    EXPECT_EQ(committed.failedStep, IoStep::Write);
    EXPECT_EQ(ReadBytes(target), "old\r\n");
    EXPECT_EQ(NamesIn(folder.path()), std::vector<std::string>{"out.csv"});
}

} // namespace
} // namespace quilla
