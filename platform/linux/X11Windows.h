#pragma once

#include "platform/Platform.h"

#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace quilla {

// The companion application's window, reached over X11 through a connection of
// our own to $DISPLAY, whatever Qt itself runs on.

// The atom named `name` on `connection`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternX11Atom(xcb_connection_t* connection, std::string_view name);

// Raises and activates the top-level window titled exactly `title`, if there
// is one, on behalf of the active window `self`.
void ActivateX11WindowByTitle(NativeWindow self, std::u16string_view title);

// Sends the WM_COPYDATA record for `ansiBytes` (without their NUL) to the
// top-level window titled exactly `title`. Returns whether it was sent.
bool SendX11CopyData(NativeWindow sender, std::u16string_view title, const std::string& ansiBytes);

} // namespace quilla
