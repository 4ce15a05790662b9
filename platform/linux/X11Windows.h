#pragma once

#include "platform/Platform.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <xcb/xcb.h>

namespace quilla {

// Other programs' windows (the companion's, a running Quilla's), reached over
// X11 through a connection of our own to $DISPLAY, whatever Qt itself runs on.

// The atom named `name` on `connection`; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternX11Atom(xcb_connection_t* connection, std::string_view name);

// Raises and activates the top-level window titled exactly `title`, if there
// is one, on behalf of the active window `self`.
void ActivateX11WindowByTitle(NativeWindow self, std::u16string_view title);

// Brings the main window of process `pid`, the top-level window titled
// exactly `title` that stands for no other (no WM_TRANSIENT_FOR), to the front
// and out of its icon, as a task bar would on the user's behalf.
void ShowX11MainWindowOf(std::uint32_t pid, std::u16string_view title);

// Sends the WM_COPYDATA record for `ansiBytes` (without their NUL) to the
// top-level window titled exactly `title`. Returns whether it was sent.
bool SendX11CopyData(NativeWindow sender, std::u16string_view title, const std::string& ansiBytes);

} // namespace quilla
