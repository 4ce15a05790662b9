#include "platform/windows/WindowsPlatform.h"

#include "platform/windows/ProcessStart.h"
#include "platform/windows/SystemFolders.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowMessages.h"

#include <windows.h>

#include <shlobj.h>

namespace quilla {

namespace {

HWND ToHandle(NativeWindow window)
{
    return reinterpret_cast<HWND>(window);
}

} // namespace

bool WindowsPlatform::ClaimSingleInstance(std::u16string_view dataFolder)
{
    if (!instance_.Claim(InstanceMutexName(dataFolder))) {
        return false;
    }
    showRequest_ = ShowRequestMessage(dataFolder);
    return true;
}

void WindowsPlatform::ShowRunningInstance(std::u16string_view dataFolder, std::u16string_view)
{
    RequestShowRunningInstance(dataFolder);
}

bool WindowsPlatform::IsShowRequest(std::string_view eventType, const void* message)
{
    if (showRequest_ == 0 || (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG")) {
        return false;
    }
    return static_cast<const MSG*>(message)->message == showRequest_;
}

// A path from Windows is text already: none is refused here.
FolderPath WindowsPlatform::ApplicationDataFolder(NativeWindow owner)
{
    return {QueryShellFolder(ToHandle(owner), CSIDL_APPDATA, codec_)};
}

std::u16string WindowsPlatform::DesktopFolder(NativeWindow owner)
{
    return QueryShellFolder(ToHandle(owner), CSIDL_DESKTOP, codec_);
}

FolderPath WindowsPlatform::InstallFolder()
{
    return {FolderOfPath(ExecutablePath())};
}

void WindowsPlatform::FlushWindowRequests()
{
    // user32 carries out every window call before it returns.
}

std::optional<NativeWindow> WindowsPlatform::CloseRequestedWindow(std::string_view eventType,
                                                                  const void* message)
{
    if (eventType != "windows_generic_MSG" && eventType != "windows_dispatcher_MSG") {
        return std::nullopt;
    }
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_CLOSE) {
        return std::nullopt;
    }
    return reinterpret_cast<NativeWindow>(msg->hwnd);
}

void WindowsPlatform::ShellOpen(std::u16string_view target)
{
    // The target follows the handler's name directly, unquoted: url.dll takes the
    // rest of the command line as it stands. rundll32 comes from the system
    // folder by full path, never from the install or current folder.
    StartDetached(SystemProgram(L"rundll32.exe"),
                  L"rundll32.exe url.dll,FileProtocolHandler " + ToWide(target), {});
}

bool WindowsPlatform::ChangeCurrentFolder(std::u16string_view folder)
{
    // A full path names its drive as well, so this changes drive and folder at once.
    return SetCurrentDirectoryW(ToWide(folder).c_str()) != FALSE;
}

bool WindowsPlatform::IsProgramFile(std::u16string_view path)
{
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool WindowsPlatform::StartProgram(std::u16string_view folder, std::u16string_view program,
                                   std::u16string_view argument)
{
    const std::wstring wideFolder = ToWide(folder);
    const std::wstring wideProgram = ToWide(program);
    return StartDetached((std::filesystem::path(wideFolder) / wideProgram).wstring(),
                         wideProgram + L' ' + ToWide(argument), wideFolder);
}

void WindowsPlatform::ActivateWindowByTitle(NativeWindow /*self*/, std::u16string_view title)
{
    // Windows lets the foreground window hand the foreground on by itself.
    if (const HWND target = FindWindowByTitle(title, codec_)) {
        BringToFront(target);
    }
}

bool WindowsPlatform::SendCopyData(NativeWindow sender, std::u16string_view title, std::u16string_view data)
{
    const HWND target = FindWindowByTitle(title, codec_);
    if (target == nullptr) {
        return false;
    }
    SendCopyDataMessage(target, ToHandle(sender), data, codec_);
    return true;
}

std::unique_ptr<Platform> CreatePlatform()
{
    return std::make_unique<WindowsPlatform>();
}

} // namespace quilla
