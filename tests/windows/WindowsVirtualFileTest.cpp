// A message copied out of a mail program: the program keeps a live data object
// on the clipboard that offers the message as a virtual file (its name and size
// in FileGroupDescriptorW, its bytes in FileContents), and a reader in another
// process gets it through OLE, as Quilla's text boxes do when it is pasted.
// Several messages dragged by a mail program onto a window of another process,
// with the mouse, read there on the drop as the program's drops read them.

#include "core/Utf8Text.h"
#include "platform/windows/VirtualFileReading.h"
#include "platform/windows/WideText.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/PeerProcess.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"

#include <windows.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <ole2.h>
#include <shlobj.h>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quilla::testing {
namespace {

// An ISO-2022-JP message whose name and subject are Japanese; it ends without a
// line break, so a byte lost or added at the end shows.
constexpr std::string_view kMessage = "From: =?ISO-2022-JP?B?GyRCJDRDbUo4GyhC?= <shop@example.jp>\r\n"
                                      "Subject: =?ISO-2022-JP?B?GyRCJDRDbUo4GyhC?=\r\n"
                                      "MIME-Version: 1.0\r\n"
                                      "Content-Type: text/plain; charset=ISO-2022-JP\r\n"
                                      "Content-Transfer-Encoding: 7bit\r\n"
                                      "\r\n"
                                      "\x1b$B$4CmJ8$N3NG'\x1b(B";

// Holds one COM reference and gives it up at the end of the scope.
template <class Interface> class Held
{
public:
    Held() = default;
    ~Held() { reset(); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    Interface** receive()
    {
        reset();
        return &pointer_;
    }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }
    void reset()
    {
        if (pointer_ != nullptr) {
            pointer_->Release();
            pointer_ = nullptr;
        }
    }

private:
    Interface* pointer_ = nullptr;
};

// A medium received from GetData, released with the object.
struct Received
{
    Received() = default;
    ~Received() { ReleaseStgMedium(&medium); }
    Received(const Received&) = delete;
    Received& operator=(const Received&) = delete;

    STGMEDIUM medium = {};
};

CLIPFORMAT DescriptorFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileGroupDescriptorW"));
}

CLIPFORMAT ContentsFormat()
{
    return static_cast<CLIPFORMAT>(RegisterClipboardFormatW(L"FileContents"));
}

FORMATETC Asking(CLIPFORMAT format, LONG index, DWORD media)
{
    return {format, nullptr, DVASPECT_CONTENT, index, media};
}

std::string GlobalBytes(HGLOBAL memory)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (bytes == nullptr) {
        return {};
    }
    std::string copy(bytes, GlobalSize(memory));
    GlobalUnlock(memory);
    return copy;
}

// What is left in the stream from where it stands; a stream that fails says so.
std::string StreamBytes(IStream* stream)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        ULONG got = 0;
        if (FAILED(stream->Read(buffer, sizeof buffer, &got))) {
            return "(the stream failed)";
        }
        if (got == 0) {
            return bytes;
        }
        bytes.append(buffer, got);
    }
}

std::u16string WaitForReport(const std::filesystem::path& report)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(report) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ReadReport(report);
}

std::vector<std::u16string> Lines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    for (std::size_t end; (end = text.find(u'\n')) != std::u16string_view::npos;
         text.remove_prefix(end + 1)) {
        lines.emplace_back(text.substr(0, end));
    }
    return lines;
}

// Empties the clipboard, which may be open in another process for a moment.
bool EmptyTheClipboard()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(nullptr)) {
            const bool emptied = EmptyClipboard();
            CloseClipboard();
            return emptied;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

class WindowsVirtualFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        initialized_ = SUCCEEDED(OleInitialize(nullptr));
        ASSERT_TRUE(initialized_);
    }
    void TearDown() override
    {
        // The next test finds an empty clipboard, whatever this one left there.
        EXPECT_TRUE(EmptyTheClipboard());
        if (initialized_) {
            OleUninitialize();
        }
    }

private:
    bool initialized_ = false;
};

