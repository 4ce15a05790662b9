#pragma once

#include "platform/Platform.h"

#include <chrono>
#include <string>
#include <string_view>

namespace quilla {

// The companion application's window, reached over X11 through a connection of
// our own to $DISPLAY, whatever Qt itself runs on.

// Waits (at most `patience`) until `self` is active, then raises and activates
// the top-level window titled exactly `title`, if there is one.
void ActivateX11WindowByTitle(NativeWindow self, std::u16string_view title, std::chrono::milliseconds patience);

// Sends the WM_COPYDATA record for `ansiBytes` (without their NUL) to the
// top-level window titled exactly `title`. Returns whether it was sent.
bool SendX11CopyData(NativeWindow sender, std::u16string_view title, const std::string& ansiBytes);

} // namespace quilla
