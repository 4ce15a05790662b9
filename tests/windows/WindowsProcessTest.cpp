// Processes: the single-instance rule between two real processes, and the
// companion start from the install folder with its argument.

#include "app/DataFolder.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/PeerProcess.h"
#include "tests/windows/PeerReport.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace quilla::testing {
namespace {

// The exit code of the claim peer when another process already holds the claim, as the tests below
// expect it.
constexpr int kAlreadyRunning = 3;

// The data folder of a copy installed in `installFolder`, as the start-up composes it.
std::u16string DataFolderOf(WindowsPlatform& platform, std::u16string_view installFolder)
{
    // This is the same composition the start-up uses, so the claim here and a peer's own claim
    // name the same folder.
    return ComposeDataFolder(platform.ApplicationDataFolder(0).path, installFolder);
}

TEST(WindowsSingleInstance, SecondProcessEndsAtOnceWhileTheFirstRuns)
{
    {
        // The inner scope ends first's life, and with it the claim, before the last peer starts.
        WindowsPlatform first;
        const std::u16string dataFolder = DataFolderOf(first, first.InstallFolder().path);
        ASSERT_TRUE(first.ClaimSingleInstance(dataFolder));
        // Claiming again from the holding process succeeds rather than reporting a second
        // instance.
        EXPECT_TRUE(first.ClaimSingleInstance(dataFolder)) << "the holder keeps its claim";
        EXPECT_EQ(PeerProcess(L"claim").exitCode(), kAlreadyRunning);
    }
    // The first instance has ended: the next start is the only one again.
    EXPECT_EQ(PeerProcess(L"claim").exitCode(), 0);
}

TEST(WindowsSingleInstance, CopiesThatShareADataFolderNeverRunTogether)
{
    ScratchFolder places;
    WindowsPlatform first;
    // The claim's data folder ends in MailX; the copies below live in different places, but some
    // share that last name.
    ASSERT_TRUE(first.ClaimSingleInstance(DataFolderOf(first, u"C:\\Tools\\MailX")));

    struct Copy
    {
        const char* installFolder; // inside the scratch folder
        int exitCode;
    };
    // The install folder's name is the data folder's; Windows does not tell "MailX" from "mailx".
    for (const Copy copy :
         {Copy{"a/MailX", kAlreadyRunning}, Copy{"b/mailx", kAlreadyRunning}, Copy{"c/MailY", 0}}) {
        const std::filesystem::path folder = places / copy.installFolder;
        std::filesystem::create_directories(folder);
        const std::wstring program = (folder / "quilla.exe").wstring();
        // TRUE fails the copy if the target already exists, so a leftover file cannot pass for
        // this copy.
        ASSERT_TRUE(CopyFileW(PeerProgram().c_str(), program.c_str(), TRUE)) << copy.installFolder;
        // The copy composes its data folder from its own install folder, which is what puts it in
        // or out of the claim.
        EXPECT_EQ(PeerProcess(L"claim", program).exitCode(), copy.exitCode) << copy.installFolder;
    }
}

TEST(WindowsSingleInstance, ClaimIsPerUserAndDataFolder)
{
    const std::wstring name = InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\MailX");
    EXPECT_EQ(name.rfind(L"Local\\Quilla-S-1-", 0), 0u) << "the name carries the user's SID";
    EXPECT_EQ(name, InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\MailX"));
    EXPECT_EQ(name, InstanceMutexName(u"c:\\users\\U\\appdata\\roaming\\MAILX")) << "one folder, any case";
    // A trailing backslash names the same folder.
    EXPECT_EQ(name, InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\MailX\\"));
    // Full-width letters are folded by case as well.
    EXPECT_EQ(InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\ｍａｉｌ"),
              InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\ＭＡＩＬ"));
    EXPECT_NE(name, InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming\\MailY"));
    // A parent folder is a different claim from a folder inside it.
    EXPECT_NE(name, InstanceMutexName(u"C:\\Users\\u\\AppData\\Roaming"));
}

// Programs started without waiting report when they run: polls for the report
// (30 seconds at the most).
std::u16string WaitForReport(const std::filesystem::path& report)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 50 ms; at the deadline the report is read anyway, whether it exists or not.
    while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadReport(report);
}

class WindowsCompanionStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wchar_t current[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, current);
        // ChangeCurrentFolder moves the whole process's current folder; saving it here and
        // restoring it in TearDown keeps later tests where they began.
        savedFolder_ = current;
    }
    void TearDown() override { SetCurrentDirectoryW(savedFolder_.c_str()); }

    WindowsPlatform platform_;
    ScratchFolder install_;

private:
    std::wstring savedFolder_;
};

TEST_F(WindowsCompanionStart, StartsTheProgramInItsFolderWithItsArgument)
{
    const std::u16string folder = FromWide(install_.path().wstring());
    const std::u16string companion = folder + u"\\tellu.exe";
    EXPECT_FALSE(platform_.IsProgramFile(companion));
    EXPECT_FALSE(platform_.IsProgramFile(folder)) << "a folder is no program";
    ASSERT_TRUE(CopyFileW(PeerProgram().c_str(), ToWide(companion).c_str(), TRUE));
    ASSERT_TRUE(platform_.IsProgramFile(companion));

    ASSERT_TRUE(platform_.ChangeCurrentFolder(folder));
    ASSERT_TRUE(platform_.StartProgram(folder, u"tellu.exe", u"obrik"));

    // The report lands in the install folder under the argument's name; it holds the program name
    // and argument, then, after the bar, the install folder.
    EXPECT_EQ(WaitForReport(install_ / "obrik.txt"), u"tellu.exe obrik|" + folder);
}

TEST_F(WindowsCompanionStart, ShellOpensATargetWhosePathHoldsBlanks)
{
    // The target follows the handler unquoted; url.dll takes the rest of the line.
    const std::filesystem::path program = install_ / "Order Tools" / "open me.exe";
    std::filesystem::create_directory(program.parent_path());
    ASSERT_TRUE(CopyFileW(PeerProgram().c_str(), program.c_str(), TRUE));

    // ShellOpen returns nothing to check, so success shows only as the report the started program
    // writes beside itself.
    platform_.ShellOpen(FromWide(program.wstring()));
    EXPECT_EQ(WaitForReport(program.parent_path() / "opened.txt"), u"opened");
}

TEST_F(WindowsCompanionStart, MissingProgramOrFolderStartsNothing)
{
    const std::u16string folder = FromWide(install_.path().wstring());
    // The fresh scratch folder holds no tellu.exe, so nothing is started.
    EXPECT_FALSE(platform_.StartProgram(folder, u"tellu.exe", u"obrik"));
    EXPECT_FALSE(platform_.ChangeCurrentFolder(folder + u"\\missing"));
}

} // namespace
} // namespace quilla::testing
