// A data folder or a desktop that takes no new files: every output that cannot
// write says so, nothing stale is opened or handed on, and the pattern file,
// which can still be read, stays as it was. (Saving a pattern into such a
// folder is tested with the editor's logic, in tests/app.)

#include "tests/support/ReadOnlyFolder.h"

#include "output/ExportCsv.h"
#include "output/SendToCompanion.h"
#include "tests/reliability/FailedWriteFixture.h"

namespace quilla::testing {
namespace {

class ReadOnlyFolderTest : public FailedWriteFixture
{
protected:
    ReadOnlyFolderTest() { ReadyBothOutputs(); }
};

class ReadOnlyDataFolderTest : public ReadOnlyFolderTest, public ::testing::WithParamInterface<OutputCase>
{
};

TEST_P(ReadOnlyDataFolderTest, MailThatCannotReachTheScratchFileIsReportedNotHandedOn)
{
    const ReadOnlyFolder readOnly(scratch / "data");
    if (!readOnly.effective()) {
        GTEST_SKIP() << "this file system lets the process write into any folder";
    }

    GetParam().output(context, u"山田太郎");

    ExpectMailStoppedAtTheScratchFile();
}

INSTANTIATE_TEST_SUITE_P(BothOutputs, ReadOnlyDataFolderTest, BothOutputs(), CaseName());

TEST_F(ReadOnlyFolderTest, ExportToAReadOnlyDesktopReportsAndOpensNothing)
{
    const ReadOnlyFolder readOnly(scratch / "desktop");
    if (!readOnly.effective()) {
        GTEST_SKIP() << "this file system lets the process write into any folder";
    }
    dialogs.answers = {MessageAnswer::Yes};

    ExportCsv(context, u"山田太郎");

    ASSERT_EQ(dialogs.shown.size(), 2u); // the overwrite question, then the failure
    EXPECT_EQ(dialogs.shown[1].title, u"CSV出力");
    EXPECT_TRUE(dialogs.shown[1].text.starts_with(u"抽出データ.csv を書き込めませんでした\r\n"));
    EXPECT_EQ(ReadBytes(csvFile()), "old row\r\n");
    EXPECT_TRUE(platform.calls.empty());
}

} // namespace
} // namespace quilla::testing
