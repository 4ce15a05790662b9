#pragma once

#include "platform/linux/LinuxPlatform.h"
#include "tests/ui/GuiSupport.h"
#include "ui/Form1.h"
#include "ui/MessageBoxDialogs.h"

namespace quilla::testing {

// One Quilla inside the test process, in a temporary world of its own: the
// real platform, real message boxes and the main window, not yet loaded.
struct InProcessQuilla
{
    TemporaryWorld world; // first: the platform reads the environment it sets
    LinuxPlatform platform;
    MessageBoxDialogs dialogs;
    Form1 form{platform, dialogs};

    InProcessQuilla() { dialogs.SetOwner(&form); }

    // The data folder of the test program, whose folder is named "ui".
    QString dataFolder() const { return world.dataHome() + QStringLiteral("/ui"); }
};

} // namespace quilla::testing
