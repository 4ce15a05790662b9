#pragma once

#include <string>

namespace quilla {

// Starts `application` (a full path, so no search path is consulted) with the
// command line `commandLine` (whose first word names the program, as the
// started program expects) in `folder` (the current one when empty), as a
// normal window that takes the focus. Does not wait. Returns whether it started.
bool StartDetached(const std::wstring& application, std::wstring commandLine, const std::wstring& folder);

// The full path of a program in the Windows system folder ("rundll32.exe").
std::wstring SystemProgram(const std::wstring& name);

} // namespace quilla
