// The start-up sequence and the data folder, with a fake system and scripted boxes.
#include "app/StartUp.h"

#include "app/DataFolder.h"
#include "app/PatternEditing.h"
#include "core/LineFile.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace quilla {
namespace {

using testing::FakePlatform;
using testing::ScratchFolder;
using testing::ScriptedDialogs;

// ComposeDataFolder appends the last component of the install path to the application-data folder
// with a '/'. "/opt/tools/MailX" gives "MailX", so the result is "/home/u/.local/share/MailX". An
// install path of "/" has an empty last component, so the result ends in the separator. An empty
// application-data folder leaves only "/" plus the name.
TEST(ComposeDataFolder, AppendsTheInstallFoldersName)
{
    EXPECT_EQ(ComposeDataFolder(u"/home/u/.local/share", u"/opt/tools/MailX"), u"/home/u/.local/share/MailX");
    // Installed at the root: the application-data folder and a separator.
    EXPECT_EQ(ComposeDataFolder(u"/home/u/.local/share", u"/"), u"/home/u/.local/share/");
    // The system could not say where application data goes: the name at the root.
    EXPECT_EQ(ComposeDataFolder(u"", u"/usr/lib/quilla"), u"/quilla");
    // Windows paths: tested where they are paths, in the Windows lane.
}

// Platform calls, dialog texts and ApplicationState hold u16string, so expected values built from
// filesystem paths are turned into the same type before comparing.
std::u16string Utf16(const std::filesystem::path& path)
{
    return path.u16string();
}

// The main window as the start-up sequence sees it; records what it was asked.
class RecordingWindow final : public StartUpWindow
{
public:
    // Tests compare the whole vector, so both the order of the four window calls and their number
    // are checked.
    std::vector<std::string> calls;
    std::u16string version;

    // The fixed id 42 is what FirstStartCreatesTheFolderAndAsksForAPattern expects in
    // platform.appDataOwners. It ties the data folder's owner to this window.
    NativeWindow NativeId() override { return 42; }
    void ShowVersion(std::u16string_view caption) override
    {
        // Keeps only the last caption. The first-start test expects the version bar text "Ver.
        // 21.00     ".
        version = caption;
        calls.push_back("version");
    }
    void ShowTopmost() override { calls.push_back("topmost"); }
    void PrepareEditor() override { calls.push_back("editor"); }
    void OpenPatternEditor() override { calls.push_back("open"); }
};

// Every test here starts from an application-data folder that is the empty scratch folder and an
// install folder "/opt/MailX". The data folder the start-up must compute is therefore
// scratch/MailX.
class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest()
    {
        platform.appDataFolder = Utf16(scratch.path());
        platform.install = u"/opt/MailX";
    }

    // Mirrors ComposeDataFolder for the fixture's paths: the scratch folder plus "MailX", the
    // install path's last component.
    std::filesystem::path dataFolder() const { return scratch / "MailX"; }
    // Each call shares the fixture's state, platform, dialogs and window, so a test sets them up
    // before run() and inspects them after.
    StartUpResult run() { return RunStartUp(state, platform, dialogs, window); }

    ScratchFolder scratch;
    FakePlatform platform;
    ScriptedDialogs dialogs;
    RecordingWindow window;
    ApplicationState state;
};

TEST_F(StartUpTest, SecondInstanceShowsTheRunningOneAndEndsWithoutTouchingAnything)
{
    // A failed claim makes the start end as a second instance. Only two platform calls are
    // expected: the claim, and the request to show the running one with the folder and title
    // joined by '|'.
    platform.singleInstance = false;
    EXPECT_EQ(run(), StartUpResult::SecondInstance);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(window.calls.empty());
    // The claim is for the data folder, which is not made; the Quilla that
    // holds it is asked to show its main window.
    const std::vector<std::u16string> calls{u"claim " + Utf16(dataFolder()),
                                            u"show running " + Utf16(dataFolder()) + u"|Quilla"};
    EXPECT_EQ(platform.calls, calls);
    // The claim comes before any folder is made, so a second instance leaves the file system as it
    // was.
    EXPECT_FALSE(std::filesystem::exists(dataFolder()));
}

