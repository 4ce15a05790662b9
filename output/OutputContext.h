#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "platform/Platform.h"

#include <chrono>

namespace quilla {

// What the outputs ask of the main window that starts them.
class OutputWindow
{
public:
    virtual ~OutputWindow() = default;
    // The window's native handle as it is now.
    virtual NativeWindow NativeId() = 0;
    // Handles the window's events until it is the active window again, at most `patience`.
    virtual void WaitUntilActive(std::chrono::milliseconds patience) = 0;
};

// What the two outputs work with: the run's state, the system, the user, and
// the main window that owns the operation.
struct OutputContext
{
    ApplicationState& state;
    Platform& platform;
    UserDialogs& dialogs;
    OutputWindow& mainWindow;
};

} // namespace quilla
