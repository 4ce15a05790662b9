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

#include "app/DataFolder.h"
#include "app/UserTexts.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"

#include <windows.h>

#include <cstring>
#include <filesystem>
#include <ole2.h>
#include <shellapi.h>
#include <shlobj.h>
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

std::u16string ClipboardFormatName(CLIPFORMAT format)
{
    wchar_t name[256] = {};
    const int length = GetClipboardFormatNameW(format, name, 256);
    return length > 0 ? FromWide(std::wstring_view(name, static_cast<std::size_t>(length)))
                      : u"#" + DecimalText(format);
}

HRESULT GlobalMedium(const void* data, std::size_t size, STGMEDIUM& medium)
{
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    if (memory == nullptr) {
        return E_OUTOFMEMORY;
    }
    if (size > 0) {
        void* target = GlobalLock(memory);
        if (target == nullptr) {
            GlobalFree(memory);
            return E_OUTOFMEMORY;
        }
        std::memcpy(target, data, size);
        GlobalUnlock(memory);
    }
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = memory;
    medium.pUnkForRelease = nullptr;
    return S_OK;
}

// A stream of exactly `size` bytes (one made over a ready memory block would be
// as long as the block, which the allocator may round up), read from its start.
HRESULT StreamMedium(const void* data, std::size_t size, STGMEDIUM& medium)
{
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return E_OUTOFMEMORY;
    }
    ULONG written = 0;
    const LARGE_INTEGER start = {};
    if (FAILED(stream->Write(data, static_cast<ULONG>(size), &written)) || written != size ||
        FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        stream->Release();
        return E_OUTOFMEMORY;
    }
    medium.tymed = TYMED_ISTREAM;
    medium.pstm = stream;
    medium.pUnkForRelease = nullptr;
    return S_OK;
}

// A message as a mail program hands it over when it is dragged or copied: one
// virtual file, its name and size in FileGroupDescriptorW, its bytes in
// FileContents. It lives as long as someone holds it; the clipboard holds it
// until another program takes the clipboard.
#pragma GCC diagnostic push
// COM interfaces have no virtual destructor: an object ends in its own
// Release, never through a pointer to its interface.
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class VirtualFileOffer final : public IDataObject
{
public:
    VirtualFileOffer(const std::wstring& name, std::string bytes, const FILETIME& written, CallLog& log)
        : bytes_(std::move(bytes)), log_(log)
    {
        descriptor_.cItems = 1;
        FILEDESCRIPTORW& file = descriptor_.fgd[0];
        file.dwFlags = FD_FILESIZE | FD_WRITESTIME | FD_UNICODE;
        file.ftLastWriteTime = written;
        file.nFileSizeHigh = static_cast<DWORD>(static_cast<std::uint64_t>(bytes_.size()) >> 32);
        file.nFileSizeLow = static_cast<DWORD>(bytes_.size());
        name.copy(file.cFileName, MAX_PATH - 1);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (interfaceId == IID_IUnknown || interfaceId == IID_IDataObject) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override
    {
        if (asked == nullptr || medium == nullptr) {
            return E_INVALIDARG;
        }
        log_.add(ClipboardFormatName(asked->cfFormat) + u" lindex=" + DecimalText(asked->lindex) +
                 u" tymed=" + DecimalText(asked->tymed));
        if (const HRESULT offered = QueryGetData(asked); offered != S_OK) {
            return offered;
        }
        *medium = {};
        if (asked->cfFormat == descriptorFormat_) {
            return GlobalMedium(&descriptor_, sizeof descriptor_, *medium);
        }
        return (asked->tymed & TYMED_HGLOBAL) != 0 ? GlobalMedium(bytes_.data(), bytes_.size(), *medium)
                                                   : StreamMedium(bytes_.data(), bytes_.size(), *medium);
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override
    {
        if (asked == nullptr) {
            return E_INVALIDARG;
        }
        if (asked->cfFormat != descriptorFormat_ && asked->cfFormat != contentsFormat_) {
            return DV_E_FORMATETC;
        }
        if (asked->dwAspect != DVASPECT_CONTENT) {
            return DV_E_DVASPECT;
        }
        if ((asked->tymed & MediaOf(asked->cfFormat)) == 0) {
            return DV_E_TYMED;
        }
        // The only file is index 0; readers that ask for the whole object (-1)
        // get that file too.
        if (asked->cfFormat == contentsFormat_ && asked->lindex != 0 && asked->lindex != -1) {
            return DV_E_LINDEX;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC* asked, FORMATETC* canonical) override
    {
        if (asked == nullptr || canonical == nullptr) {
            return E_INVALIDARG;
        }
        *canonical = *asked;
        canonical->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        if (formats == nullptr) {
            return E_INVALIDARG;
        }
        *formats = nullptr;
        if (direction != DATADIR_GET) {
            return E_NOTIMPL;
        }
        const FORMATETC offered[] = {
            {descriptorFormat_, nullptr, DVASPECT_CONTENT, -1, MediaOf(descriptorFormat_)},
            {contentsFormat_, nullptr, DVASPECT_CONTENT, -1, MediaOf(contentsFormat_)},
        };
        return SHCreateStdEnumFmtEtc(2, offered, formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override
    {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    ~VirtualFileOffer() = default;

    DWORD MediaOf(CLIPFORMAT format) const
    {
        return format == contentsFormat_ ? TYMED_HGLOBAL | TYMED_ISTREAM : TYMED_HGLOBAL;
    }

    const CLIPFORMAT descriptorFormat_ =
        static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
    const CLIPFORMAT contentsFormat_ = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileContents"));
    FILEGROUPDESCRIPTORW descriptor_ = {};
    std::string bytes_;
    CallLog& log_;
    LONG references_ = 1;
};
#pragma GCC diagnostic pop

constexpr UINT kOfferPatienceMs = 120000;
constexpr int kOfferTimedOut = 2;

int OfferVirtualFile(const std::wstring& path, const std::wstring& report)
{
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes) ||
        (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return 2;
    }
    const std::wstring name = std::filesystem::path(path).filename().wstring();
    if (name.size() >= MAX_PATH) {
        return 64;
    }
    if (FAILED(OleInitialize(nullptr))) {
        return 2;
    }
    CallLog log(report);
    auto* offer = new VirtualFileOffer(name, ReadBytes(path), attributes.ftLastWriteTime, log);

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
        return OfferVirtualFile(arguments[2], arguments[3]);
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
