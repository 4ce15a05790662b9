#pragma once

#include "platform/Platform.h"

#include <string>
#include <string_view>

namespace quilla {

// The companion application's window, reached over X11 through a connection of
// our own to $DISPLAY, whatever Qt itself runs on.

// Raises and activates the top-level window titled exactly `title`, if there
// is one, on behalf of the active window `self`.
void ActivateX11WindowByTitle(NativeWindow self, std::u16string_view title);

// Sends the WM_COPYDATA record for `ansiBytes` (without their NUL) to the
// top-level window titled exactly `title`. Returns whether it was sent.
bool SendX11CopyData(NativeWindow sender, std::u16string_view title, const std::string& ansiBytes);

} // namespace quilla
