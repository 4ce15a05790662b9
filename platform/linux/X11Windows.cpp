#include "platform/linux/X11Windows.h"

namespace quilla {

// TODO(outputs): find, activate and notify the window over xcb.
void ActivateX11WindowByTitle(NativeWindow, std::u16string_view, std::chrono::milliseconds) {}

bool SendX11CopyData(NativeWindow, std::u16string_view, const std::string&)
{
    return false;
}

} // namespace quilla
