/*
 * Finds another program's window by its ANSI title and reaches it with user32 calls: a synchronous
 * WM_COPYDATA and a bring-to-front.
 */
#include "platform/windows/WindowMessages.h"

#include <string>

namespace quilla {

HWND FindWindowByTitle(std::u16string_view title, const AnsiCodec& codec)
{
    const std::string ansiTitle = codec.Encode(title);
    return FindWindowA(nullptr, ansiTitle.c_str());
}

void SendCopyDataMessage(HWND target, HWND sender, std::u16string_view data, const AnsiCodec& codec)
{
    std::string bytes = codec.Encode(data); // its c_str() carries the NUL counted in cbData
    COPYDATASTRUCT record = {};
    record.dwData = 0;
    // For "ab" cbData is 3: the two bytes and the NUL after the string's data.
    record.cbData = static_cast<DWORD>(bytes.size() + 1);
    record.lpData = bytes.data();
    SendMessageA(target, WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(&record));
}

void BringToFront(HWND window)
{
    if (IsIconic(window)) {
        ShowWindow(window, SW_RESTORE);
    }
    SetForegroundWindow(window);
}

} // namespace quilla
