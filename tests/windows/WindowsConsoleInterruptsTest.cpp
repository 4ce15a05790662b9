/*
 * Starts the interrupted peer in a new console of its own and waits up to two minutes for it to
 * end. It then checks the peer's exit code and the two marker files it leaves in a scratch folder:
 * one for going on after the first Ctrl+C, one for abandoning on the second.
 */
#include "tests/support/ScratchFolder.h"
#include "tests/windows/PeerProcess.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace quilla::testing {
namespace {

// The peer interrupts itself in a console of its own, twice (InterruptedPeer.cpp).
TEST(WindowsConsoleInterruptsTest, FirstCtrlCLetsTheProgramGoOnTheSecondAbandonsAndEndsIt)
{
    const ScratchFolder folder;
    const std::wstring program =
        ToWide(FolderOfPath(ExecutablePath())) + L"\\quilla_windows_interrupted_peer.exe";
    const PeerProcess peer(L"\"" + folder.path().wstring() + L"\"", program, CREATE_NEW_CONSOLE);
    const int exitCode = peer.exitCode(120000);
    EXPECT_NE(exitCode, -1) << "still running";
    EXPECT_NE(exitCode, 1) << "an interrupt did not do what it should";
    EXPECT_TRUE(std::filesystem::exists(folder / "went-on"));
    EXPECT_TRUE(std::filesystem::exists(folder / "abandoned"));
}

} // namespace
} // namespace quilla::testing
