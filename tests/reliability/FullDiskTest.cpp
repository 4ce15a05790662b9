// A disk that fills up while an output writes its file, simulated by a file
// size limit: the failure is shown, the file that was there stays as it was and
// is neither opened nor handed on, and the pattern file is never touched.

#include "output/ExportCsv.h"
#include "output/SendToCompanion.h"
#include "tests/reliability/FailedWriteFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <algorithm>

namespace quilla::testing {
namespace {

class FullDiskTest : public FailedWriteFixture
{
protected:
    // Nothing but the file itself is left: no half-written temporary beside it.
    static void ExpectOnlyFileIn(const std::filesystem::path& file)
    {
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            EXPECT_TRUE(entry.path() == file || entry.path().filename() == "zetra.sys" ||
                        entry.path().filename() == "zetra.tmp")
                << "left behind: " << entry.path();
        }
    }
};

TEST_F(FullDiskTest, CsvExportReportsAndKeepsTheOldFileUnopened)
{
    // All 25 fields on lines of their own: the row holds 25 commas, more than
    // the disk takes, while the scratch copy of a one-letter mail still fits.
    std::vector<std::u16string> pattern(state.Markers.begin(), state.Markers.end());
    usePattern(pattern);
    WriteBytes(csvFile(), "old row\r\n");
    // A one-line mail lacks most of the fields: asked about, and written anyway.
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Yes};

    {
        const FileSizeLimit fullDisk(16);
        ExportCsv(context, u"x");
    }

    ASSERT_EQ(dialogs.shown.size(), 3u); // the mail, the overwrite question, then the failure
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNoCancelDefaultCancel);
    EXPECT_EQ(dialogs.shown[2].title, u"CSV出力");
    EXPECT_EQ(dialogs.shown[2].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.shown[2].text.starts_with(u"抽出データ.csv を書き込めませんでした\r\n"));
    EXPECT_EQ(ReadBytes(csvFile()), "old row\r\n");
    ExpectOnlyFileIn(csvFile());
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_EQ(ReadBytes(patternFile()), patternBytes);
}

TEST_F(FullDiskTest, HandOffReportsAndLeavesTheCompanionAlone)
{
    usePattern({u"<--氏名１-->"});
    platform.programFiles.insert(state.InInstall(u"tellu.exe").u16string());
    WriteBytes(handOffFile(), "old\r\n");

    {
        // The 28-line hand-off file does not fit; the scratch copy of the mail does.
        const FileSizeLimit fullDisk(32);
        SendToCompanion(context, u"山田");
    }

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"[Orvanetアプリ]");
    EXPECT_TRUE(dialogs.shown[0].text.starts_with(
        u"Tellura にデータを渡せませんでした\r\nvelko.sys を書き込めませんでした\r\n"));
    EXPECT_EQ(ReadBytes(handOffFile()), "old\r\n");
    ExpectOnlyFileIn(handOffFile());
    const auto reachesCompanion = [](const std::u16string& call) {
        return call.starts_with(u"start ") || call.starts_with(u"send ");
    };
    EXPECT_TRUE(std::none_of(platform.calls.begin(), platform.calls.end(), reachesCompanion));
    EXPECT_EQ(ReadBytes(patternFile()), patternBytes);
}

class ScratchDiskFullTest : public FullDiskTest, public ::testing::WithParamInterface<OutputCase>
{
};

TEST_P(ScratchDiskFullTest, MailThatCannotReachTheScratchFileIsReportedNotHandedOnEmpty)
{
    ReadyBothOutputs();

    {
        // Not even the scratch copy of the mail fits.
        const FileSizeLimit fullDisk(4);
        GetParam().output(context, u"山田太郎");
    }

    ExpectMailStoppedAtTheScratchFile();
}

INSTANTIATE_TEST_SUITE_P(BothOutputs, ScratchDiskFullTest, BothOutputs(), CaseName());

} // namespace
} // namespace quilla::testing
