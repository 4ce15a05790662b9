// The second Windows process of the platform tests. It stands in for what lies
// outside Quilla (the companion application Tellura) and for a second Quilla:
//   quilla_windows_peer receive REPORT   shows the companion's window, writes the
//                                        first WM_COPYDATA it gets to REPORT, ends
//   quilla_windows_peer claim            claims the data folder of its install folder as the
//                                        start-up does: exits 0 when it is the only instance, 3 otherwise
//   quilla_windows_peer install-folder REPORT   writes the install folder it sees
//   tellu.exe obrik                      (a copy started as the companion) writes its
//                                        command line and current folder to obrik.txt
//   quilla_windows_peer                  (opened by the shell, without arguments) writes
//                                        opened.txt beside itself
//   quilla_windows_peer record-open FILE (the shell's handler for a file type) writes
//                                        FILE to opened.txt beside itself
//   quilla_windows_peer find-window TITLE REPORT
//                                        writes the handle of the visible top-level window
//                                        titled TITLE, 0 if there is none
//   quilla_windows_peer client-origin TITLE REPORT
//                                        writes where that window's client area begins on
//                                        the screen, as "x y"
//   quilla_windows_peer close-window TITLE
//                                        asks that window to close, as its close box does

#include "app/DataFolder.h"
#include "app/UserTexts.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"

#include <windows.h>

#include <shellapi.h>
#include <string>
#include <vector>

namespace quilla::testing {
namespace {

constexpr wchar_t kCompanionTitle[] = L"Tellura[Orvanetアプリ]";
constexpr UINT kPatienceMs = 30000;

std::u16string DescribeCopyData(WPARAM wParam, const COPYDATASTRUCT& record)
{
    std::u16string text = u"dwData=" + HexText(record.dwData) + u" cbData=" + HexText(record.cbData) +
                          u" wParam=" + HexText(static_cast<std::uintptr_t>(wParam)) + u" bytes=";
    const auto* bytes = static_cast<const unsigned char*>(record.lpData);
    for (DWORD i = 0; i < record.cbData; ++i) {
        text += HexText(bytes[i]) + u" ";
    }
    return text;
}

int Receive(const std::wstring& report)
{
    bool received = false;
    TestWindow window(kCompanionTitle, [&](UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_COPYDATA) {
            return false;
        }
        WriteReport(report, DescribeCopyData(wParam, *reinterpret_cast<const COPYDATASTRUCT*>(lParam)));
        received = true;
        PostQuitMessage(0);
        return true;
    });
    ShowWindow(window.handle(), SW_SHOWNORMAL);
    SetTimer(window.handle(), 1, kPatienceMs, nullptr); // a test that never sends must not hang
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            break;
        }
        DispatchMessageW(&message);
    }
    return received ? 0 : 2;
}

int Claim()
{
    WindowsPlatform platform;
    const std::u16string dataFolder =
        ComposeDataFolder(platform.ApplicationDataFolder(0).path, platform.InstallFolder().path);
    return platform.ClaimSingleInstance(dataFolder) ? 0 : 3;
}

int ReportInstallFolder(const std::wstring& report)
{
    WindowsPlatform platform;
    WriteReport(report, platform.InstallFolder().path);
    return 0;
}

int RecordCompanionStart()
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    WriteReport(L"obrik.txt", FromWide(GetCommandLineW()) + u"|" + FromWide(folder));
    return 0;
}

// Writes what the shell asked to open (or "opened") to opened.txt beside the program.
int RecordShellOpen(std::u16string_view what)
{
    WindowsPlatform platform;
    WriteReport(platform.InstallFolder().path + u"\\opened.txt", what);
    return 0;
}

// The visible top-level window titled `title`: a program may keep hidden
// windows of the same title (a dialog closed, a window put away).
HWND VisibleWindowTitled(const std::wstring& title)
{
    struct Search
    {
        const std::wstring& title;
        HWND found = nullptr;
    } search{title};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto& wanted = *reinterpret_cast<Search*>(context);
            wchar_t text[256] = {};
            GetWindowTextW(window, text, 256);
            if (IsWindowVisible(window) && wanted.title == text) {
                wanted.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int FindTopLevelWindow(const std::wstring& title, const std::wstring& report)
{
    WriteReport(report, HexText(reinterpret_cast<std::uintptr_t>(VisibleWindowTitled(title))));
    return 0;
}

int ReportClientOrigin(const std::wstring& title, const std::wstring& report)
{
    const HWND window = VisibleWindowTitled(title);
    POINT origin{0, 0};
    if (window == nullptr || !ClientToScreen(window, &origin)) {
        return 2;
    }
    WriteReport(report, DecimalText(origin.x) + u" " + DecimalText(origin.y));
    return 0;
}

int CloseWindow(const std::wstring& title)
{
    const HWND window = VisibleWindowTitled(title);
    return window != nullptr && PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 2;
}

int Run(const std::vector<std::wstring>& arguments)
{
    if (arguments.size() == 1) {
        return RecordShellOpen(u"opened");
    }
    if (arguments.size() == 3 && arguments[1] == L"receive") {
        return Receive(arguments[2]);
    }
    if (arguments.size() == 2 && arguments[1] == L"claim") {
        return Claim();
    }
    if (arguments.size() == 3 && arguments[1] == L"install-folder") {
        return ReportInstallFolder(arguments[2]);
    }
    if (arguments.size() == 3 && arguments[1] == L"record-open") {
        return RecordShellOpen(FromWide(arguments[2]));
    }
    if (arguments.size() == 4 && arguments[1] == L"find-window") {
        return FindTopLevelWindow(arguments[2], arguments[3]);
    }
    if (arguments.size() == 4 && arguments[1] == L"client-origin") {
        return ReportClientOrigin(arguments[2], arguments[3]);
    }
    if (arguments.size() == 3 && arguments[1] == L"close-window") {
        return CloseWindow(arguments[2]);
    }
    if (arguments.size() == 2 && arguments[1] == L"obrik") {
        return RecordCompanionStart();
    }
    return 64;
}

} // namespace
} // namespace quilla::testing

int main()
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(words, words + count);
    LocalFree(words);
    return quilla::testing::Run(arguments);
}