TEST_F(StartUpTest, FirstStartCreatesTheFolderAndAsksForAPattern)
{
    // One scripted answer, for the single pattern question. No scripted Ok is given, so any
    // further box the start showed would be unanswered.
    dialogs.answers = {MessageAnswer::No};
    EXPECT_EQ(run(), StartUpResult::Running);

    EXPECT_TRUE(std::filesystem::is_directory(dataFolder()));
    EXPECT_EQ(state.DataFolder, Utf16(dataFolder()));
    EXPECT_EQ(state.InstallFolder, u"/opt/MailX");
    EXPECT_EQ(window.version, u"Ver. 21.00     ");
    // A first instance makes only the claim and never asks the platform to show another window.
    EXPECT_EQ(platform.calls, std::vector<std::u16string>{u"claim " + Utf16(dataFolder())});
    EXPECT_EQ(platform.appDataOwners, std::vector<NativeWindow>{42});

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"Quilla");
    EXPECT_EQ(dialogs.shown[0].text, u"先にデータ抽出パターンの設定を行う必要があります");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    // No leaves the program running without a pattern and without the editor.
    EXPECT_EQ(window.calls, (std::vector<std::string>{"version", "topmost", "editor"}));
    // No zetra.sys existed, so nothing was loaded and the question was asked.
    EXPECT_TRUE(state.Pattern.PatternLines.empty());
}

TEST_F(StartUpTest, AnsweringYesOpensTheEditor)
{
    // Yes adds "open" after "editor": the editor is prepared before it is opened.
    dialogs.answers = {MessageAnswer::Yes};
    EXPECT_EQ(run(), StartUpResult::Running);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"version", "topmost", "editor", "open"}));
}

TEST_F(StartUpTest, AStoredPatternIsLoadedWithoutAQuestion)
{
    // The folder already exists with an unrelated file in it. The pattern is written in the
    // platform's codec, the same one the start-up reads it with.
    std::filesystem::create_directory(dataFolder());
    const std::filesystem::path leftAlone = dataFolder() / "other.txt";
    testing::WriteBytes(leftAlone, "kept");
    ASSERT_TRUE(
        WriteLineFile(dataFolder() / "zetra.sys", u"件名\r\nお名前：<--氏名１--> 様", platform.Codec()));

    EXPECT_EQ(run(), StartUpResult::Running);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(state.Pattern.PatternLines, (std::vector<std::u16string>{u"件名", u"お名前：<--氏名１--> 様"}));
    EXPECT_EQ(state.Pattern.FieldLine[Field::Name1], 2);
    EXPECT_EQ(state.Pattern.FieldColumn[Field::Name1], 5);
    EXPECT_EQ(state.Pattern.FieldTrail[Field::Name1], 2);
    EXPECT_EQ(testing::ReadBytes(leftAlone), "kept");
}

TEST_F(StartUpTest, AnEmptyPatternFileIsLoadedWithoutAQuestion)
{
    std::filesystem::create_directory(dataFolder());
    // An existing but empty zetra.sys counts as a stored pattern. No question is asked, unlike the
    // first start where the file is absent.
    testing::WriteBytes(dataFolder() / "zetra.sys", "");
    EXPECT_EQ(run(), StartUpResult::Running);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(state.Pattern.PatternLines.empty());
}

TEST_F(StartUpTest, AFolderThatCannotBeMadeIsReportedAndEndsTheStart)
{
    // A file stands where the data folder should be.
    testing::WriteBytes(dataFolder(), "not a folder");
    // The warning is the only box, answered with Ok.
    dialogs.answers = {MessageAnswer::Ok};
    EXPECT_EQ(run(), StartUpResult::Failed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"Quilla");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    // Only checks that the message, a CR LF and the folder path appear somewhere in the text.
    EXPECT_NE(dialogs.shown[0].text.find(u"データフォルダを作成できませんでした\r\n" + Utf16(dataFolder())),
              std::u16string::npos);
    EXPECT_TRUE(window.calls.empty());
    // Creating the folder failed without removing or rewriting the file in its place.
    EXPECT_EQ(testing::ReadBytes(dataFolder()), "not a folder");
}

TEST_F(StartUpTest, OnlyOneLevelOfFolderIsCreated)
{
    // The parent "missing" does not exist. Only the final folder is ever created, so creation
    // fails and nothing at all appears.
    platform.appDataFolder = Utf16(scratch / "missing");
    dialogs.answers = {MessageAnswer::Ok};
    EXPECT_EQ(run(), StartUpResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(scratch / "missing"));
}

