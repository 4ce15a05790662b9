/*
 * Starts programs without waiting for them, and gives programs of the Windows system folder by
 * full path, so StartDetached runs them without any search.
 */
#include "platform/windows/ProcessStart.h"

#include <windows.h>

namespace quilla {

bool StartDetached(const std::wstring& application, std::wstring commandLine, const std::wstring& folder)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line's buffer, which is why commandLine comes by
    // value.
    if (!CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
        return false;
    }
    // Nothing waits on the new process, so both of its handles are closed at once.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::wstring SystemProgram(const std::wstring& name)
{
    wchar_t folder[MAX_PATH] = {};
    const UINT size = GetSystemDirectoryW(folder, MAX_PATH);
    if (size == 0 || size >= MAX_PATH) {
        return {}; // an empty application name starts nothing
    }
    return std::wstring(folder, size) + L'\\' + name;
}

} // namespace quilla
