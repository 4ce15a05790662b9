// Window calls between two real processes: the WM_COPYDATA notice to the
// companion's window, the activation by title, and the window order.

#include "platform/windows/WideText.h"
#include "platform/windows/WindowsPlatform.h"
#include "tests/support/ScratchFolder.h"
#include "tests/windows/PeerProcess.h"
#include "tests/windows/PeerReport.h"
#include "tests/windows/TestWindow.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace quilla::testing {
namespace {

// The exact title the companion peer gives its window; the platform calls match it whole, so a
// prefix of it finds nothing.
constexpr std::u16string_view kCompanionTitle = u"Tellura[Orvanetアプリ]";

NativeWindow Native(HWND window)
{
    return reinterpret_cast<NativeWindow>(window);
}

// Waits until a top-level window titled `title` exists; nullptr after 30 seconds.
HWND WaitForWindow(std::u16string_view title)
{
    const std::wstring wide = ToWide(title);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    HWND window = nullptr;
    // FindWindowW is retried every 50 ms; at the deadline the last lookup, null, is returned.
    while ((window = FindWindowW(nullptr, wide.c_str())) == nullptr &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return window;
}

TEST(WindowsCopyData, CompanionWindowGetsTheNoticeWithItsNulAndOurHandle)
{
    WindowsPlatform platform;
    TestWindow self(L"Quilla");
    ScratchFolder folder;
    // The peer opens the companion window, takes the notice, writes what it got to the report and
    // ends.
    PeerProcess companion(L"receive \"" + (folder.path() / "report").wstring() + L"\"");
    ASSERT_NE(WaitForWindow(kCompanionTitle), nullptr) << "the companion's window did not appear";

    ASSERT_TRUE(platform.SendCopyData(Native(self.handle()), kCompanionTitle, u"123_1"));

    // Waiting for the peer to end means the report is complete before it is read.
    ASSERT_EQ(companion.exitCode(), 0);
    // cbData=6 is the five characters of 123_1 as single bytes plus the closing NUL, and wParam
    // must be the sender's window handle.
    EXPECT_EQ(ReadReport(folder / "report"),
              u"dwData=0 cbData=6 wParam=" + HexText(Native(self.handle())) + u" bytes=31 32 33 5f 31 0 ");
}

TEST(WindowsCopyData, NoWindowOfThatTitleMeansNothingSent)
{
    WindowsPlatform platform;
    TestWindow self(L"Quilla");
    // Precondition: no companion runs, so a false result can only come from the missing window.
    EXPECT_EQ(FindWindowW(nullptr, ToWide(kCompanionTitle).c_str()), nullptr);
    EXPECT_FALSE(platform.SendCopyData(Native(self.handle()), kCompanionTitle, u"123_1"));
    EXPECT_FALSE(platform.SendCopyData(Native(self.handle()), u"Tellura", u"123_1"))
        << "the title matches whole";
}

// Waits, handling this thread's messages, until `window` is the foreground
// window; false after 10 seconds. Activation across processes is not immediate.
bool WaitForForegroundWindow(HWND window)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (GetForegroundWindow() != window && std::chrono::steady_clock::now() < deadline) {
        // This thread owns the test windows, so their messages must be handled for activation to
        // complete.
        TestWindow::pumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return GetForegroundWindow() == window;
}

TEST(WindowsActivation, BringsTheCompanionWindowToTheFront)
{
    WindowsPlatform platform;
    TestWindow self(L"Quilla");
    ScratchFolder folder;
    PeerProcess companion(L"receive \"" + (folder.path() / "report").wstring() + L"\"");
    const HWND companionWindow = WaitForWindow(kCompanionTitle);
    ASSERT_NE(companionWindow, nullptr) << "the companion's window did not appear";
    ShowWindow(self.handle(), SW_SHOWNORMAL);
    // The test's own window is made foreground first, so the later switch is a change the wait can
    // see.
    SetForegroundWindow(self.handle());
    ASSERT_TRUE(WaitForForegroundWindow(self.handle()));

    platform.ActivateWindowByTitle(Native(self.handle()), kCompanionTitle);
    EXPECT_TRUE(WaitForForegroundWindow(companionWindow));
}

TEST(WindowsActivation, NoWindowOfThatExactTitleChangesNothing)
{
    WindowsPlatform platform;
    TestWindow self(L"Quilla");
    // Its title is a prefix of the companion title, a near miss that must not be activated.
    TestWindow similar(L"Tellura[Orvanet");
    ShowWindow(self.handle(), SW_SHOWNORMAL);
    ShowWindow(similar.handle(), SW_SHOWNORMAL);
    SetForegroundWindow(self.handle());
    ASSERT_TRUE(WaitForForegroundWindow(self.handle()));

    platform.ActivateWindowByTitle(Native(self.handle()), kCompanionTitle);
    // Pending messages are handled once, so any activation would already show before the check.
    TestWindow::pumpMessages();
    EXPECT_EQ(GetForegroundWindow(), self.handle());
}

} // namespace
} // namespace quilla::testing
