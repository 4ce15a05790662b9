// The folders Quilla asks Windows for: the shell's application-data and desktop
// folders, and the install folder, down to a program installed at a drive root.

#include "platform/windows/SystemFolders.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/PeerProcess.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <shlobj.h>

namespace quilla::testing {
namespace {

std::u16string WideShellFolder(int csidl)
{
    wchar_t buffer[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer))) {
        return {};
    }
    return FromWide(buffer);
}

TEST(WindowsFolders, ShellFoldersAreTheUsersOwn)
{
    WindowsPlatform platform;
    // Asked on behalf of a real window, as the program asks for its main window.
    const TestWindow owner(L"Quilla");
    const NativeWindow window = reinterpret_cast<NativeWindow>(owner.handle());
    const FolderPath appData = platform.ApplicationDataFolder(window);
    EXPECT_TRUE(appData.usable);
    EXPECT_FALSE(appData.path.empty());
    EXPECT_EQ(appData.path, WideShellFolder(CSIDL_APPDATA));
    EXPECT_EQ(platform.DesktopFolder(window), WideShellFolder(CSIDL_DESKTOP));
    EXPECT_NE(appData.path, platform.DesktopFolder(window));
    EXPECT_NE(GetFileAttributesW(ToWide(appData.path).c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(WindowsFolders, AFolderTheShellCannotNameIsEmpty)
{
    WindowsPlatform platform;
    EXPECT_EQ(QueryShellFolder(nullptr, 0x7F, platform.Codec()), u""); // no such CSIDL
}

struct FolderCase
{
    std::u16string_view path;
    std::u16string_view folder;
};

class FolderOfPathTest : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(FolderOfPathTest, CutsAtTheLastBackslashKeepingADriveRoot)
{
    EXPECT_EQ(FolderOfPath(GetParam().path), GetParam().folder);
}

INSTANTIATE_TEST_SUITE_P(Paths, FolderOfPathTest,
                         ::testing::Values(FolderCase{u"C:\\Tools\\MailX\\quilla.exe", u"C:\\Tools\\MailX"},
                                           FolderCase{u"D:\\quilla.exe", u"D:\\"},
                                           FolderCase{u"\\\\server\\share\\quilla.exe", u"\\\\server\\share"},
                                           FolderCase{u"C:\\ツール\\抽出\\quilla.exe", u"C:\\ツール\\抽出"},
                                           FolderCase{u"quilla.exe", u""}));

TEST(WindowsFolders, InstallFolderHoldsTheRunningExecutable)
{
    WindowsPlatform platform;
    const std::u16string folder = platform.InstallFolder().path;
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), u'\\');
    EXPECT_EQ(folder + u"\\" + u"quilla_windows_platform_tests.exe", ExecutablePath());
}

TEST(WindowsFolders, ProgramAtADriveRootHasTheRootAsInstallFolder)
{
    // A drive whose root the test may write to: the Wine lane maps a scratch
    // folder to a drive letter of its own (Wine's drives are its own business,
    // DefineDosDevice does not reach them).
    const char* drive = std::getenv("QUILLA_TEST_ROOT_DRIVE");
    if (drive == nullptr || *drive == '\0') {
        GTEST_SKIP() << "QUILLA_TEST_ROOT_DRIVE names no writable drive (such as Q:)";
    }
    const std::wstring root = std::wstring(drive, drive + std::char_traits<char>::length(drive)) + L"\\";
    const std::wstring program = root + L"quilla.exe";
    ASSERT_TRUE(CopyFileW(PeerProgram().c_str(), program.c_str(), FALSE)) << "error " << GetLastError();

    ScratchFolder folder;
    {
        PeerProcess peer(L"install-folder \"" + (folder.path() / "report").wstring() + L"\"", program);
        EXPECT_EQ(peer.exitCode(), 0);
    }
    DeleteFileW(program.c_str());
    EXPECT_EQ(ReadReport(folder / "report"), FromWide(root));
}

} // namespace
} // namespace quilla::testing