// A folder whose path the program cannot hold as text, as the Linux platform
// reports it: each byte that is not UTF-8 shown as U+FFFD.
struct UnusableFolderCase
{
    // Becomes the test's name through the naming lambda of INSTANTIATE_TEST_SUITE_P.
    const char* name;
    // When false, the test gives the fake platform a path containing U+FFFD and clears
    // installUsable.
    bool installUsable;
    bool appDataUsable;
};

// Reuses StartUpTest's scratch folder and fake platform, so only the folder flags differ per case.
class UnusableFolderTest : public StartUpTest, public ::testing::WithParamInterface<UnusableFolderCase>
{
};

TEST_P(UnusableFolderTest, IsNamedInAWarningAndNothingIsClaimedOrMade)
{
    if (!GetParam().installUsable) {
        // Both the text and the flag are set: the flag reports the folder unusable, and the text
        // must appear in the warning.
        platform.install = u"/opt/\uFFFD\uFFFDtools/MailX";
        platform.installUsable = false;
    }
    if (!GetParam().appDataUsable) {
        // Appends a segment that is only U+FFFD to the scratch path, so the data folder expected
        // in the warning sits under it.
        platform.appDataFolder += u"/\uFFFD";
        platform.appDataUsable = false;
    }
    dialogs.answers = {MessageAnswer::Ok};
    EXPECT_EQ(run(), StartUpResult::Failed);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"Quilla");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::Ok);
    // The install folder comes first: without it there is no data folder to name.
    const std::u16string folder = GetParam().installUsable
                                      ? u"データフォルダ：" + platform.appDataFolder + u"/MailX"
                                      : u"Quilla のあるフォルダ：/opt/\uFFFD\uFFFDtools/MailX";
    const std::u16string expectedStart =
        u"フォルダのパスに Quilla が扱えない文字（「\uFFFD」の所）があるため、起動できません\r\n" + folder +
        u"\r\n";
    EXPECT_EQ(dialogs.shown[0].text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_GT(dialogs.shown[0].text.size(), expectedStart.size()); // what to do follows

    // The folder check runs before the claim. In the code-page test the claim is made first.
    EXPECT_TRUE(platform.calls.empty()) << "no claim";
    EXPECT_TRUE(window.calls.empty());
    // The scratch folder stays empty: neither the data folder nor the unusable folder is made.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    EXPECT_TRUE(state.DataFolder.empty());
}

