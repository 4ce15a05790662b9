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
//   quilla_windows_peer minimize-window TITLE
//                                        minimises that window, as its minimise box does
//   quilla_windows_peer window-state TITLE REPORT
//                                        writes "minimized" or "restored" for that window,
//                                        then " foreground" if it is the foreground window
//   quilla_windows_peer offer-virtual-file FILE REPORT
//                                        puts FILE on the clipboard as a mail program offers a
//                                        message: a live data object with FileGroupDescriptorW
//                                        and FileContents. REPORT says "ready" once it is there,
//                                        then one line per GetData call, "NAME lindex=N tymed=N".
//                                        Ends with 0 when another program takes the clipboard
//                                        or the thread gets WM_QUIT, with 2 after 120 seconds
//                                        or when FILE cannot be offered
//   quilla_windows_peer offer-virtual-files REPORT FILE...
//                                        the same with several files in one data object, as
//                                        several messages copied at once
//   quilla_windows_peer drag-virtual-files X Y REPORT FILE...
//                                        drags those files, as a mail program drags several
//                                        messages, from a small window of its own to the screen
//                                        point X Y with the mouse (SendInput, a second thread)
//                                        and drops them there. REPORT says "dropped" or
//                                        "not dropped" with the OLE result and effect, then the
//                                        GetData calls. Exits 0 when dropped, 3 when not, 2
//                                        when the drag could not start

#include "app/DataFolder.h"
#include "app/UserTexts.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"
#include "tests/windows/VirtualFileOffer.h"

#include <windows.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <ole2.h>
#include <optional>
#include <shellapi.h>
#include <shlobj.h>
#include <string>
#include <thread>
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

int MinimizeWindow(const std::wstring& title)
{
    const HWND window = VisibleWindowTitled(title);
    return window != nullptr && PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0) ? 0 : 2;
}

int ReportWindowState(const std::wstring& title, const std::wstring& report)
{
    const HWND window = VisibleWindowTitled(title);
    if (window == nullptr) {
        return 2;
    }
    std::u16string state = IsIconic(window) ? u"minimized" : u"restored";
    if (GetForegroundWindow() == window) {
        state += u" foreground";
    }
    WriteReport(report, state);
    return 0;
}

// What a mail program's data object has been asked, kept in the report file
// behind "ready" and written out whole after every call, so that a reader that
// ends the program early still sees every call made so far.
class CallLog
{
public:
    explicit CallLog(std::wstring path) : path_(std::move(path)) {}

    void add(std::u16string_view line)
    {
        text_ += line;
        text_ += u'\n';
        write();
    }

    // False when the file could not be replaced (the reader may hold it open for a moment).
    bool write()
    {
        try {
            WriteReport(path_, text_);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    std::wstring path_;
    std::u16string text_ = u"ready\n";
};

constexpr UINT kOfferPatienceMs = 120000;
constexpr int kOfferTimedOut = 2;

// The files at `paths` as a mail program offers its messages, or nothing
// when one of them cannot be read or named.
std::optional<std::vector<OfferedFile>> FilesToOffer(const std::vector<std::wstring>& paths)
{
    std::vector<OfferedFile> files;
    for (const std::wstring& path : paths) {
        WIN32_FILE_ATTRIBUTE_DATA attributes = {};
        if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) ||
            (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            return std::nullopt;
        }
        std::wstring name = std::filesystem::path(path).filename().wstring();
        if (name.size() >= MAX_PATH) {
            return std::nullopt;
        }
        files.push_back({std::move(name), ReadBytes(path), attributes.ftLastWriteTime});
    }
    return files;
}

int OfferVirtualFiles(const std::vector<std::wstring>& paths, const std::wstring& report)
{
    std::optional<std::vector<OfferedFile>> files = FilesToOffer(paths);
    if (!files.has_value()) {
        return 2;
    }
    if (FAILED(OleInitialize(nullptr))) {
        return 2;
    }
    CallLog log(report);
    auto* offer =
        new VirtualFileOffer(std::move(*files), [&log](std::u16string_view call) { log.add(call); });

    // Listening before the offer goes up: a program that takes the clipboard at
    // once is not missed.
    TestWindow watcher(L"Quilla virtual file", [&](UINT message, WPARAM, LPARAM) {
        if (message == WM_CLIPBOARDUPDATE) {
            if (OleIsCurrentClipboard(offer) != S_OK) {
                PostQuitMessage(0);
            }
            return true;
        }
        if (message == WM_TIMER) {
            PostQuitMessage(kOfferTimedOut);
            return true;
        }
        return false;
    });
    int outcome = 2;
    const bool offered = AddClipboardFormatListener(watcher.handle()) && OleSetClipboard(offer) == S_OK;
    if (offered && log.write()) {
        SetTimer(watcher.handle(), 1, kOfferPatienceMs, nullptr);
        // The data object answers other programs' calls through this loop, as
        // long as a mail program would keep it: no OleFlushClipboard, which
        // would leave only copies of what the data object renders by itself.
        MSG message;
        BOOL got;
        while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        outcome = got == 0 ? static_cast<int>(message.wParam) : 2;
        KillTimer(watcher.handle(), 1);
    }
    RemoveClipboardFormatListener(watcher.handle());
    // Ending while the offer is still up leaves an empty clipboard, not one whose
    // formats nobody can render any more.
    if (OleIsCurrentClipboard(offer) == S_OK) {
        OleSetClipboard(nullptr);
    }
    offer->Release();
    OleUninitialize();
    // The last calls' lines, should a write in between have met the reader.
    return !offered || log.write() ? outcome : 4;
}

// The mail program's side of a drag: it goes on while the left button is
// down, drops when it comes up, and notes what the target under the mouse
// would do with the files.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor" // COM, as VirtualFileOffer
class DragSource final : public IDropSource
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (interfaceId == IID_IUnknown || interfaceId == IID_IDropSource) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the stack of the drag: the references are not counted.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override
    {
        if (escape) {
            return DRAGDROP_S_CANCEL;
        }
        return (keys & MK_LBUTTON) == 0 ? DRAGDROP_S_DROP : S_OK;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override
    {
        accepted = effect != DROPEFFECT_NONE;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }

    std::atomic<bool> accepted{false}; // the target under the mouse takes the files
};
#pragma GCC diagnostic pop

// The mouse as a hand moves it: SendInput at a point of the screen.
void SendMouse(POINT at, DWORD buttons)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = static_cast<LONG>(MulDiv(at.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1));
    input.mi.dy = static_cast<LONG>(MulDiv(at.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1));
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | buttons;
    SendInput(1, &input, sizeof input);
}

