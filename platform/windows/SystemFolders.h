#pragma once

#include "core/AnsiCodec.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace quilla {

// The folder the shell knows by `csidl` (CSIDL_APPDATA, CSIDL_DESKTOP...), asked
// through SHGetFolderPathA for the current user, with `owner` as the window of
// any box the shell shows meanwhile: the buffer's text up to its first NUL,
// decoded from the ANSI code page. Empty when the system cannot say (the call's
// status is not looked at: an untouched buffer is empty).
std::u16string QueryShellFolder(HWND owner, int csidl, const AnsiCodec& codec);

// The folder part of a full Windows path: everything before its last backslash,
// keeping that backslash only at a drive root ("D:\quilla.exe" gives "D:\").
std::u16string FolderOfPath(std::u16string_view path);

// The full path of the running executable.
std::u16string ExecutablePath();

} // namespace quilla
