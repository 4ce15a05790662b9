/*
 * Finds where things are on Windows: shell folders decoded by the given codec, the running
 * executable's full path, and the folder part of a path.
 */
#include "platform/windows/SystemFolders.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <shlobj.h>

namespace quilla {

std::u16string QueryShellFolder(HWND owner, int csidl, const AnsiCodec& codec)
{
    char buffer[MAX_PATH] = {};
    SHGetFolderPathA(owner, csidl, nullptr, SHGFP_TYPE_CURRENT, buffer);
    // strnlen stops at the buffer's end even if no NUL is there.
    return codec.Decode(std::string_view(buffer, strnlen(buffer, sizeof buffer)));
}

std::u16string FolderOfPath(std::u16string_view path)
{
    const std::size_t last = path.rfind(u'\\');
    if (last == std::u16string_view::npos) {
        return {};
    }
    // For "D:\quilla.exe" the last backslash is at 2 after "D:", so "D:\" keeps it; "D:\Q\q.exe"
    // gives "D:\Q".
    const bool driveRoot = last == 2 && path[1] == u':';
    return std::u16string(path.substr(0, driveRoot ? last + 1 : last));
}

std::u16string ExecutablePath()
{
    // Long paths do not fit MAX_PATH: grow until the whole path fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (size == 0) {
            return {};
        }
        // A size equal to the buffer's means the path was cut off; only a smaller one is the whole
        // path, otherwise 260 units grow to 520.
        if (size < path.size()) {
            path.resize(size);
            return FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace quilla