constexpr int kDragSteps = 20;
constexpr DWORD kStepMs = 50;
constexpr int kPatienceSteps = 200; // ten seconds of steps

// Presses the button on `from`, waits for the drag to begin (`begun`), moves
// to `to` in steps, waits there until the target takes the files (nudging the
// mouse, since a target is asked again only when it moves), and lets go.
void DragByHand(POINT from, POINT to, HANDLE begun, const DragSource& source)
{
    SendMouse(from, 0);
    SendMouse(from, MOUSEEVENTF_LEFTDOWN);
    if (WaitForSingleObject(begun, kStepMs * kPatienceSteps) == WAIT_OBJECT_0) {
        for (int step = 1; step <= kDragSteps; ++step) {
            Sleep(kStepMs);
            SendMouse(
                {from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps},
                0);
        }
        for (int wait = 0; wait < kPatienceSteps && !source.accepted; ++wait) {
            Sleep(kStepMs);
            SendMouse({to.x + wait % 2, to.y}, 0);
        }
    }
    SendMouse(to, MOUSEEVENTF_LEFTUP);
}

int DragVirtualFiles(const std::vector<std::wstring>& paths, POINT target, const std::wstring& report)
{
    std::optional<std::vector<OfferedFile>> files = FilesToOffer(paths);
    if (!files.has_value() || FAILED(OleInitialize(nullptr))) {
        return 2;
    }
    CallLog log(report);
    auto* offer =
        new VirtualFileOffer(std::move(*files), [&log](std::u16string_view call) { log.add(call); });
    DragSource source;
    const HANDLE begun = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HRESULT result = E_FAIL;
    DWORD effect = DROPEFFECT_NONE;
    bool started = false;
    {
        // The messages' list of the mail program: the drag starts where the
        // button goes down on it.
        TestWindow list(L"Quilla mail program", [&](UINT message, WPARAM, LPARAM) {
            if (message != WM_LBUTTONDOWN || started) {
                return false;
            }
            started = true;
            SetEvent(begun);
            result = DoDragDrop(offer, &source, DROPEFFECT_COPY, &effect);
            PostQuitMessage(0);
            return true;
        });
        const int width = 320;
        const int height = 200;
        const int left = GetSystemMetrics(SM_CXSCREEN) - width - 40;
        const int top = GetSystemMetrics(SM_CYSCREEN) - height - 80;
        SetWindowPos(list.handle(), HWND_TOPMOST, left, top, width, height, SWP_SHOWWINDOW);
        SetForegroundWindow(list.handle());
        TestWindow::pumpMessages();
        RECT client = {};
        GetClientRect(list.handle(), &client);
        POINT from{client.right / 2, client.bottom / 2};
        ClientToScreen(list.handle(), &from);
        const DWORD listThread = GetCurrentThreadId();
        std::thread hand([&] {
            DragByHand(from, target, begun, source);
            if (WaitForSingleObject(begun, 0) != WAIT_OBJECT_0) {
                PostThreadMessageW(listThread, WM_QUIT, 0, 0); // the button never reached the list
            }
        });
        SetTimer(list.handle(), 1, kOfferPatienceMs, nullptr);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        hand.join();
    }
    CloseHandle(begun);
    offer->Release();
    OleUninitialize();
    const bool dropped = result == DRAGDROP_S_DROP && effect != DROPEFFECT_NONE;
    log.add((dropped ? u"dropped" : u"not dropped") + std::u16string(u" result=") +
            HexText(static_cast<std::uint32_t>(result)) + u" effect=" + DecimalText(effect));
    if (!started) {
        return 2;
    }
    return dropped ? 0 : 3;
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
    if (arguments.size() == 3 && arguments[1] == L"minimize-window") {
        return MinimizeWindow(arguments[2]);
    }
    if (arguments.size() == 4 && arguments[1] == L"window-state") {
        return ReportWindowState(arguments[2], arguments[3]);
    }
    if (arguments.size() == 4 && arguments[1] == L"offer-virtual-file") {
        return OfferVirtualFiles({arguments[2]}, arguments[3]);
    }
    if (arguments.size() >= 4 && arguments[1] == L"offer-virtual-files") {
        return OfferVirtualFiles({arguments.begin() + 3, arguments.end()}, arguments[2]);
    }
    if (arguments.size() >= 6 && arguments[1] == L"drag-virtual-files") {
        return DragVirtualFiles({arguments.begin() + 5, arguments.end()},
                                {_wtoi(arguments[2].c_str()), _wtoi(arguments[3].c_str())}, arguments[4]);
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
