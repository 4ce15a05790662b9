#pragma once

#include "app/ApplicationState.h"
#include "app/UserDialogs.h"
#include "platform/Platform.h"

namespace quilla {

// What the two outputs work with: the run's state, the system, the user, and
// the main window that owns the operation.
struct OutputContext
{
    ApplicationState& state;
    Platform& platform;
    UserDialogs& dialogs;
    NativeWindow mainWindow;
};

} // namespace quilla