TEST_F(WindowsVirtualFile, MailProgramsMessageIsReadFromItsLiveDataObject)
{
    ScratchFolder folder;
    const std::filesystem::path message = folder.path() / L"ご注文.eml";
    const std::filesystem::path report = folder / "report";
    WriteBytes(message, kMessage);
    WIN32_FILE_ATTRIBUTE_DATA attributes = {};
    ASSERT_TRUE(GetFileAttributesExW(message.c_str(), GetFileExInfoStandard, &attributes));

    PeerProcess mailProgram(L"offer-virtual-file \"" + message.wstring() + L"\" \"" + report.wstring() +
                            L"\"");
    ASSERT_EQ(WaitForReport(report).substr(0, 6), u"ready\n") << "the message never went on the clipboard";
    {
        Held<IDataObject> clipboard;
        ASSERT_EQ(OleGetClipboard(clipboard.receive()), S_OK);

        // Offered: both formats, in memory; the contents as a stream as well.
        Held<IEnumFORMATETC> formats;
        ASSERT_EQ(clipboard->EnumFormatEtc(DATADIR_GET, formats.receive()), S_OK);
        DWORD descriptorMedia = 0;
        DWORD contentsMedia = 0;
        FORMATETC format;
        while (formats->Next(1, &format, nullptr) == S_OK) {
            CoTaskMemFree(format.ptd);
            if (format.cfFormat == DescriptorFormat()) {
                descriptorMedia |= format.tymed;
            } else if (format.cfFormat == ContentsFormat()) {
                contentsMedia |= format.tymed;
            }
        }
        EXPECT_NE(descriptorMedia & TYMED_HGLOBAL, 0u) << "FileGroupDescriptorW is not offered in memory";
        EXPECT_NE(contentsMedia & TYMED_HGLOBAL, 0u) << "FileContents is not offered in memory";
        EXPECT_NE(contentsMedia & TYMED_ISTREAM, 0u) << "FileContents is not offered as a stream";
        for (CLIPFORMAT offered : {DescriptorFormat(), ContentsFormat()}) {
            FORMATETC asked = Asking(offered, -1, TYMED_HGLOBAL);
            EXPECT_EQ(clipboard->QueryGetData(&asked), S_OK) << offered;
        }
        FORMATETC text = Asking(CF_UNICODETEXT, -1, TYMED_HGLOBAL);
        EXPECT_NE(clipboard->QueryGetData(&text), S_OK) << "a mail program offers no text of a message";

        // The one file's name, size and time.
        {
            FORMATETC asked = Asking(DescriptorFormat(), -1, TYMED_HGLOBAL);
            Received descriptor;
            ASSERT_EQ(clipboard->GetData(&asked, &descriptor.medium), S_OK);
            ASSERT_EQ(descriptor.medium.tymed, static_cast<DWORD>(TYMED_HGLOBAL));
            const std::string bytes = GlobalBytes(descriptor.medium.hGlobal);
            FILEGROUPDESCRIPTORW group = {};
            ASSERT_GE(bytes.size(), sizeof group);
            std::memcpy(&group, bytes.data(), sizeof group);
            ASSERT_EQ(group.cItems, 1u);
            const FILEDESCRIPTORW& file = group.fgd[0];
            EXPECT_EQ(std::wstring(file.cFileName), L"ご注文.eml");
            ASSERT_NE(file.dwFlags & FD_FILESIZE, 0u);
            EXPECT_EQ((static_cast<std::uint64_t>(file.nFileSizeHigh) << 32) | file.nFileSizeLow,
                      kMessage.size());
            ASSERT_NE(file.dwFlags & FD_WRITESTIME, 0u);
            EXPECT_EQ(CompareFileTime(&file.ftLastWriteTime, &attributes.ftLastWriteTime), 0);
        }

        // The bytes, for the file's index and for the whole object, in memory and as a stream.
        struct Ask
        {
            LONG index;
            DWORD media;
        };
        for (const Ask ask : {Ask{0, TYMED_HGLOBAL}, Ask{-1, TYMED_HGLOBAL}, Ask{0, TYMED_ISTREAM}}) {
            SCOPED_TRACE(::testing::Message() << "lindex " << ask.index << ", tymed " << ask.media);
            FORMATETC asked = Asking(ContentsFormat(), ask.index, ask.media);
            Received contents;
            EXPECT_EQ(clipboard->GetData(&asked, &contents.medium), S_OK);
            if (contents.medium.tymed != ask.media) {
                ADD_FAILURE() << "the bytes came in tymed " << contents.medium.tymed;
                continue;
            }
            EXPECT_EQ(ask.media == TYMED_HGLOBAL ? GlobalBytes(contents.medium.hGlobal)
                                                 : StreamBytes(contents.medium.pstm),
                      kMessage);
        }
        FORMATETC beyond = Asking(ContentsFormat(), 1, TYMED_HGLOBAL);
        Received nothing;
        EXPECT_NE(clipboard->GetData(&beyond, &nothing.medium), S_OK) << "there is no second file";
    }

    // Another program takes the clipboard: the mail program lets go of its message.
    ASSERT_TRUE(EmptyTheClipboard());
    ASSERT_EQ(mailProgram.exitCode(10000), 0);

    // Each GetData call reached the mail program as the reader made it.
    const std::vector<std::u16string> lines = Lines(ReadReport(report));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), u"ready");
    std::size_t next = 1;
    for (std::u16string_view call : {u"FileGroupDescriptorW lindex=-1 tymed=1",
                                     u"FileContents lindex=0 tymed=1", u"FileContents lindex=-1 tymed=1",
                                     u"FileContents lindex=0 tymed=4", u"FileContents lindex=1 tymed=1"}) {
        while (next < lines.size() && lines[next] != call) {
            ++next;
        }
        EXPECT_LT(next, lines.size())
            << "the report lacks, in its order: " << std::string(call.begin(), call.end());
        ++next;
    }
}