// The "Both" case expects the install folder's text, because the install folder is checked first.
INSTANTIATE_TEST_SUITE_P(Folders, UnusableFolderTest,
                         ::testing::Values(UnusableFolderCase{"InstallFolder", false, true},
                                           UnusableFolderCase{"ApplicationDataFolder", true, false},
                                           UnusableFolderCase{"Both", false, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(StartUpTest, WithoutTheCodePageTheStartIsRefusedAndNothingIsMade)
{
    // Start-up must refuse to run when the platform reports the code page missing. The code-page
    // check follows the claim and precedes making the folder.
    platform.codePageMissing = true;
    dialogs.answers = {MessageAnswer::Ok};
    EXPECT_EQ(run(), StartUpResult::Failed);

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"Quilla");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Warning);
    const std::u16string expectedStart =
        u"このシステムには文字コード（シフトJIS、コードページ 932）の変換がないため、起動できません\r\n";
    EXPECT_EQ(dialogs.shown[0].text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_GT(dialogs.shown[0].text.size(), expectedStart.size());
    // Only the instance that holds the claim speaks: a second one would have ended silently.
    EXPECT_EQ(platform.calls, std::vector<std::u16string>{u"claim " + Utf16(dataFolder())});
    EXPECT_TRUE(window.calls.empty());
    // The refusal comes before the folder is created.
    EXPECT_FALSE(std::filesystem::exists(dataFolder()));
}

TEST_F(StartUpTest, WithoutTheCodePageASecondInstanceStillEndsSilently)
{
    platform.codePageMissing = true;
    // With the claim failing as well, SecondInstance wins over the missing code page, which is
    // only checked after the claim.
    platform.singleInstance = false;
    EXPECT_EQ(run(), StartUpResult::SecondInstance);
    EXPECT_TRUE(dialogs.shown.empty());
}

// SavePattern writes zetra.sys straight into state.DataFolder, here the scratch folder. The file
// is prefilled with oldBytes so each test can tell whether it was replaced.
class SavePatternTest : public ::testing::Test
{
protected:
    SavePatternTest()
    {
        state.DataFolder = Utf16(scratch.path());
        testing::WriteBytes(patternFile(), oldBytes);
    }
    std::filesystem::path patternFile() const { return scratch / "zetra.sys"; }
    // The fake platform's codec both encodes the saved file and builds the expected bytes.
    SaveOutcome save(std::u16string_view text) { return SavePattern(state, platform.Codec(), dialogs, text); }

    // Already in the stored form, a "::>" prefix and CR LF, so an unchanged file can be compared
    // byte for byte.
    const std::string oldBytes = "::>old\r\n";
    ScratchFolder scratch;
    FakePlatform platform;
    ScriptedDialogs dialogs;
    ApplicationState state;
};

TEST_F(SavePatternTest, YesWritesTheEscapedFileInTheCodePage)
{
    dialogs.answers = {MessageAnswer::Yes};
    // Each line gets "::>" in front and CR LF after it, the last line included. The comma in
    // "住所,１" becomes "#$%&".
    EXPECT_EQ(save(u"お名前：<--氏名１--> 様\r\n住所,１"), SaveOutcome::Saved);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, u"Quilla -設定");
    EXPECT_EQ(dialogs.shown[0].text, u"この設定を保存し有効にしますか？");
    // The confirmation box is shown with no icon, and only a Yes writes the file.
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(dialogs.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(testing::ReadBytes(patternFile()),
              platform.Codec().Encode(u"::>お名前：<--氏名１--> 様\r\n::>住所#$%&１\r\n"));
}

TEST_F(SavePatternTest, NoKeepsTheOldFile)
{
    dialogs.answers = {MessageAnswer::No};
    // No returns Declined before any write, so the file keeps oldBytes.
    EXPECT_EQ(save(u"<--URL-->"), SaveOutcome::Declined);
    EXPECT_EQ(testing::ReadBytes(patternFile()), oldBytes);
}

TEST_F(SavePatternTest, TextWithoutMarkerIsNeitherAskedNorSaved)
{
    // The empty text and a broken "<- -" hold no marker. No answers are scripted because no box
    // may be shown.
    EXPECT_EQ(save(u""), SaveOutcome::NoMarker);
    EXPECT_EQ(save(u"お名前：山田 <- -"), SaveOutcome::NoMarker);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(testing::ReadBytes(patternFile()), oldBytes);
}

TEST_F(SavePatternTest, APartialMarkerStillAsks)
{
    dialogs.answers = {MessageAnswer::Yes};
    // A lone "<--" counts as a marker. The ASCII line is saved as "::>abc <--\r\n", the same bytes
    // in the code page.
    EXPECT_EQ(save(u"abc <--"), SaveOutcome::Saved);
    EXPECT_EQ(testing::ReadBytes(patternFile()), "::>abc <--\r\n");
}

TEST_F(SavePatternTest, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    // ReadOnlyFolder makes the scratch folder read-only for this test. When the process can still
    // write there, the failure cannot be produced, so the test is skipped.
    testing::ReadOnlyFolder readOnly(scratch.path());
    if (!readOnly.effective()) {
        GTEST_SKIP() << "this file system lets the process write into any folder";
    }
    // Two answers: Yes to the confirmation, Ok to the warning that follows the failed write.
    dialogs.answers = {MessageAnswer::Yes, MessageAnswer::Ok};
    EXPECT_EQ(save(u"<--URL-->"), SaveOutcome::Failed);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].title, u"Quilla -設定");
    EXPECT_EQ(dialogs.shown[1].icon, MessageIcon::Warning);
    EXPECT_EQ(dialogs.shown[1].buttons, MessageButtons::Ok);
    // The warning starts with the message, the file's full path and a CR LF.
    const std::u16string expectedStart = u"設定を保存できませんでした\r\n" + Utf16(patternFile()) + u"\r\n";
    EXPECT_EQ(dialogs.shown[1].text.substr(0, expectedStart.size()), expectedStart);
    EXPECT_GT(dialogs.shown[1].text.size(), expectedStart.size()); // the system's reason follows
    // The failed write left oldBytes in place.
    EXPECT_EQ(testing::ReadBytes(patternFile()), oldBytes);
}

TEST(PatternEditorText, EveryLineEndsWithCrLf)
{
    // An empty list gives an empty text. Every line, empty or last, ends with CR LF, so three
    // lines give three CR LFs.
    EXPECT_EQ(PatternEditorText({}), u"");
    EXPECT_EQ(PatternEditorText({u"a", u"", u"<--URL-->"}), u"a\r\n\r\n<--URL-->\r\n");
}

} // namespace
} // namespace quilla
