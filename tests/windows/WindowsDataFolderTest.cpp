// The data folder as Windows composes it: the user's roaming application-data
// folder followed by the name of the folder the program is installed in.

#include "app/DataFolder.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

bool IsDirectory(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TEST(WindowsDataFolder, IsTheInstallFoldersNameInsideApplicationDataAndIsMadeOnce)
{
    WindowsPlatform platform;
    const FolderPath install = platform.InstallFolder();
    const FolderPath applicationData = platform.ApplicationDataFolder(0);
    ASSERT_TRUE(install.usable && applicationData.usable);
    const std::u16string expected = applicationData.path + install.path.substr(install.path.rfind(u'\\'));
    RemoveDirectoryW(ToWide(expected).c_str());
    ASSERT_FALSE(IsDirectory(expected));

    const std::u16string folder = ComposeDataFolder(applicationData.path, install.path);
    EXPECT_EQ(folder, expected);
    const IoStatus first = CreateDataFolder(folder);
    EXPECT_TRUE(first) << first.reason;
    EXPECT_TRUE(IsDirectory(expected));

    // A later start finds the folder and leaves it, and whatever is in it, alone.
    const std::u16string kept = expected + u"\\zetra.sys";
    HANDLE file = CreateFileW(ToWide(kept).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_TRUE(CreateDataFolder(folder));
    EXPECT_NE(GetFileAttributesW(ToWide(kept).c_str()), INVALID_FILE_ATTRIBUTES);
    DeleteFileW(ToWide(kept).c_str());
    RemoveDirectoryW(ToWide(expected).c_str());
}

TEST(WindowsDataFolder, IsComposedFromWindowsPaths)
{
    EXPECT_EQ(ComposeDataFolder(u"C:\\Users\\u\\AppData\\Roaming", u"C:\\Tools\\MailX"),
              u"C:\\Users\\u\\AppData\\Roaming\\MailX");
    // Installed at a drive root: the application-data folder and a backslash,
    // which the folder lookup finds as it is.
    EXPECT_EQ(ComposeDataFolder(u"C:\\Roaming", u"D:\\"), u"C:\\Roaming\\");
    // The system could not say where application data goes: the folder of the
    // install folder's name at the root of the current drive.
    const std::u16string atRoot = ComposeDataFolder(u"", u"C:\\Tools\\MailX");
    EXPECT_EQ(atRoot.substr(1), u":\\MailX");
}

} // namespace
} // namespace quilla::testing
