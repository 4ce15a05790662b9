#pragma once

#include "platform/windows/SystemFolders.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace quilla::testing {

// The peer program built beside the test executables.
inline std::wstring PeerProgram()
{
    return ToWide(FolderOfPath(ExecutablePath())) + L"\\quilla_windows_peer.exe";
}

// A running copy of a program, started with `arguments` and the process
// creation `flags` (CREATE_NEW_CONSOLE: a console of its own); waited for
// (bounded) and never left behind.
class PeerProcess
{
public:
    explicit PeerProcess(const std::wstring& arguments, const std::wstring& program = PeerProgram(),
                         DWORD flags = 0)
    {
        std::wstring commandLine = L"\"" + program + L"\" " + arguments;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                            nullptr, &startup, &process)) {
            throw std::runtime_error("cannot start the peer program");
        }
        CloseHandle(process.hThread);
        process_ = process.hProcess;
    }
    ~PeerProcess()
    {
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) {
            TerminateProcess(process_, 99);
        }
        CloseHandle(process_);
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // The exit code, or -1 when the peer is still running after `patienceMs`.
    int exitCode(DWORD patienceMs = 30000) const
    {
        DWORD code = 0;
        if (WaitForSingleObject(process_, patienceMs) != WAIT_OBJECT_0 ||
            !GetExitCodeProcess(process_, &code)) {
            return -1;
        }
        return static_cast<int>(code);
    }

    // Waits (bounded) for the peer to end while this thread's windows get
    // their messages: what the peer does may call back into them (a drop).
    int exitCodePumping(DWORD patienceMs = 30000) const
    {
        const ULONGLONG deadline = GetTickCount64() + patienceMs;
        while (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT && GetTickCount64() < deadline) {
            MsgWaitForMultipleObjects(1, &process_, FALSE, 100, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        return exitCode(0);
    }

private:
    HANDLE process_ = nullptr;
};

} // namespace quilla::testing