// A window's side of a drag: takes copies, and reads the virtual files on the drop.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor" // COM: ends in Release, never through its interface
class ReadingDropTarget final : public IDropTarget
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID interfaceId, void** object) override
    {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (interfaceId == IID_IUnknown || interfaceId == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives on the test's stack, longer than the drag.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override
    {
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override
    {
        dropped = ReadVirtualFiles(*data, 1 << 20, 4 << 20);
        *effect = DROPEFFECT_COPY;
        return S_OK;
    }

    std::vector<VirtualFile> dropped;
};
#pragma GCC diagnostic pop

TEST_F(WindowsVirtualFile, SeveralMessagesDraggedWithTheMouseAreReadOnTheDrop)
{
    ScratchFolder folder;
    const std::vector<std::pair<std::wstring, std::string>> messages{
        {L"ご注文 山田.eml", std::string(kMessage)},
        {L"ご注文 佐藤.eml", "Subject: 2\r\n\r\ntwo"},
        {L"ご注文 中村.msg", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)},
    };
    std::wstring paths;
    for (const auto& [name, bytes] : messages) {
        WriteBytes(folder.path() / name, bytes);
        paths += L" \"" + (folder.path() / name).wstring() + L"\"";
    }
    const std::filesystem::path report = folder / "report";

    ReadingDropTarget target;
    TestWindow window(L"Quilla drop target");
    SetWindowPos(window.handle(), HWND_TOPMOST, 80, 80, 400, 300, SWP_SHOWWINDOW);
    ASSERT_EQ(RegisterDragDrop(window.handle(), &target), S_OK);
    TestWindow::pumpMessages();
    RECT client = {};
    GetClientRect(window.handle(), &client);
    POINT middle{client.right / 2, client.bottom / 2};
    ClientToScreen(window.handle(), &middle);

    PeerProcess mailProgram(L"drag-virtual-files " + std::to_wstring(middle.x) + L" " +
                            std::to_wstring(middle.y) + L" \"" + report.wstring() + L"\"" + paths);
    const int outcome = mailProgram.exitCodePumping(60000);
    RevokeDragDrop(window.handle());
    ASSERT_EQ(outcome, 0) << "the drag was not dropped: "
                          << (std::filesystem::exists(report) ? ToUtf8(ReadReport(report)) : "(no report)");
    ASSERT_EQ(target.dropped.size(), messages.size());
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(target.dropped[i].name, FromWide(messages[i].first)) << i;
        EXPECT_EQ(target.dropped[i].bytes, messages[i].second) << i;
    }
}

} // namespace
} // namespace quilla::testing
