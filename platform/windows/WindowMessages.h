#pragma once

#include "core/AnsiCodec.h"

#include <windows.h>

#include <string_view>

namespace quilla {

// The top-level window titled exactly `title`, looked up by FindWindowA with
// the title in the ANSI code page; nullptr when there is none.
HWND FindWindowByTitle(std::u16string_view title, const AnsiCodec& codec);

// Sends `target` the WM_COPYDATA record of `data`: dwData 0, the ANSI bytes
// followed by their NUL, cbData counting that NUL; `sender` goes as wParam.
// The send is synchronous: it returns when the target has handled it.
void SendCopyDataMessage(HWND target, HWND sender, std::u16string_view data, const AnsiCodec& codec);

// Brings `window` to the front, restoring it first when it is minimised.
void BringToFront(HWND window);

} // namespace quilla
